/*
 * Draws borders, field frames and object backgrounds on a small pixel canvas and checks the
 * colours that land there. Most cases draw around one fixed box, then read single pixels, a row of
 * them or the bounds of all ink. A test that draws more than once paints the canvas white in
 * between, since ink from an earlier frame would count in the next check. The last tests replace
 * the imaging hooks and put them back themselves.
 */
#include "canvas/border_frames.h"

#include "canvas/graphic_types.h"
#include "canvas/object_imaging_hooks.h"
#include "canvas/tests/pixel_canvas.h"

namespace {

class BorderFramesTest : public PixelCanvasTest {
protected:
    // The frame around the box (40, 30)-(80, 60), right and bottom outside it.
    void frame(std::uint32_t style, int line_style, unsigned width, ColorRef color = RED) {
        DrawBorderFrame(dc.get(), box, color, BLUE, style, line_style, width, 0);
    }
    // Colours along the row y from x0 to x1.
    std::vector<ColorRef> row(int y, int x0, int x1) {
        std::vector<ColorRef> out;
        for (int x = x0; x <= x1; ++x)
            out.push_back(at(x, y));
        return out;
    }
    // Right and bottom are exclusive, so the last pixels inside are 79 and 59; the expected bounds
    // below are built from those.
    const EdgeRect box{40, 30, 80, 60};
};

TEST_F(BorderFramesTest, SolidRectanglesLieWhollyOutsideTheBox) {
    struct Case {
        unsigned width;
        int ring;
    };
    // Width 0 still draws a ring of one pixel. For width 4 the ink runs from 36 to 83 across and
    // from 26 to 63 down.
    for (Case c : {Case{0, 1}, Case{1, 1}, Case{4, 4}}) {
        dc->fillRect({0, 0, 120, 90}, solid_brush(WHITE));
        frame(BORDER_RECTANGLE, 0, c.width);
        EXPECT_EQ(inked(),
                  QRect(QPoint(40 - c.ring, 30 - c.ring), QPoint(79 + c.ring, 59 + c.ring)))
            << c.width;
        EXPECT_EQ(at(40, 45), WHITE) << c.width;
        EXPECT_EQ(at(40 - c.ring, 45), RED) << c.width;
    }
}

TEST_F(BorderFramesTest, DoubleIsTwoLinesWithAGapAndNarrowDoubleIsARectangle) {
    frame(BORDER_DOUBLE, 0, 6);
    save("double6");
    // Columns 34 to 39 are the frame of width 6, split into 2 red, 2 white and 2 red; column 40 is
    // the first one inside the box.
    const std::vector<ColorRef> expected{RED, RED, WHITE, WHITE, RED, RED, WHITE};
    EXPECT_EQ(row(45, 34, 40), expected);
    dc->fillRect({0, 0, 120, 90}, solid_brush(WHITE));
    // Width 2 has no room for two lines and a gap, so both pixels are red, as in a plain
    // rectangle.
    frame(BORDER_DOUBLE, 0, 2);
    EXPECT_EQ(inked(), QRect(QPoint(38, 28), QPoint(81, 61)));
    EXPECT_EQ(row(45, 38, 40), (std::vector<ColorRef>{RED, RED, WHITE}));
}

TEST_F(BorderFramesTest, DashedFrameHasSquareDashesOfLengthSix) {
    frame(BORDER_RECTANGLE, 2, 2);
    save("dashed2");
    // The top edge runs at y = 30 - 2; corner strokes of 6 with square caps, then marks.
    const std::vector<ColorRef> top = row(28, 30, 90);
    // Counts the unbroken red stretches of the top edge and keeps the longest; a stretch is closed
    // by the first pixel of another colour.
    int runs = 0, longest = 0, run = 0;
    for (ColorRef c : top) {
        if (c == RED) {
            ++run;
        } else if (run) {
            ++runs;
            longest = std::max(longest, run);
            run = 0;
        }
    }
    // A stretch that reaches the end of the row meets no other colour, so it is closed here.
    if (run) ++runs, longest = std::max(longest, run);
    EXPECT_GE(runs, 3) << "two corner strokes and marks between";
    // A stroke of length 6 and width 2 with square caps covers 6 + 2 pixels.
    EXPECT_EQ(longest, 8);
    EXPECT_EQ(at(60, 45), WHITE);
}

TEST_F(BorderFramesTest, DottedFrameOfNoWidthDrawsOnePixelMarks) {
    frame(BORDER_NONE | BORDER_RECTANGLE, 1, 0);
    save("dotted0");
    const QRect ink = inked();
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_LE(ink.width(), 80 - 40 + 4) << "marks one pixel across, not a stroke of width 0";
    EXPECT_EQ(at(60, 45), WHITE);
}

TEST_F(BorderFramesTest, NoneShowsTheDesignOutlineOnScreenOnly) {
    frame(BORDER_NONE, 0, 0);
    save("none_screen");
    // The outline is a ring one pixel wide just outside the box, and it appears although the style
    // is none. With printing set, the same call leaves the canvas blank.
    EXPECT_EQ(inked(), QRect(QPoint(39, 29), QPoint(81, 61)));
    EXPECT_NE(at(39, 29), at(40, 29)) << "a checkerboard of alternating pixels";
    dc->fillRect({0, 0, 120, 90}, solid_brush(WHITE));
    dc->setPrinting(true);
    frame(BORDER_NONE, 0, 0);
    dc->setPrinting(false);
    EXPECT_TRUE(inked().isEmpty());
}

TEST_F(BorderFramesTest, UnderlineHalfAndShadowAloneDrawNothing) {
    for (std::uint32_t style : {BORDER_UNDERLINE, BORDER_HALF, BORDER_SHADOW})
        frame(style, 0, 3);
    EXPECT_TRUE(inked().isEmpty());
}

TEST_F(BorderFramesTest, DarkenAndLightenColours) {
    EXPECT_EQ(DarkenColor(90, WHITE), make_color(165, 165, 165));
    EXPECT_EQ(LightenColor(90, 0), make_color(90, 90, 90));
    // Channels are scaled, not merely reduced by 90: 100 * 165 / 255 is about 65, and 0 stays 0.
    // Lightening moves towards 255 in the same way: 100 + 90 * 155 / 255 is about 155.
    EXPECT_EQ(DarkenColor(90, make_color(100, 0, 255)), make_color(65, 0, 165));
    EXPECT_EQ(LightenColor(90, make_color(100, 0, 255)), make_color(155, 90, 255));
}

TEST_F(BorderFramesTest, BevelsAreLightAndDarkOutsideTheBox) {
    const ColorRef grey = make_color(128, 128, 128);
    const ColorRef dark = DarkenColor(90, grey), light = LightenColor(90, grey);
    struct Case {
        std::uint32_t style;
        unsigned width;
        // From the outside in, along the left edge (top-left band) and the right edge.
        std::vector<ColorRef> left, right;
    };
    // An odd width gives the spare pixel to the inner band: 5 is 2 outside and 3 inside. The right
    // edge has the two colours of the left edge exchanged.
    const Case cases[] = {
        {BORDER_RAISED, 1, {light}, {dark}},
        {BORDER_SUNK, 1, {dark}, {light}},
        {BORDER_GROOVE, 5, {dark, dark, light, light, light}, {light, light, dark, dark, dark}},
        {BORDER_RIDGE, 5, {light, light, dark, dark, dark}, {dark, dark, light, light, light}},
    };
    for (const Case &c : cases) {
        dc->fillRect({0, 0, 120, 90}, solid_brush(WHITE));
        frame(c.style, 0, c.width, grey);
        const int w = int(c.width);
        EXPECT_EQ(row(45, 40 - w, 39), c.left) << c.style;
        std::vector<ColorRef> right = row(45, 80, 80 + w - 1);
        // The row is read from the box outwards, while the cases list colours from the outside in.
        std::reverse(right.begin(), right.end());
        EXPECT_EQ(right, c.right) << c.style;
        EXPECT_EQ(at(40, 45), WHITE) << c.style;
        EXPECT_EQ(at(79, 45), WHITE) << c.style;
    }
    save("groove5_last_ridge");
}

TEST_F(BorderFramesTest, FieldFrameFillsUnlessTransparent) {
    GpkObject *o = append(G_BOX, 10, 10, 30, 20);
    o->bgc = BLUE;
    // The object covers x 10..39 and y 10..29; its frame rectangle reaches one further, which
    // a fill without pen takes back.
    PaintFieldFrame(&window, dc.get(), o, EdgeRect{});
    EXPECT_EQ(inked(), QRect(QPoint(10, 10), QPoint(39, 29)));
    dc->fillRect({0, 0, 120, 90}, solid_brush(WHITE));
    // A transparent object paints nothing, yet the call still answers 1.
    o->transparent = 1;
    EXPECT_EQ(PaintFieldFrame(&window, dc.get(), o, EdgeRect{50, 50, 60, 60}), 1);
    EXPECT_TRUE(inked().isEmpty());
}

// A non-null address with no picture behind it; the rotation hook in the next test answers without
// reading through it.
CPV2_Image *const fake_picture = reinterpret_cast<CPV2_Image *>(std::uintptr_t(16));

TEST_F(BorderFramesTest, RotatedImageBackgroundIsATurnedQuadrilateralInside) {
    auto &hooks = ImagingHooks();
    const auto saved = hooks.pictureRotation;
    hooks.pictureRotation = [](const CPV2_Image *) { return 45; };
    GpkObject o;
    o.type = G_IMAGE;
    o.image = fake_picture;
    o.bgc = BLUE;
    FillObjectBackground(dc.get(), &o, EdgeRect{20, 20, 80, 80});
    // Taken off before the object goes out of scope, as no picture lives at that address.
    o.image = nullptr;
    hooks.pictureRotation = saved;
    save("rotated_background");
    EXPECT_EQ(at(50, 50), BLUE);
    // Less 2 on each side the square has a half side of 28, so turned by 45 degrees its corners
    // reach about 39.6 from the centre (50, 50), to about x = 10. The point (23, 23) lies outside
    // its slanted edges.
    EXPECT_EQ(at(23, 23), WHITE) << "the corners are turned away";
    const QRect ink = inked();
    EXPECT_LT(ink.left(), 22) << "the turned corners reach past the rectangle less 2";
    EXPECT_GT(ink.top(), 5);
}

TEST_F(BorderFramesTest, TextureIsPaintedClippedToTheBoxInside) {
    auto &hooks = ImagingHooks();
    const auto saved = hooks.paintTexture;
    // The hook floods the whole canvas, so only a clip set by the caller can keep the ink inside
    // the box. Red also proves that a zoom of 150 arrives as the factor 1.5.
    hooks.paintTexture = [](CTextureObject *, DrawContext *d, const EdgeRect &, double sx, double) {
        d->fillRect({0, 0, 120, 90}, solid_brush(sx == 1.5 ? RED : 0));
    };
    window.zoomX = window.zoomY = 150;
    GpkObject *o = append(G_BOX, 10, 10, 30, 20);
    o->bgc = BLUE;
    o->texture = reinterpret_cast<CTextureObject *>(std::uintptr_t(16));
    PaintFieldFrame(&window, dc.get(), o, EdgeRect{10, 10, 41, 31});
    o->texture = nullptr;
    hooks.paintTexture = saved;
    EXPECT_EQ(inked(), QRect(QPoint(10, 10), QPoint(39, 29))) << "clipped to the box";
    EXPECT_EQ(at(10, 10), RED);
    EXPECT_EQ(at(39, 29), RED);
    EXPECT_FALSE(dc->clipRegion().has_value()) << "the clip is taken away again";
}

} // namespace
