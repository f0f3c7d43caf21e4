/*
 * Tests how a text object is drawn, first as a plan and then as pixels. The plan tests change the
 * element's and window's settings step by step on one object and compare the route, rectangles,
 * scale and font that PlanTextDraw answers. The drawing tests call Draw on the fixture's window
 * and look at the ink it leaves, so the surface has to be cleared between two drawings that are
 * judged separately. Later checks in a test build on the state left by earlier ones, so their
 * order matters.
 */
#include "text/tests/text_fixture.h"

#include "canvas/object_imaging_hooks.h"
#include "canvas/object_messages.h"
#include "canvas/texture_fills.h"
#include "imaging/imaging_calls.h"
#include "text/text_draw_plan.h"
#include "text/text_measure.h"

#include "imaging/zarn_img.h"
#include "testing/hook_swap.h"

#include <cstring>
#include <string>

namespace {

class TextDrawing : public TextCanvasTest {
protected:
    // Members are built before the constructor's body runs, so saved_imaging takes the hooks as
    // they were before the texture fills are installed.
    TextDrawing() { InstallTextureFillHooks(ImagingHooks()); }
    HookSwap<ObjectImagingHooks> saved_imaging{ImagingHooks()};
};

TEST_F(TextDrawing, VerticalAlignmentCentresOrBottomsAShorterText) {
    GpkObject *o = text_object("one line", 10, 10, 200, 101);
    CI_String &e = element(o);
    const int t = LineHeightOf(o->font->qfont);
    e.vertical = TextLayoutWords::VERTICAL_CENTER;
    TextDrawPlan plan = PlanTextDraw(&window, e, "one line");
    const int b = plan.text.bottom - plan.text.top;
    ASSERT_EQ(b, 100);
    // Half of the rectangle's 100 less half a line: a line height of 16 would start the text 42
    // below the top. Only the top moves; the bottom stays that of the rectangle.
    EXPECT_EQ(plan.drawing.top, plan.text.top + (50 - (t >> 1)));
    EXPECT_EQ(plan.drawing.bottom, plan.text.bottom);
    e.vertical = TextLayoutWords::VERTICAL_BOTTOM;
    plan = PlanTextDraw(&window, e, "one line");
    EXPECT_EQ(plan.drawing.top, plan.text.bottom - t);
    // Bottom alignment is still set here. Nine lines are meant to exceed the 100 units of height,
    // where aligning to the bottom would start the text above its rectangle.
    const char *tall = "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9";
    plan = PlanTextDraw(&window, e, tall);
    EXPECT_EQ(plan.drawing.top, plan.text.top) << "a taller text keeps the top";
    e.vertical = TextLayoutWords::VERTICAL_TOP;
    plan = PlanTextDraw(&window, e, "one line");
    EXPECT_EQ(plan.drawing.top, plan.text.top);
}

TEST_F(TextDrawing, RouteByZoomModeAndAngle) {
    GpkObject *o = text_object("first\r\nsecond", 10, 10, 200, 60);
    CI_String &e = element(o);
    e.rotation = 90;
    TextDrawPlan plan = PlanTextDraw(&window, e, "first\r\nsecond");
    EXPECT_EQ(plan.route, TextRoute::text_out) << "one line, breaks not applied";
    EXPECT_EQ(plan.drawing.left, o->dev_x + 1);
    EXPECT_EQ(plan.drawing.top, o->dev_y + 1);
    e.rotation = 0;
    EXPECT_EQ(PlanTextDraw(&window, e, "first\r\nsecond").route, TextRoute::draw_text);
    // At a zoom other than 100 in mode 0, the carriage return alone asks for the wrapped route,
    // although both lines are short.
    window.zoomX = window.zoomY = 150;
    plan = PlanTextDraw(&window, e, "first\r\nsecond");
    EXPECT_EQ(plan.route, TextRoute::wrapped);
    EXPECT_DOUBLE_EQ(plan.scale_x, 1.5);
    EXPECT_EQ(PlanTextDraw(&window, e, "short").route, TextRoute::draw_text) << "fits, no CR";
    // Mode 2 takes the same text at the same zoom off the wrapped route and has it drawn with a
    // scaled font from the cache.
    e.SetMode(2);
    plan = PlanTextDraw(&window, e, "first\r\nsecond");
    EXPECT_EQ(plan.route, TextRoute::draw_text);
    EXPECT_EQ(plan.font_spec, "Arial#15#Normal#0#0#0");
    ASSERT_NE(plan.font, nullptr);
    EXPECT_EQ(plan.font, GetCachedFont(&window, "Arial#15#Normal#0#0#0", 0));
    // This border bit selects vertical text and wins over mode 2, which is still set.
    o->border |= 0x10000;
    plan = PlanTextDraw(&window, e, "first");
    EXPECT_EQ(plan.route, TextRoute::vertical);
    EXPECT_DOUBLE_EQ(plan.scale_x, 1.5);
}

TEST_F(TextDrawing, RectanglesOfPrintingAndImageRendering) {
    GpkObject *o = text_object("text", 10, 20, 30, 40);
    o->padding = 2;
    window.printing = 1;
    window.printScaleX = window.printScaleY = 4;
    TextDrawPlan plan = PlanTextDraw(&window, element(o), "text");
    // The corner is moved by one unit before scaling and by the padding after it: (10 + 1) * 4 + 2
    // = 46 and (20 + 1) * 4 + 2 = 86. The padding of 2 is not multiplied by the print scale.
    const int X = 11 * 4 + 2, Y = 21 * 4 + 2;
    // The object's left and top are the plain scaled position, 10 * 4 and 20 * 4, while its right
    // and bottom are counted from the moved corner: 46 + 120 = 166 and 86 + 160 = 246.
    EXPECT_EQ(std::tie(plan.object.left, plan.object.top, plan.object.right, plan.object.bottom),
              std::make_tuple(40, 80, X + 120, Y + 160));
    EXPECT_EQ(std::tie(plan.text.left, plan.text.top, plan.text.right, plan.text.bottom),
              std::make_tuple(X, Y, 44 + 120 - 2, 84 + 160 - 2));
    EXPECT_EQ(plan.font_spec, "Arial#39#Normal#0#0#0") << "sizes above 24 lose a point";
    EXPECT_DOUBLE_EQ(plan.scale_y, 4.0);
    window.printing = 0;
    window.unzoomedLines = 1;
    window.zoomX = 200;
    plan = PlanTextDraw(&window, element(o), "text");
    // The zoom of 200 has no effect while unzoomedLines is set: left is 10 + 1 + 2 = 13 and right
    // is 11 + 30 - 2 = 39.
    EXPECT_EQ(std::tie(plan.text.left, plan.text.top, plan.text.right, plan.text.bottom),
              std::make_tuple(13, 23, 39, 59));
    EXPECT_EQ(plan.font, o->font) << "the object's own font";
    window.unzoomedLines = 0;
    o->padding = 3;
    plan = PlanTextDraw(&window, element(o), "text");
    // With unzoomedLines off the zoom counts again: 3 * 200 / 100 = 6.
    EXPECT_EQ(plan.padding, 6) << "padding at the zoom";
}

TEST_F(TextDrawing, DrawLeavesTheOwnersFontAndDrawsInsideTheTextRectangle) {
    GpkObject *o = text_object("Hello world", 20, 20, 200, 40);
    // The pointers are kept as well as compared by content, so that a drawing that swaps in a
    // scaled font and leaves an equal copy behind is noticed too.
    const char *spec = o->font_spec;
    const Font *font = o->font;
    struct Mode {
        int zoom, printing, unzoomed, mode;
    };
    // Each entry takes the drawing through another combination: plain, zoomed in mode 2, zoomed in
    // mode 0, printing, and rendering into an image at zoom 200.
    for (Mode m : {Mode{100, 0, 0, 0}, Mode{150, 0, 0, 2}, Mode{150, 0, 0, 0}, Mode{100, 1, 0, 0},
                   Mode{200, 0, 1, 0}}) {
        window.zoomX = window.zoomY = m.zoom;
        window.printing = m.printing;
        window.unzoomedLines = m.unzoomed;
        element(o).mode = m.mode;
        clear();
        o->text->Draw(&window);
        EXPECT_EQ(o->font_spec, spec);
        EXPECT_STREQ(o->font_spec, FONT);
        EXPECT_EQ(o->font, font);
        EXPECT_FALSE(inked().isEmpty()) << m.zoom;
    }
    // The last entry leaves zoom 200 and unzoomedLines set; the bounds below hold only at 100 %.
    window.zoomX = window.zoomY = 100;
    window.printing = window.unzoomedLines = 0;
    element(o).mode = 0;
    clear();
    o->text->Draw(&window);
    save("text_at_100");
    const QRect ink = inked();
    EXPECT_GE(ink.left(), 21);
    EXPECT_GE(ink.top(), 20);
    EXPECT_LE(ink.bottom(), 60);
    EXPECT_NE(window.gpkList, nullptr);
}

TEST_F(TextDrawing, ATenMegabyteTextDrawsWhatItsRectangleShows) {
    // Laid out only as far as the rectangle reaches, so that drawing it ends at once.
    std::string text;
    while (text.size() < (10u << 20))
        text += "Words of a long text wrapped in its box. ";
    GpkObject *o = text_object(text.c_str(), 20, 20, 400, 280);
    o->text->Draw(&window);
    save("long_text");
    EXPECT_FALSE(inked().isEmpty());
}

TEST_F(TextDrawing, AWindowWithoutAnObjectListGetsOneAndAnInvalidOneGetsNothing) {
    GpkObject *o = text_object("Hello", 20, 20, 200, 40);
    window.valid = 0;
    o->text->Draw(&window);
    EXPECT_TRUE(inked().isEmpty());
    window.valid = 1;
    GpkList *list = window.gpkList;
    window.gpkList = nullptr;
    o->text->Draw(&window);
    EXPECT_NE(window.gpkList, nullptr);
    // Frees the list Draw has just made. This has to come before the fixture's own list is put
    // back, or that one would be freed instead.
    FreeGpkList(&window);
    window.gpkList = list;
}

// The table entry is a plain function pointer and cannot carry state, so the count lives outside
// the test, which sets it to 0 before drawing.
int masks_made = 0;
std::uint32_t counted_dib_from_context(std::uint32_t dc, std::int32_t a, std::int32_t b,
                                       std::int32_t bits, std::int32_t c) {
    ++masks_made;
    // The real call still makes the mask, so the pixels can be checked along with the count.
    return ImgDibFromContext(dc, a, b, bits, c);
}

TEST_F(TextDrawing, AGradientFillShowsOnlyInsideTheGlyphs) {
    const HookSwap<ImagingCalls> saved(Imaging());
    Imaging().dibFromContext = counted_dib_from_context;
    GpkObject *o = text_object("MMMM", 20, 20, 200, 60);
    // The spec and the font must change together. Large bold letters give enough filled area for
    // the count of coloured pixels below.
    engine_free(o->font_spec);
    o->font_spec = engine_text_copy("Arial#36#Bold#0#0#0");
    o->font = GetCachedFont(&window, o->font_spec, 0);
    o->texture = new CTextureGradientForText(0x0000FF, 0xFF0000, 0);
    masks_made = 0;
    o->text->Draw(&window);
    save("gradient_text");
    EXPECT_EQ(masks_made, 1);
    int coloured = 0, black = 0;
    for (int y = 0; y < HEIGHT; ++y)
        for (int x = 0; x < WIDTH; ++x) {
            const ColorRef c = at(x, y);
            if (c == WHITE) continue;
            // Black is counted apart because it would mean that the text colour, or the mask
            // itself, reached the surface.
            if (c == BLACK)
                ++black;
            else
                ++coloured;
            // The text area starts one past the object's corner: 21 + 200 = 221 across and 21 + 60
            // = 81 down.
            EXPECT_TRUE(x > 20 && x <= 221 && y > 20 && y <= 81) << x << "," << y;
        }
    EXPECT_GT(coloured, 200) << "the glyphs take the gradient";
    EXPECT_EQ(black, 0) << "no text colour and nothing outside the glyphs";
    EXPECT_EQ(at(22, 78), WHITE) << "below the glyphs";
    // Logical and device width are both set to 0, so the rectangle is empty by either measure.
    o->w = o->dev_w = 0;
    clear();
    o->text->Draw(&window);
    EXPECT_EQ(masks_made, 1) << "an empty rectangle makes no mask";
    EXPECT_TRUE(inked().isEmpty());
    // The texture is released through the installed hook, then the pointer is cleared so that the
    // object no longer refers to it.
    ImagingHooks().releaseTexture(o->texture);
    o->texture = nullptr;
}

} // namespace
