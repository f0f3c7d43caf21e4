/*
 * Checks the window's current style, which gives new objects their look. NewCurrentStyle fills it
 * from the layout box, style entries change single values, and AppendObject copies the look of an
 * appended object back into it, from where NewGpkObject hands it on. Tests that read currentStyle
 * directly call NewCurrentStyle first. The last test covers shapes that would vanish in the page's
 * own colour.
 */
#include "canvas_fixture.h"

#include "app/windows/color_text.h"
#include "app/windows/int_range.h"
#include "canvas/graphic_types.h"
#include "records/layout_box.h"

#include <cstdint>
#include <tuple>

namespace {

using DrawingStyleTest = CanvasTest;

TEST_F(DrawingStyleTest, ANewObjectLooksLikeTheOneBeforeIt) {
    GpkObject *box = NewGpkObject(&window, G_BOX);
    box->bgc = RGB(255, 0, 0);
    box->line_width = 3;
    // Appending is the step that passes the look on, so the colour and width have to be set before
    // it. They carry over to an object of another type.
    AppendObject(&window, box);
    GpkObject *line = NewGpkObject(&window, G_LINE);
    EXPECT_EQ(line->bgc, RGB(255, 0, 0));
    EXPECT_EQ(line->line_width, 3);
    // This object was not appended, so no list owns it and the test frees it.
    FreeGpkObject(line);
}

TEST_F(DrawingStyleTest, LockedOrRemovedObjectsLeaveTheStyle) {
    NewCurrentStyle(&window);
    for (auto [lock, state] :
         {std::pair{LOCK_LOCKED, OBJECT_LIVE}, std::pair{LOCK_FAKE, OBJECT_LIVE},
          std::pair{LOCK_NONE, OBJECT_REMOVED}}) {
        GpkObject *o = NewGpkObject(&window, G_BOX);
        o->bgc = RGB(1, 2, 3);
        o->line_width = 9;
        // Lock and state must be in place before the append, which decides there whether the style
        // follows. One of them alone is enough to keep it unchanged.
        o->lock = lock;
        o->state = state;
        AppendObject(&window, o);
        EXPECT_NE(window.currentStyle->bgc, RGB(1, 2, 3));
        EXPECT_EQ(window.currentStyle->line_width, 0);
    }
}

TEST_F(DrawingStyleTest, FontEntries) {
    NewCurrentStyle(&window);
    struct Case {
        const char *text;
        const char *spec;
    };
    const Case cases[] = {
        {"Arial#12#Normal#0#0#0,b,c", "Arial#12#Normal#0#0#0,b"},
        {"default", "system"},
        {"system", "system"},
        {"Courier New#9#Normal#0#0#0", "Courier New#9#Normal#0#0#0"},
        {"a,b,c", "a,b"},
    };
    for (const Case &c : cases) {
        // The spec ends before a second comma, so "a,b,c" becomes "a,b". A font is found even for
        // such a made-up name.
        SetCurrentStyleAll(&window, G_FONT, c.text, 0, nullptr);
        EXPECT_STREQ(window.currentStyle->font_spec, c.spec) << c.text;
        EXPECT_NE(window.currentStyle->font, nullptr) << c.text;
    }
}

TEST_F(DrawingStyleTest, ColourAndLineEntries) {
    NewCurrentStyle(&window);
    SetCurrentStyle(&window, G_COLOR, "#ff 00 00", 0);
    EXPECT_EQ(window.currentStyle->bgc, ColorFromText("#ff0000"));
    SetCurrentStyle(&window, G_TEXTCOLOR, nullptr, 0x123456);
    EXPECT_EQ(window.currentStyle->fgc, 0x123456u);
    SetCurrentStyle(&window, G_LINE_TYPE, "on_off_dash", 0);
    EXPECT_EQ(window.currentStyle->line_style, 2);
    // An unknown name sets style 0; it does not keep the 2 from the entry before.
    SetCurrentStyle(&window, G_LINE_TYPE, "wavy", 0);
    EXPECT_EQ(window.currentStyle->line_style, 0);
    SetCurrentStyle(&window, G_LINE_WIDTH, nullptr, 4);
    EXPECT_EQ(window.currentStyle->line_width, 4);
    SetCurrentStyle(&window, G_LINE_WIDTH, nullptr, INT32_MAX);
    EXPECT_EQ(window.currentStyle->line_width, EXTENT_LIMIT) << "held to what a display shows";
    // A colour text longer than the buffer is read up to it.
    std::string long_text = "#00ff00" + std::string(2000, ' ');
    SetCurrentStyle(&window, G_COLOR, long_text.c_str(), 0);
    EXPECT_EQ(window.currentStyle->bgc, ColorFromText("#00ff00"));
}

TEST_F(DrawingStyleTest, RedirectWindowsFollowAndTileChangesNothing) {
    CPR_WIN other;
    NewCurrentStyle(&window);
    NewCurrentStyle(&other);
    window.redirectWindow = &other;
    // The windows point at each other, so passing a change along has to stop by itself instead of
    // going round forever.
    other.redirectWindow = &window;
    SetCurrentStyleAll(&window, G_LINE_WIDTH, nullptr, 6, nullptr);
    EXPECT_EQ(other.currentStyle->line_width, 6);
    SetCurrentStyleAll(&window, G_TILE | G_KFONT, "x", 0, nullptr);
    EXPECT_EQ(other.currentStyle->line_width, 6);
    // The other window is a local variable and ends with this test, so the fixture's window must
    // not keep a pointer to it.
    window.redirectWindow = nullptr;
    FreeCurrentStyle(&other);
}

TEST_F(DrawingStyleTest, ResetTakesTheLayoutBoxValues) {
    // Three different greys show which layout colour ends up where: text in fgc, background in
    // bgc, border in bdc.
    window.layoutBox->text = RGB(1, 1, 1);
    window.layoutBox->background = RGB(2, 2, 2);
    window.layoutBox->border = RGB(3, 3, 3);
    window.layoutBox->fontSpec = "Arial#10#Normal#0#0#0";
    NewCurrentStyle(&window);
    const DrawingStyle *s = window.currentStyle;
    EXPECT_EQ(std::tie(s->fgc, s->bgc, s->bdc),
              std::make_tuple(RGB(1, 1, 1), RGB(2, 2, 2), RGB(3, 3, 3)));
    EXPECT_STREQ(s->font_spec, "Arial#10#Normal#0#0#0");
    EXPECT_EQ(s->reserved_word, 3);
    // The spec is a string literal, which must not be freed, so it is taken out of the layout box
    // before the test ends.
    window.layoutBox->fontSpec = nullptr;
}

TEST_F(DrawingStyleTest, AShapeDrawnInThePagesOwnColourTakesOneThatShows) {
    const struct {
        ColorRef text, background, shape, shown;
    } cases[] = {
        {RGB(0, 0, 128), RGB(255, 255, 255), RGB(255, 255, 255), RGB(0, 0, 128)},   // text colour
        {RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(0, 0, 0)}, // light page
        {RGB(0, 0, 0), RGB(0, 0, 0), RGB(0, 0, 0), RGB(255, 255, 255)},             // dark page
        {RGB(0, 0, 0), RGB(255, 255, 255), RGB(200, 0, 0), RGB(200, 0, 0)}, // chosen colour stays
    };
    for (const auto &c : cases) {
        window.layoutBox->text = c.text;
        window.layoutBox->background = c.background;
        GpkObject shape{};
        shape.bgc = c.shape;
        // Only a shape in the background colour is changed. It takes the text colour, or black or
        // white if the text has the background colour too: with all three white, the shape becomes
        // black.
        GiveDrawnShapeVisiblePen(&window, &shape);
        EXPECT_EQ(shape.bgc, c.shown);
    }
}

} // namespace
