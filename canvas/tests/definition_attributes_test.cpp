/*
 * Checks how the slots of a definition turn into the fields of an object, or into the window's
 * drawing style when no object is given. Each test builds a slot object with fresh_object and
 * put_slot, applies it with ApplyDefinitionAttributes and compares the result. Some attributes are
 * sent as object messages instead, which a recording handler collects. The window's kind and mode
 * matter too: they choose default colours and decide whether the definition itself is corrected.
 */
#include "canvas_fixture.h"

#include "app/windows/color_text.h"
#include "app/windows/font_cache.h"
#include "app/windows/int_range.h"
#include "canvas/definition_attributes.h"
#include "canvas/definition_slots.h"
#include "canvas/graphic_types.h"
#include "engine/script_values.h"
#include "records/layout_box.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

using DefinitionAttributes = CanvasTest;

// The definition has no slots, so what is seen are the defaults. On a canvas a box gets the same
// grey for background and border, and a zero foreground.
TEST_F(DefinitionAttributes, DefaultColoursByWindowAndKind) {
    GpkObject *box = append(G_BOX);
    Symbol *d = fresh_object("at_no_bgc");
    ApplyDefinitionAttributes(&window, d, box);
    EXPECT_EQ(box->bgc, 0x808080u);
    EXPECT_EQ(box->bdc, 0x808080u);
    EXPECT_EQ(box->fgc, 0u);

    // In a text window the default background comes from the current drawing style, which must
    // therefore exist before the call.
    window.kind = WINDOW_TEXT;
    NewCurrentStyle(&window);
    window.currentStyle->bgc = RGB(9, 9, 9);
    ApplyDefinitionAttributes(&window, d, box);
    EXPECT_EQ(box->bgc, RGB(9, 9, 9));

    GpkObject *button = append(G_FIELD);
    // Fields take system colours even though the style above still holds its own background:
    // field_type 1 gets the button face, field_type 3 the window colour.
    button->field_type = 1;
    ApplyDefinitionAttributes(&window, d, button);
    EXPECT_EQ(button->bgc, GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(button->bdc, ColorFromText("BTNFACE"));
    GpkObject *list = append(G_FIELD);
    list->field_type = 3;
    ApplyDefinitionAttributes(&window, d, list);
    EXPECT_EQ(list->bgc, GetSysColor(COLOR_WINDOW));
}

TEST_F(DefinitionAttributes, TheFontSpecIsCutAtItsFirstComma) {
    GpkObject *box = append(G_BOX);
    Symbol *d = fresh_object("at_font");
    put_slot(d, "font", make_constant(TYPE_CHAR, 0, 0, "Arial#12#Bold#0#0#,second,third"));
    ApplyDefinitionAttributes(&window, d, box);
    ASSERT_NE(box->font_spec, nullptr);
    EXPECT_STREQ(box->font_spec, "Arial#12#Bold#0#0#");
    Symbol *plain = fresh_object("at_font_plain");
    put_slot(plain, "font", make_constant(TYPE_CHAR, 0, 0, "Courier New#9#Normal#0#0#"));
    ApplyDefinitionAttributes(&window, plain, box);
    EXPECT_STREQ(box->font_spec, "Courier New#9#Normal#0#0#");
    // A comma in first place leaves an empty spec. That differs from a missing font slot, which
    // brings the default font spec.
    Symbol *comma_first = fresh_object("at_font_comma");
    put_slot(comma_first, "font", make_constant(TYPE_CHAR, 0, 0, ",Arial"));
    ApplyDefinitionAttributes(&window, comma_first, box);
    EXPECT_STREQ(box->font_spec, "");
    ApplyDefinitionAttributes(&window, fresh_object("at_font_none"), box);
    EXPECT_STREQ(box->font_spec, GetDefaultFontSpec());
}

TEST_F(DefinitionAttributes, PaddingIsClampedOnScreenAndInTheDefinition) {
    struct Case {
        int given;
        int stored;
    };
    // The stored value stays within 0 to 255, so 300 becomes 255 and -5 becomes 0. The definition
    // is corrected along with the object, and the count of one shows that the old value was
    // replaced and not joined by a second.
    for (Case c : {Case{300, 255}, Case{-5, 0}, Case{17, 17}}) {
        GpkObject *text = append(G_TEXT);
        Symbol *d = fresh_object("at_padding");
        put_slot(d, "padding", int_constant(c.given));
        ApplyDefinitionAttributes(&window, d, text);
        EXPECT_EQ(text->padding, c.stored) << c.given;
        EXPECT_EQ(value_int(slot_value(d, "padding")), c.stored) << c.given;
        EXPECT_EQ(count_slots(d, "padding"), 1);
    }
}

TEST_F(DefinitionAttributes, StatusShareTrackAndTransparency) {
    GpkObject *text = append(G_TEXT);
    Symbol *d = fresh_object("at_states");
    // Near misses have no effect: the word for status is "hide", not "hidden", and "NO" in
    // capitals does not turn transparency off. The text "no" does not stop tracking either; the
    // second definition does that with NOSYM.
    put_slot(d, "status", char_constant("hidden"));
    put_slot(d, "share", char_constant("yes"));
    put_slot(d, "track", char_constant("no"));
    put_slot(d, "transparent", char_constant("NO"));
    ApplyDefinitionAttributes(&window, d, text);
    EXPECT_EQ(text->hidden, 0);
    EXPECT_EQ(text->share, 1);
    EXPECT_EQ(text->track, 1);
    EXPECT_EQ(text->transparent, 1);

    Symbol *e = fresh_object("at_states_2");
    put_slot(e, "status", char_constant("hide"));
    put_slot(e, "track", NOSYM);
    put_slot(e, "lock", YESSYM);
    put_slot(e, "transparent", char_constant("no"));
    // The same object is used again, so hidden, track and transparent must each change from the
    // value the first definition left.
    ApplyDefinitionAttributes(&window, e, text);
    EXPECT_EQ(text->hidden, 1);
    EXPECT_EQ(text->track, 0);
    EXPECT_EQ(text->lock, LOCK_LOCKED);
    EXPECT_EQ(text->transparent, 0);
}

TEST_F(DefinitionAttributes, OnlyTheFirstFillIsSent) {
    recorded_messages().clear();
    SetObjectMessageHandler(record_message);
    GpkObject *box = append(G_BOXFILL);
    Symbol *d = fresh_object("at_fill");
    // The background is the one sent, although the tile was put first.
    put_slot(d, "tile", char_constant("stones"));
    put_slot(d, "background", char_constant("sky.png"));
    ApplyDefinitionAttributes(&window, d, box);
    // The handler is taken out before the check, so later tests do not send their messages to the
    // recorder.
    SetObjectMessageHandler(nullptr);
    EXPECT_EQ(recorded_messages(), std::vector<std::string>{"background sky.png"});
}

TEST_F(DefinitionAttributes, FlatFieldBordersAreDroppedOnlyInDesignMode) {
    // With a line width of 0 the border kind in the low 16 bits is dropped from the field in both
    // modes. The border slot is deleted only in design mode; in input mode the definition keeps
    // it.
    for (int mode : {MODE_INPUT, MODE_DESIGN}) {
        window.mode = mode;
        GpkObject *field = append(G_FIELD);
        Symbol *d = fresh_object("at_border");
        put_slot(d, "border", char_constant("sunk"));
        put_slot(d, "line width", int_constant(0));
        ApplyDefinitionAttributes(&window, d, field);
        EXPECT_EQ(field->border & 0xffff, 0u);
        EXPECT_EQ(count_slots(d, "border"), mode == MODE_DESIGN ? 0 : 1);
    }
    // A box that has no line width slot keeps its border.
    GpkObject *box = append(G_BOX);
    Symbol *d = fresh_object("at_border_box");
    put_slot(d, "border", char_constant("raised"));
    ApplyDefinitionAttributes(&window, d, box);
    EXPECT_EQ(box->border & 0xffff, 0x40u);
}

TEST_F(DefinitionAttributes, LineStylesOutsideTheTableChangeNothing) {
    GpkObject *line = append(G_LINE);
    Symbol *d = fresh_object("at_line");
    put_slot(d, "line style", char_constant("dot_dot"));
    put_slot(d, "line width", int_constant(3));
    ApplyDefinitionAttributes(&window, d, line);
    EXPECT_EQ(line->line_style, 5);
    EXPECT_EQ(line->line_width, 3);
    Symbol *e = fresh_object("at_line_bad");
    // An unknown style keeps the 5 set by "dot_dot". A width of the wrong type does not keep the
    // old 3, nor is it rounded: 2.5 gives 0.
    put_slot(e, "line style", char_constant("wavy"));
    put_slot(e, "line width", make_float(2.5));
    ApplyDefinitionAttributes(&window, e, line);
    EXPECT_EQ(line->line_style, 5);
    EXPECT_EQ(line->line_width, 0);
    // Widths beyond what a display shows are held, so the areas they widen cannot overflow.
    for (auto [width, held] : {std::pair{INT32_MAX, EXTENT_LIMIT}, {INT32_MIN, -EXTENT_LIMIT}}) {
        // The name contains the held value, so each pass works on a definition of its own.
        Symbol *wide = fresh_object(("at_line_wide" + std::to_string(held)).c_str());
        put_slot(wide, "line width", int_constant(width));
        ApplyDefinitionAttributes(&window, wide, line);
        EXPECT_EQ(line->line_width, held);
    }
}

TEST_F(DefinitionAttributes, StyleClassesLendMissingAttributes) {
    // The style class offers a foreground and a gradient. The definition's own blue wins over the
    // green, and because it has that foreground the gradient is not sent.
    Symbol *style = fresh_object("at_style_class");
    put_slot(style, "fgc", char_constant("#00ff00"));
    put_slot(style, "gradient", char_constant("red blue 1"));
    Symbol *d = fresh_object("at_styled");
    put_slot(d, "styleclass", style);
    put_slot(d, "fgc", char_constant("#0000ff"));
    recorded_messages().clear();
    SetObjectMessageHandler(record_message);
    GpkObject *text = append(G_TEXT);
    ApplyDefinitionAttributes(&window, d, text);
    SetObjectMessageHandler(nullptr);
    EXPECT_EQ(text->styleclass, style);
    EXPECT_EQ(text->fgc, ColorFromText("#0000ff"));
    // A plain text with its own fgc takes no fill from its style class.
    EXPECT_TRUE(recorded_messages().empty());
}

TEST_F(DefinitionAttributes, ThePageSetsTheDrawingStyle) {
    Symbol *page = fresh_object("at_page");
    put_slot(page, "bgc", char_constant("#112233"));
    put_slot(page, "line width", int_constant(7));
    put_slot(page, "page fgc", char_constant("#445566"));
    // A null object means that the definition describes the page. The call creates the current
    // style if the window has none, as is the case here.
    ApplyDefinitionAttributes(&window, page, nullptr);
    ASSERT_NE(window.currentStyle, nullptr);
    EXPECT_EQ(window.currentStyle->bgc, ColorFromText("#112233"));
    EXPECT_EQ(window.currentStyle->line_width, 7);
    // The page foreground goes to the layout box, while the plain colour and width slots go to the
    // drawing style.
    EXPECT_EQ(window.layoutBox->foreground, ColorFromText("#445566"));
    ColorRef before = window.currentStyle->fgc;
    // A page without slots does not reset the style: the width of 7 from the page before stays.
    ApplyDefinitionAttributes(&window, fresh_object("at_page_empty"), nullptr);
    EXPECT_EQ(window.currentStyle->fgc, before);
    EXPECT_EQ(window.currentStyle->line_width, 7);
}

} // namespace
