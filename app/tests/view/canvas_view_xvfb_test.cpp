// The canvas view on a real X server: a page of boxes, lines, ellipses and text shown at zoom
// 100 and 150, grabbed, and compared pixel for pixel with the same page painted into an image
// by the object painter. Run under xvfb-run; the test picks the X platform itself.
#include "canvas_view_fixture.h"
#include "painter_rendering.h"

#include "records/cpr_field.h"

#include "engine/init.h"
#include "platform/gui/draw_context.h"
#include "platform/gui/fonts.h"
#include "platform/gui/tests/application_environment.h"

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int PAGE_W = 300, PAGE_H = 200;
constexpr ColorRef WHITE = 0xFFFFFF;

// The parameter is the zoom in percent. The record's objects point at the font and the fields held
// here, so both must stay alive while the page is painted.
class CanvasViewOnX : public CanvasViewTest, public ::testing::WithParamInterface<int> {
protected:
    CanvasViewOnX() {
        LogFont logfont;
        logfont.lfHeight = -14;
        font = create_font(logfont);
        window.layoutBox->background = WHITE;
        window.zoomX = window.zoomY = GetParam();
        fixed_page(PAGE_W, PAGE_H);
    }
    // Members of this class are destroyed before the base fixture, so the objects must let go of
    // the font, the fields and the literal text before the base tears down the record.
    ~CanvasViewOnX() override {
        for (GpkObject *o = window.gpkList->first; o; o = o->z_next)
            o->control = nullptr, o->font = nullptr, o->display_text = nullptr;
    }

    GpkObject *shape(std::uint32_t type, int x, int y, int w, int h, ColorRef color, int width) {
        GpkObject *o = NewGpkObject(&window, type);
        o->x = x, o->y = y, o->w = w, o->h = h;
        o->bgc = o->bdc = color;
        o->line_width = width;
        AppendObject(&window, o);
        return o;
    }
    // The rectangle includes both end points, hence the + 1: from (120, 180) to (280, 90) it is
    // 161 by 91 at (120, 90). Only the points keep the direction of the slope.
    void line(int x1, int y1, int x2, int y2, ColorRef color, int width) {
        GpkObject *o = shape(G_LINE, std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + 1,
                             std::abs(y2 - y1) + 1, color, width);
        o->count = 2;
        o->points = NewPointArray(2);
        o->dev_points = NewPointArray(2);
        const std::int32_t p[4] = {x1, y1, x2, y2};
        std::copy(p, p + 4, o->points);
    }
    GpkObject *text(int x, int y, int w, int h, const char *words) {
        GpkObject *o = shape(G_FIELD, x, y, w, h, 0xF0F0F0, 1);
        o->field_type = 2;
        // Held by pointer, so that the address given to the object stays valid when the vector
        // grows.
        fields.push_back(std::make_unique<CPR_FIELD>());
        CPR_FIELD &f = *fields.back();
        f.type = 2;
        f.borderStyle = 1;
        f.box = std::make_unique<LayoutBox>(nullptr);
        f.box->background = 0xF0F0F0;
        f.box->text = 0x202020;
        f.box->lineHeight = 18;
        o->control = &f;
        o->fgc = 0x202020;
        o->font = &font;
        o->display_text = const_cast<char *>(words);
        return o;
    }
    void build_page() {
        shape(G_BOXFILL, 10, 10, 80, 50, 0x3060C0, 1);
        shape(G_BOX, 100, 10, 60, 60, 0x008000, 3);
        shape(G_CIRCLEFILL, 170, 15, 70, 45, 0xC08020, 1);
        shape(G_CIRCLE, 20, 80, 90, 60, 0x800080, 2);
        line(120, 90, 280, 180, 0x0000C0, 1);
        line(120, 180, 280, 90, 0x404040, 4);
        // The field lies over the crossing of the two lines at (200, 135), so the stacking order
        // is compared as well.
        GpkObject *words = text(150, 120, 130, 40, "Canvas text");
        // Must run before the rectangle below is filled, since it sets the device values; at zoom
        // 150 the field's left edge goes from 150 to 225.
        RescaleObjects(&window);
        // The text field's own rectangle is in device units.
        const std::int32_t rect[4] = {words->dev_x, words->dev_y, words->dev_x + words->dev_w,
                                      words->dev_y + words->dev_h};
        std::copy(rect, rect + 4, words->control->rect);
    }
    QImage painter_rendering() {
        window.view = view.get();
        return PainterRendering(window, view.get(), PAGE_W, PAGE_H, WHITE);
    }

    Font font;
    std::vector<std::unique_ptr<CPR_FIELD>> fields;
};

TEST_P(CanvasViewOnX, TheShownPageIsThePainterRendering) {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    build_page();
    // The client holds the whole page even at zoom 150, where it is 450 by 300, so the copy taken
    // below is not cut off.
    open(560, 420);
    show();
    const QImage shown = grabbed();
    const QRect page(window.pageOriginX, window.pageOriginY, window.ScaleX(PAGE_W),
                     window.ScaleY(PAGE_H));
    const QImage expected = painter_rendering();
    const QImage on_screen = shown.copy(page);
    const std::string zoom = std::to_string(GetParam());
    save(shown, ("canvas_view_x_" + zoom).c_str());
    save(expected, ("canvas_view_painter_" + zoom).c_str());
    // The loops below index both images by the size of the expected one, so a mismatch has to end
    // the test here.
    ASSERT_EQ(on_screen.size(), expected.size());
    int differing = 0;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            differing += on_screen.pixel(x, y) != expected.pixel(x, y);
    EXPECT_EQ(differing, 0);
    // Two blank images would be equal too, so more than a tenth of the page must differ from
    // white: over 6000 pixels at zoom 100.
    int inked = 0;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            inked += expected.pixel(x, y) != color_to_rgb(WHITE);
    EXPECT_GT(inked, expected.width() * expected.height() / 10) << "the page is drawn on";
}

INSTANTIATE_TEST_SUITE_P(Zooms, CanvasViewOnX, ::testing::Values(100, 150));

} // namespace

int main(int argc, char **argv) {
    // Qt reads this variable when the application object is created, so it is set before that,
    // replacing any value already there.
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    return run_tests_in_application(argc, argv, "canvas_view_xvfb",
                                    [] { ASSERT_TRUE(start_sandboxed_script_engine()); });
}
