/*
 * Checks the way back from canvas objects to definitions: naming a new definition, writing
 * geometry and style slots, and copying or rebuilding definitions between objects. New names are
 * built from a time of day, and symbols last across tests, so each naming test uses an object type
 * whose names the others leave free. The writer tests append an object in the fixture's
 * design-mode window, call one writer and read the slots back. Recorded messages and replaced
 * imaging hooks show what the writers ask of other parts.
 */
#include "canvas_fixture.h"

#include "app/windows/color_text.h"
#include "canvas/definition_attributes.h"
#include "canvas/definition_slots.h"
#include "canvas/definition_writers.h"
#include "canvas/graphic_types.h"
#include "canvas/object_imaging_hooks.h"
#include "records/layout_box.h"

#include "engine/script_values.h"
#include "testing/hook_swap.h"

#include <cstring>
#include <string>
#include <utility>

namespace {

using DefinitionWriters = CanvasTest;

// The number of seconds in a day, passed as the number of seconds to try before a counter is added
// to the name.
constexpr int DAY = 86400;

// A point slot holds x as its value and y as its certification.
std::pair<int, int> point_of(Symbol *definition, const char *slot) {
    return {value_int(slot_value(definition, slot)),
            value_int(slot_certification(definition, slot))};
}

const char *text_slot(Symbol *definition, const char *slot) {
    return char_or_text_of(slot_value(definition, slot));
}

TEST(DefinitionNames, ConsecutiveSecondsAndTheTypeSlot) {
    // The time is 10:15:59, which gives GBX101559. The second call finds that name taken and moves
    // on one second, carrying into the minute: GBX101600.
    Symbol *first = NewObjectDefinitionAt(G_BOX, 10 * 3600 + 15 * 60 + 59, DAY);
    Symbol *second = NewObjectDefinitionAt(G_BOX, 10 * 3600 + 15 * 60 + 59, DAY);
    EXPECT_STREQ(get_symbol_name(first), "GBX101559");
    EXPECT_STREQ(get_symbol_name(second), "GBX101600");
    EXPECT_STREQ(text_slot(first, "type"), "G_BOX");
    // Filled and plain boxes share the prefix, so only the type slot tells them apart. A field
    // gets no type slot.
    Symbol *filled = NewObjectDefinitionAt(G_BOXFILL, 3600, DAY);
    EXPECT_STREQ(get_symbol_name(filled), "GBX010000");
    EXPECT_STREQ(text_slot(filled, "type"), "G_BOXFILL");
    Symbol *field = NewObjectDefinitionAt(G_FIELD, 0, DAY);
    EXPECT_STREQ(get_symbol_name(field), "FLD000000");
    EXPECT_EQ(count_slots(field, "type"), 0);
    // Types without a name prefix of their own, and a line with the filled flag, give no
    // definition.
    EXPECT_EQ(NewObjectDefinitionAt(G_COLOR, 0, DAY), nil_symbol());
    EXPECT_EQ(NewObjectDefinitionAt(G_LINE | G_FILLED, 0, DAY), nil_symbol());
    // Past midnight the names go on with the next day's times.
    EXPECT_STREQ(get_symbol_name(NewObjectDefinitionAt(G_ARC, 86399, DAY)), "GAR235959");
    EXPECT_STREQ(get_symbol_name(NewObjectDefinitionAt(G_ARC, 86399, DAY)), "GAR000000");
}

TEST(DefinitionNames, TheClockIsUsed) {
    Symbol *first = NewObjectDefinition(G_CIRCLE);
    // The second name must differ even when both calls fall within the same second. The six digits
    // have a fixed width, so a later time also compares greater as text.
    Symbol *second = NewObjectDefinition(G_CIRCLE);
    std::string a = get_symbol_name(first), b = get_symbol_name(second);
    ASSERT_EQ(a.size(), 9u);
    EXPECT_EQ(a.substr(0, 3), "GCR");
    EXPECT_GT(b, a);
}

TEST(DefinitionNames, WhenEverySecondTriedIsTakenACounterIsAdded) {
    // Seconds 5, 6 and 7 are taken. A search of three seconds from 5 finds none free and falls
    // back to the name of second 5 with a counter, while a search of four reaches second 8.
    for (int s = 5; s < 8; ++s)
        NewObjectDefinitionAt(G_BITMAP, s, DAY);
    Symbol *extra = NewObjectDefinitionAt(G_BITMAP, 5, 3);
    EXPECT_STREQ(get_symbol_name(extra), "GBM000005_1");
    EXPECT_STREQ(get_symbol_name(NewObjectDefinitionAt(G_BITMAP, 5, 3)), "GBM000005_2");
    EXPECT_STREQ(get_symbol_name(NewObjectDefinitionAt(G_BITMAP, 5, 4)), "GBM000008");
}

TEST(DefinitionNames, PastAWholeDayTheCounterGoesOnPerSecond) {
    // Each call starts at second 0 and takes the next free one, so after the loop every second of
    // the day has its name.
    for (int i = 0; i < DAY; ++i)
        NewObjectDefinitionAt(G_CURVE, 0, DAY);
    // This name is made without NewObjectDefinitionAt, so the counter for 00:02:20 must notice
    // that the symbol exists and go from 1 to 3.
    set_variable("GCV000220_2", TYPE_CHAR, 0, 0, "taken by the user");
    // 140 and 220 seconds are 00:02:20 and 00:03:40.
    struct Expected {
        int second;
        const char *name;
    } expected[] = {{220, "GCV000340_1"}, {220, "GCV000340_2"}, {0, "GCV000000_1"},
                    {140, "GCV000220_1"}, {140, "GCV000220_3"}, {220, "GCV000340_3"}};
    // The order of the calls matters: seconds 220, 0 and 140 each count on their own, and 220 goes
    // on with 3 after the others were used.
    for (const Expected &e : expected)
        EXPECT_STREQ(get_symbol_name(NewObjectDefinitionAt(G_CURVE, e.second, DAY)), e.name);
}

TEST_F(DefinitionWriters, BoxCornersAndLineWidths) {
    GpkObject *box = append(G_BOX, 10, 20, 30, 40);
    box->line_width = 0;
    WriteBoxObjectSlots(box, &window);
    // The object had no definition, so the writer made one and stored it in the object.
    ASSERT_TRUE(is_definition(box->definition));
    EXPECT_EQ(point_of(box->definition, "POINT00001"), std::make_pair(10, 20));
    // The second corner lies inside the box: 10 + 30 - 1 = 39 and 20 + 40 - 1 = 59. Reading these
    // points back gives the same width, 39 - 10 + 1 = 30.
    EXPECT_EQ(point_of(box->definition, "POINT00002"), std::make_pair(39, 59));
    // A plain box with width 0 is written with 1; the filled box below keeps its 0.
    EXPECT_EQ(value_int(slot_value(box->definition, "line width")), 1);
    EXPECT_STREQ(text_slot(box->definition, "line style"), "solid");
    EXPECT_STREQ(text_slot(box->definition, "type"), "G_BOX");

    GpkObject *filled = append(G_BOXFILL, 0, 0, 5, 5);
    filled->line_width = 0;
    WriteBoxObjectSlots(filled, &window);
    EXPECT_EQ(value_int(slot_value(filled->definition, "line width")), 0);
}

TEST_F(DefinitionWriters, NothingIsWrittenOutsideDesignMode) {
    window.mode = MODE_INPUT;
    GpkObject *box = append(G_BOX, 10, 20, 30, 40);
    WriteBoxObjectSlots(box, &window);
    // Outside design mode the writer does not even create a definition.
    EXPECT_EQ(box->definition, nil_symbol());
    Symbol *definition = fresh_object("wr_viewed_page");
    // The colour gives the style writer something to write, so the empty definition shows that the
    // mode held it back.
    box->bgc = RGB(255, 0, 0);
    WriteObjectStyleSlots(&window, definition, box);
    EXPECT_EQ(count_slots(definition, "*"), 0);
}

TEST_F(DefinitionWriters, TransparencyIsWrittenOnlyWhenItDiffersFromTheDefault) {
    GpkObject *text = append(G_TEXT, 0, 0, 10, 10);
    Symbol *definition = fresh_object("wr_transparent");
    // A new text is transparent by default, so nothing is written until the field is set to 0, and
    // then the slot holds NOSYM.
    WriteObjectStyleSlots(&window, definition, text);
    EXPECT_EQ(count_slots(definition, "transparent"), 0);
    text->transparent = 0;
    WriteObjectStyleSlots(&window, definition, text);
    EXPECT_EQ(slot_value(definition, "transparent"), NOSYM);
    GpkObject *box = append(G_BOX);
    // A transparent box gets no slot either.
    box->transparent = 1;
    Symbol *box_definition = fresh_object("wr_box_transparent");
    WriteObjectStyleSlots(&window, box_definition, box);
    EXPECT_EQ(count_slots(box_definition, "transparent"), 0);
}

TEST_F(DefinitionWriters, StyleSlotsOfAnObject) {
    GpkObject *text = append(G_TEXT, 0, 0, 10, 10);
    text->bgc = RGB(255, 0, 0);
    text->fgc = RGB(0x12, 0x34, 0x56);
    text->border = 0x10020; // sunk, vertical text
    text->bdc = RGB(0, 0, 255);
    text->padding = 7;
    text->share = 1;
    text->line_width = 2;
    Symbol *definition = fresh_object("wr_style");
    WriteObjectStyleSlots(&window, definition, text);
    EXPECT_STREQ(text_slot(definition, "bgc"), ColorToText(RGB(255, 0, 0)));
    EXPECT_STREQ(text_slot(definition, "fgc"), "#123456");
    // Only the sunk part of the border value reaches this slot; the vertical text bit does not
    // change the word.
    EXPECT_STREQ(text_slot(definition, "border"), "sunk");
    EXPECT_STREQ(text_slot(definition, "bdc"), ColorToText(RGB(0, 0, 255)));
    EXPECT_EQ(value_int(slot_value(definition, "padding")), 7);
    EXPECT_EQ(slot_value(definition, "share"), YESSYM);
    EXPECT_EQ(value_int(slot_value(definition, "line width")), 2);
    // Writing again keeps one value per slot.
    WriteObjectStyleSlots(&window, definition, text);
    EXPECT_EQ(count_slots(definition, "bgc"), 1);
    EXPECT_EQ(count_slots(definition, "share"), 1);
    // Turning share off removes the slot; no NOSYM is written.
    text->share = 0;
    WriteObjectStyleSlots(&window, definition, text);
    EXPECT_EQ(count_slots(definition, "share"), 0);
}

TEST_F(DefinitionWriters, GradientFillsWriteBothColoursOwnTexts) {
    // The hooks are global, so their state is held here while the test replaces two of them.
    const HookSwap<ObjectImagingHooks> saved(ImagingHooks());
    ImagingHooks().gradientOf = [](const CTextureObject *, ColorRef *a, ColorRef *b, unsigned *n) {
        *a = RGB(1, 2, 3);
        *b = RGB(4, 5, 6);
        *n = 2;
        return true;
    };
    // Without a tile name the texture is written as a gradient and not as a tile.
    ImagingHooks().tileImageName = [](const CTextureObject *) -> const char * { return nullptr; };
    GpkObject *box = append(G_BOXFILL);
    // Only the address is used: both hooks ignore the texture they are given, and the box just
    // needs a pointer that is not null.
    alignas(8) static unsigned char fake_texture[8];
    box->texture = reinterpret_cast<CTextureObject *>(fake_texture);
    Symbol *definition = fresh_object("wr_gradient");
    WriteObjectStyleSlots(&window, definition, box);
    EXPECT_STREQ(text_slot(definition, "gradient"), "#010203 #040506 2");
    // The bytes are no real texture, so the pointer is cleared before the fixture frees the object
    // list.
    box->texture = nullptr;
}

TEST_F(DefinitionWriters, TextLinePolyAndArcGeometry) {
    GpkObject *text = append(G_TEXT, 1, 2, 3, 4);
    text->text = new TestTextElement(text, engine_text_copy("two\nlines"));
    WriteTextObjectSlots(text, &window);
    // The line break makes the name a TYPE_TEXT value, and the words come back with the break in
    // place.
    EXPECT_EQ(value_type(slot_value(text->definition, "name")), TYPE_TEXT);
    EXPECT_STREQ(text_slot(text->definition, "name"), "two\nlines");

    GpkObject *poly = append(G_POLYFILL);
    poly->count = 3;
    poly->points = NewPointArray(3);
    poly->dev_points = NewPointArray(3);
    // Three points as x and y pairs, so POINT00003 is 5, 6.
    const std::int32_t points[] = {1, 2, 3, 4, 5, 6};
    std::memcpy(poly->points, points, sizeof points);
    WritePolyObjectSlots(poly, &window);
    EXPECT_EQ(count_slots(poly->definition, "POINT*"), 3);
    EXPECT_EQ(point_of(poly->definition, "POINT00003"), std::make_pair(5, 6));
    EXPECT_EQ(std::string(get_symbol_name(poly->definition)).substr(0, 3), "GPL");

    GpkObject *arc = append(G_ARC);
    // The three arc points come from the arguments, not from the corner points that append stored
    // in the object.
    WriteArcObjectSlots(arc, &window, 10, 11, 20, 21, 30, 31);
    EXPECT_EQ(point_of(arc->definition, "center"), std::make_pair(10, 11));
    EXPECT_EQ(point_of(arc->definition, "start"), std::make_pair(20, 21));
    EXPECT_EQ(point_of(arc->definition, "end"), std::make_pair(30, 31));
}

TEST_F(DefinitionWriters, PageStyleComesFromTheDrawingStyle) {
    NewCurrentStyle(&window);
    // G_COLOR sets the style's background, which is why the green comes back in the bgc slot.
    SetCurrentStyle(&window, G_COLOR, "#00ff00", 0);
    SetCurrentStyle(&window, G_LINE_WIDTH, nullptr, 5);
    SetCurrentStyle(&window, G_FONT, "Arial#10#Normal#0#0#0", 0);
    window.layoutBox->background = RGB(0, 0, 0x80);
    Symbol *page = fresh_object("wr_page");
    // A null object writes the page. Its plain slots come from the current style, the page
    // background from the layout box.
    WriteObjectStyleSlots(&window, page, nullptr);
    EXPECT_STREQ(text_slot(page, "bgc"), ColorToText(RGB(0, 255, 0)));
    EXPECT_EQ(value_int(slot_value(page, "line width")), 5);
    EXPECT_STREQ(text_slot(page, "font"), "Arial#10#Normal#0#0#0");
    EXPECT_STREQ(text_slot(page, "page bgc"), ColorToText(RGB(0, 0, 0x80)));
}

TEST_F(DefinitionWriters, CopyObjectAttributesByKind) {
    GpkObject *image = append(G_IMAGE);
    image->definition = fresh_object("wr_copy_source");
    GpkObject *target = append(G_IMAGE);
    target->definition = fresh_object("wr_copy_target");
    // Source and target have different slots, so copying, skipping and removing can be told apart.
    def_slot(image->definition, "CROP00001", make_constant(TYPE_INT, 3, 0, nullptr),
             make_constant(TYPE_INT, 4, 0, nullptr), MUSYM);
    def_slot(image->definition, "css", make_constant(TYPE_CHAR, 0, 0, "c1"), YESSYM, MUSYM);
    def_slot(image->definition, "font", make_constant(TYPE_CHAR, 0, 0, "f"), YESSYM, MUSYM);
    def_slot(target->definition, "bgc", make_constant(TYPE_CHAR, 0, 0, "red"), YESSYM, MUSYM);
    CopyObjectAttributes(target, image);
    EXPECT_EQ(point_of(target->definition, "CROP00001"), std::make_pair(3, 4));
    EXPECT_STREQ(text_slot(target->definition, "css"), "c1");
    // For images the font is not copied, and the target's own bgc is removed because the source
    // has none.
    EXPECT_EQ(count_slots(target->definition, "font"), 0);
    EXPECT_EQ(count_slots(target->definition, "bgc"), 0);
}

TEST_F(DefinitionWriters, RebuildGivesTheCopyItsOwnDefinition) {
    GpkObject *source = append(G_BOX, 10, 20, 30, 40);
    source->definition = fresh_object("wr_rebuild_source");
    Symbol *style = fresh_object("wr_rebuild_style");
    put_slot(source->definition, "styleclass", style);
    put_slot(source->definition, "link", char_constant("page2"));
    GpkObject *copy = append(G_BOX, 50, 60, 30, 40);
    // The copy starts out sharing the definition of its source, as a plain copy of the record
    // would.
    copy->definition = source->definition;
    // Another object follows, so the copy is not the last one in the list when it is rebuilt.
    append(G_LINE);
    recorded_messages().clear();
    SetObjectMessageHandler(record_message);
    GpkObject *result = RebuildObjectDefinition(&window, copy, source, 0);
    SetObjectMessageHandler(nullptr);
    EXPECT_EQ(result, copy);
    EXPECT_EQ(recorded_messages(), std::vector<std::string>{"reload"});
    ASSERT_NE(copy->definition, source->definition);
    // The geometry comes from the copy's own place, while other slots such as the link come from
    // the source.
    EXPECT_EQ(point_of(copy->definition, "POINT00001"), std::make_pair(50, 60));
    EXPECT_STREQ(text_slot(copy->definition, "link"), "page2");
    // With a last argument of 0 the style class is left out of the copy, and the source must keep
    // its own. With 1, as below, the copy takes it over.
    EXPECT_EQ(count_slots(copy->definition, "styleclass"), 0);
    EXPECT_EQ(slot_value(source->definition, "styleclass"), style);
    GpkObject *kept = append(G_BOX, 1, 1, 5, 5);
    RebuildObjectDefinition(&window, kept, source, 1);
    EXPECT_EQ(slot_value(kept->definition, "styleclass"), style);
}

} // namespace
