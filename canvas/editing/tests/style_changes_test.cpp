// Style changes with their undo, fonts from their descriptive texts and style classes bound to
// objects and pages.
#include "app/tests/windows/window_test_support.h"
#include "canvas_fixture.h"
#include "fake_picture.h"

#include "canvas/editing/style_changes.h"
#include "canvas/editing_seams.h"
#include "canvas/graphic_types.h"
#include "canvas/object_commands.h"
#include "canvas/object_imaging_hooks.h"
#include "canvas/undo_records.h"

#include "engine/kelgen.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <string>

namespace {

// Undo recording is switched on here, so a test can make a change and take it back with
// ReplayUndo.
class StyleChanges : public CanvasTest {
protected:
    StyleChanges() {
        InstallCanvasCommands();
        window.gpkList->undo_enabled = 1;
        window.scriptObject = fresh_object("sc_window");
        window.activeView = &view; // undo replays on a window with a view
    }
    // The view is a member and is gone before the base fixture is torn down, so the window must
    // not keep its address.
    ~StyleChanges() override { window.activeView = window.view = nullptr; }
    // Tells whether the definition holds a value of its own in the slot.
    static bool has(Symbol *definition, const char *slot) {
        return !is_no_value(slot_value(definition, slot));
    }
    QWidget view;
};

TEST_F(StyleChanges, OneUndoTakesBackAFontWithItsTextColour) {
    GpkObject *o = append(G_TEXT);
    o->fgc = 0x112233;
    o->font_spec = engine_text_copy("Arial,10");
    ApplyStyleChange(&window, G_TEXTCOLOR | G_FONT, o, 0, "#ff0000", 0);
    // A ColorRef has red in its lowest byte, so the text "#ff0000" becomes 0x0000FF.
    EXPECT_EQ(o->fgc, ColorRef(0x0000FF));
    ASSERT_NE(o->font_spec, nullptr);
    // Colour and font were changed by one call, so a single replay has to bring both back.
    ASSERT_EQ(ReplayUndo(&window), 1);
    EXPECT_EQ(o->fgc, ColorRef(0x112233));
    ASSERT_NE(o->font_spec, nullptr);
    // The size is gone after the undo: a font text loses its last comma field when it is set, as
    // the next test shows.
    EXPECT_STREQ(o->font_spec, "Arial");
}

TEST_F(StyleChanges, AFontTextLosesItsLastField) {
    GpkObject *o = append(G_BOX);
    const struct {
        const char *spec;
        const char *used;
    } cases[] = {{"a,b,c", "a,b"}, {"Courier New", "Courier New"}, {"Arial,12", "Arial"}};
    // The same object is used throughout, so each text replaces the one before. A text without a
    // comma has no field to lose and stays whole.
    for (const auto &c : cases) {
        EXPECT_EQ(SetObjectFontFromSpec(&window, o, c.spec), 1);
        ASSERT_NE(o->font_spec, nullptr) << c.spec;
        EXPECT_STREQ(o->font_spec, c.used);
    }
}

TEST_F(StyleChanges, AFieldsDefinitionFollowsInDesignModeButNotItsLineWidth) {
    GpkObject *field = append(G_FIELD);
    field->definition = fresh_object("sc_field");
    ApplyStyleChange(&window, G_COLOR, field, 0, "#00ff00", 0);
    EXPECT_EQ(field->bgc, ColorRef(0x00FF00));
    ASSERT_TRUE(has(field->definition, "bgc"));
    EXPECT_STREQ(value_text(slot_value(field->definition, "bgc")), "#00ff00");
    field->line_width = 5;
    // The new width comes in the last argument here, with no text.
    ApplyStyleChange(&window, G_LINE_WIDTH, field, 0, nullptr, 1);
    EXPECT_EQ(field->line_width, 1);
    EXPECT_FALSE(has(field->definition, "line width"));
    // Takes back the latest change, the width, and returns it from 1 to 5.
    ASSERT_EQ(ReplayUndo(&window), 1);
    EXPECT_EQ(field->line_width, 5);
}

TEST_F(StyleChanges, APageKeepsItsBackgroundOnlyWhenForcedByAClassWithoutOne) {
    Symbol *page = fresh_object("sc_page");
    Symbol *plain_class = fresh_object("sc_class");
    // The class supplies a text colour but no background, which is the case that the forced flag
    // decides.
    put_slot(plain_class, "fgc", make_char("red"));
    window.pageBackgroundName = engine_text_copy("paper.png");
    // The forced call has to come first, since the unforced one below drops the background name.
    EXPECT_EQ(ApplyStyleClass(&window, page, nullptr, plain_class, 1), 1);
    ASSERT_NE(window.pageBackgroundName, nullptr) << "forced, a class without one keeps it";
    EXPECT_EQ(slot_value(page, "styleclass"), plain_class);
    EXPECT_EQ(ApplyStyleClass(&window, page, nullptr, plain_class, 0), 1);
    EXPECT_EQ(window.pageBackgroundName, nullptr);
    // Without a definition there is nothing to bind the class to, and the call returns 0.
    EXPECT_EQ(ApplyStyleClass(&window, nullptr, nullptr, plain_class, 0), 0);
}

TEST_F(StyleChanges, AClassTakesTheDefinitionsOwnValuesOfWhatItSupplies) {
    Symbol *style = fresh_object("sc_text_class");
    put_slot(style, "font", make_char("Arial,14"));
    GpkObject *text = append(G_TEXT);
    text->definition = fresh_object("sc_text");
    // The class supplies just a font, yet the text also loses its tile, gradient and background.
    // The "bdc" slot shows that other values stay.
    for (const char *slot : {"tile", "gradient", "background", "font", "bdc"})
        put_slot(text->definition, slot, make_char("x"));
    EXPECT_EQ(ApplyStyleClass(&window, text->definition, text, style, 0), 1);
    for (const char *slot : {"tile", "gradient", "background", "font"})
        EXPECT_FALSE(has(text->definition, slot)) << slot;
    EXPECT_TRUE(has(text->definition, "bdc")) << "the class has none";
    EXPECT_EQ(slot_value(text->definition, "styleclass"), style);

    GpkObject *boxed = append(G_BOX);
    boxed->definition = fresh_object("sc_box");
    // The difference from the text above is this colour of its own: with it in place the same
    // class leaves the tile alone.
    put_slot(boxed->definition, "bgc", make_char("blue"));
    put_slot(boxed->definition, "tile", make_char("dots"));
    ApplyStyleClass(&window, boxed->definition, boxed, style, 0);
    EXPECT_TRUE(has(boxed->definition, "tile")) << "its own colour keeps its fill";
}

TEST_F(StyleChanges, AClassAdjustsAPicturesColoursUnlessItIsAClip) {
    FakePictureCalls fakes;
    // Lets the fake's media_clip flag decide whether the picture counts as a plain bitmap, so one
    // picture can play both parts.
    ImagingHooks().isPlainBitmap = [](const CPV2_Image *p) { return !fake_of(p)->media_clip; };
    Symbol *style = fresh_object("sc_picture_class");
    put_slot(style, "adjust rgb", make_char("12 -7 30"));
    Symbol *bare = fresh_object("sc_bare_class");
    GpkObject *picture = append(G_IMAGE);
    picture->definition = fresh_object("sc_picture");
    FakePicture *fake = new_fake_picture("sc.___");
    picture->image = as_picture(fake);
    using Rgb = std::array<std::int16_t, 3>;
    ApplyStyleClass(&window, picture->definition, picture, style, 0);
    // The class text is read as three signed numbers, red, green and blue in that order.
    EXPECT_EQ(fake->rgb, (Rgb{12, -7, 30}));
    ApplyStyleClass(&window, picture->definition, picture, bare, 0);
    EXPECT_EQ(fake->rgb, (Rgb{0, 0, 0})) << "a class without one";
    // The colours are at zero after the bare class, so if the clip were adjusted, 12, -7 and 30
    // would show up again.
    fake->media_clip = true;
    ApplyStyleClass(&window, picture->definition, picture, style, 0);
    EXPECT_EQ(fake->rgb, (Rgb{0, 0, 0})) << "a clip keeps its colours";
    // Detaches the fake before the object is torn down, so the teardown does not meet it as the
    // object's image.
    picture->image = nullptr;
}

} // namespace
