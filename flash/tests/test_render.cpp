// Rendering: coverage, anti-aliasing, fills, strokes, clip layers and colour transforms.
// Movies are 100 x 100 pixels drawn into 100 x 100 buffers, so 20 twips are one pixel.
#include "fixture_movies.h"
#include "test_support.h"

#include "swf/pixel_devices.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace swftest;

namespace {

// Wraps one shape in a one-frame movie, as character 1 at depth 1. The declared bounds stay
// 0..2000 twips whatever the builder holds, and some tests draw outside them or move the shape
// with m.
Bytes one_shape(ShapeBuilder &b, const Mat &m = {}, const Cx *cx = nullptr) {
    SwfWriter w(100, 100);
    w.shape(1, 0, 2000, 0, 2000, b);
    w.place2(1, 1, &m, cx);
    w.show_frame();
    w.end();
    return w.finish();
}

// Takes a colour as Picture::at returns it, 0xRRGGBB: shift 16 gives red, 8 green and 0 blue.
int channel(uint32_t c, int shift) {
    return int(c >> shift) & 0xFF;
}

} // namespace

TEST(Render, SolidRectangleCoversExactlyItsPixels) {
    ShapeBuilder b({Fill::solid({255, 0, 0})}, {}, true);
    // The last argument is a fill index counted from 1, so 1 names the first style in the list and
    // 0 means no fill.
    b.rect(200, 100, 600, 300, 1); // pixels 10..29 by 5..14
    Picture pic = snapshot(one_shape(b), 0, 100, 100);
    ASSERT_EQ(pic.result, 0);
    // The scan takes in two pixels beyond each edge, so an edge that is one pixel off fails on
    // either side. Right and bottom edges are exclusive: 600 / 20 = 30 is already white.
    for (int y = 3; y < 17; ++y)
        for (int x = 8; x < 32; ++x) {
            bool inside = x >= 10 && x < 30 && y >= 5 && y < 15;
            EXPECT_EQ(pic.at(x, y), inside ? 0xFF0000u : kWhite) << x << "," << y;
        }
}

TEST(Render, AntiAliasedSpanEnds) {
    // From x = 10.5 to x = 20.25 pixels: weights 127, full, 64.
    ShapeBuilder b({Fill::solid({255, 0, 0})}, {}, true);
    b.rect(210, 0, 405, 200, 1);
    Picture pic = snapshot(one_shape(b), 0, 100, 100);
    EXPECT_EQ(pic.at(9, 5), kWhite);
    EXPECT_EQ(pic.at(10, 5), 0xFF8080u); // 255 - (255 * 127 >> 8)
    EXPECT_EQ(pic.at(11, 5), 0xFF0000u);
    EXPECT_EQ(pic.at(19, 5), 0xFF0000u);
    // 0xBF is 191. Blending red's zero green over white gives 255 + (-255 * 64 >> 8) = 255 - 64,
    // with the shift rounding down.
    EXPECT_EQ(pic.at(20, 5), 0xFFBFBFu);
    EXPECT_EQ(pic.at(21, 5), kWhite);
}

TEST(Render, ShapeAboveTheBufferStartsAtRowZero) {
    ShapeBuilder b({Fill::solid({0, 0, 255})}, {}, true);
    // The corners are (0, -400), (400, 0), (0, 400) and (-400, 0) twips. The upper two edges lie
    // wholly above the buffer and the left corner lies beside it, so the fill has to be right
    // without starting from the top of the shape.
    b.move(0, -400, 0, 1, 0).line_to(400, 0).line_to(0, 400).line_to(-400, 0).line_to(0, -400);
    Picture pic = snapshot(one_shape(b), 0, 100, 100);
    // At row 0 the diamond spans x = -20 to 20 pixels, so pixels 0..19 are covered.
    EXPECT_EQ(pic.at(0, 0), 0x0000FFu);
    EXPECT_EQ(pic.at(18, 0), 0x0000FFu);
    EXPECT_EQ(pic.at(21, 0), kWhite);
    // At row 15 the half width has shrunk to between 5 and 4 pixels, so pixel 3 is still fully
    // covered. By row 19 it is under one pixel, which leaves pixel 5 white.
    EXPECT_EQ(pic.at(3, 15), 0x0000FFu);
    EXPECT_EQ(pic.at(5, 19), kWhite);
}

TEST(Render, CurveIsFlattened) {
    ShapeBuilder b({Fill::solid({0, 0, 0})}, {}, true);
    // A quarter "circle" from (0,0) bulging to (2000,0) and down to (2000,2000), closed.
    b.move(0, 0, 0, 1, 0).curve_to(2000, 0, 2000, 2000).line_to(0, 2000).line_to(0, 0);
    Picture pic = snapshot(one_shape(b), 0, 100, 100);
    // A straight chord from (0, 0) to (2000, 2000) would leave this point white, because it lies
    // above the diagonal. Black here shows that the curve itself was followed.
    EXPECT_EQ(pic.at(90, 50), 0u);    // inside the bulge
    EXPECT_EQ(pic.at(10, 90), 0u);    // lower left, inside
    EXPECT_EQ(pic.at(98, 2), kWhite); // beyond the curve
    // Quadratic curve at t = 0.5 passes (1500, 500) twips = (75, 25) pixels.
    EXPECT_EQ(pic.at(73, 27), 0u);
    EXPECT_EQ(pic.at(78, 22), kWhite);
}

TEST(Render, LinearGradientRamp) {
    Fill g;
    g.kind = Fill::Linear;
    g.stops = {{0, {0, 0, 0}}, {255, {0, 0, 255}}};
    // Gradient space -16384..16384 onto the shape's 0..2000 twips.
    g.matrix = Mat::scale(2000.0 / 32768, 2000.0 / 32768, 1000, 1000);
    ShapeBuilder b({g}, {}, true);
    b.rect(0, 0, 2000, 2000, 1);
    Picture pic = snapshot(one_shape(b), 0, 100, 100);
    for (int x : {1, 25, 50, 75, 98}) {
        // The ramp position runs from 0 to 255 across 100 pixels: x = 25 gives 64 and x = 75 gives
        // 192. With stops from black to pure blue, the position is also the blue value.
        int ramp = std::min(255, x * 256 / 100);
        int expected = ramp * 255 / 255;
        EXPECT_NEAR(channel(pic.at(x, 50), 0), expected, 2) << x;
        EXPECT_EQ(channel(pic.at(x, 50), 16), 0);
    }
    EXPECT_EQ(pic.at(50, 10), pic.at(50, 90)); // constant down each column
}

TEST(Render, RadialGradientRamp) {
    Fill g;
    g.kind = Fill::Radial;
    g.stops = {{0, {255, 255, 255}}, {255, {0, 0, 0}}};
    // Radius 16384 in gradient space onto 1000 twips (50 pixels), centred.
    g.matrix = Mat::scale(1000.0 / 16384, 1000.0 / 16384, 1000, 1000);
    ShapeBuilder b({g}, {}, true);
    b.rect(0, 0, 2000, 2000, 1);
    Picture pic = snapshot(one_shape(b), 0, 100, 100);
    EXPECT_NEAR(channel(pic.at(50, 50), 0), 255, 3);
    // 25 pixels from the centre is half the radius: ramp 128.
    EXPECT_NEAR(channel(pic.at(75, 50), 0), 127, 4);
    EXPECT_NEAR(channel(pic.at(50, 25), 0), 127, 4);
    // The corner is about 69 pixels from the centre, and the radius is 50.
    EXPECT_EQ(pic.at(1, 1), 0u); // beyond the radius: the last stop
}

namespace {

// A 2 x 2 bitmap (red, green / blue, white), 5 pixels per bitmap pixel, 10 pixels in.
Bytes bitmap_movie(Fill::Kind kind) {
    SwfWriter w(100, 100);
    // Four bytes per pixel with alpha first, top row first. The four colours differ, so a swapped
    // row or column shows up as a wrong colour.
    Bytes argb = {255, 0xE0, 0, 0, 255, 0, 0xE0, 0, 255, 0, 0, 0xE0, 255, 0xE0, 0xE0, 0xE0};
    w.lossless(7, 5, 2, 2, argb);
    Fill f;
    f.kind = kind;
    f.bitmap = 7;
    // One bitmap pixel becomes 100 twips, and the bitmap's origin lands at 200 twips. Screen pixel
    // 17 is therefore column (17 - 10) / 5 = 1.
    f.matrix = Mat::scale(100, 100, 200, 200);
    ShapeBuilder b({f}, {}, true);
    b.rect(0, 0, 2000, 2000, 1);
    w.shape(1, 0, 2000, 0, 2000, b);
    w.place(1, 1);
    w.show_frame();
    w.end();
    return w.finish();
}

} // namespace

TEST(Render, BitmapFillWraps) {
    Picture pic = snapshot(bitmap_movie(Fill::BitmapRepeat), 0, 100, 100);
    EXPECT_EQ(pic.at(12, 12), 0xE00000u);
    EXPECT_EQ(pic.at(17, 12), 0x00E000u);
    EXPECT_EQ(pic.at(12, 17), 0x0000E0u);
    EXPECT_EQ(pic.at(17, 17), 0xE0E0E0u);
    // Repeats to the right, and to the left of the origin by a positive modulo.
    EXPECT_EQ(pic.at(22, 12), 0xE00000u);
    EXPECT_EQ(pic.at(2, 2), 0xE00000u);
    // (7 - 10) / 5 rounds down to column -1, which has to wrap to 1, the green one. A plain
    // remainder would stay at -1 and point outside the bitmap.
    EXPECT_EQ(pic.at(7, 2), 0x00E000u);
}

TEST(Render, ClippedBitmapFillClamps) {
    Picture pic = snapshot(bitmap_movie(Fill::BitmapClip), 0, 100, 100);
    EXPECT_EQ(pic.at(12, 12), 0xE00000u);
    // Column (90 - 10) / 5 = 16 is held at the last column, 1, while the row stays 0: green. With
    // wrapping, 16 would come back to column 0 and give red.
    EXPECT_EQ(pic.at(90, 12), 0x00E000u);
    EXPECT_EQ(pic.at(2, 2), 0xE00000u);
    EXPECT_EQ(pic.at(90, 90), 0xE0E0E0u);
}

TEST(Render, StrokeHasItsWidth) {
    ShapeBuilder b({}, {{40, {0, 0, 0}}}, true);
    // Both fill indices are 0 and the line index is 1. The width of 40 twips reaches from 480 to
    // 520, which is exactly rows 24 and 25, so no row is partly covered.
    b.move(100, 500, 0, 0, 1).line_to(1900, 500); // 2 pixels wide around row 25
    Picture pic = snapshot(one_shape(b), 0, 100, 100);
    EXPECT_EQ(pic.at(50, 23), kWhite);
    EXPECT_EQ(pic.at(50, 24), 0u);
    EXPECT_EQ(pic.at(50, 25), 0u);
    EXPECT_EQ(pic.at(50, 26), kWhite);
}

TEST(Render, RotatedStrokeKeepsItsWidth) {
    ShapeBuilder b({}, {{40, {0, 0, 0}}}, true);
    b.move(-800, 0, 0, 0, 1).line_to(800, 0);
    double r = std::sqrt(0.5);
    // Sine and cosine of 45 degrees are equal, so the matrix turns without scaling and the width
    // must stay at 2 pixels. The line then runs from upper left to lower right through (50, 50),
    // and (60, 40) lies about 14 pixels off it.
    Mat turn{r, -r, r, r, 1000, 1000}; // 45 degrees about the movie centre
    Picture pic = snapshot(one_shape(b, turn), 0, 100, 100);
    EXPECT_EQ(pic.at(50, 50), 0u);
    EXPECT_EQ(pic.at(60, 60), 0u);
    EXPECT_EQ(pic.at(60, 40), kWhite);
}

TEST(Render, FillIndexZeroWithLineDrawsOnlyTheStroke) {
    ShapeBuilder b({Fill::solid({255, 0, 0})}, {{20, {0, 0, 255}}}, true);
    // The path is closed and the style list has a red fill, so a renderer that filled each closed
    // outline would turn the middle red.
    b.move(200, 200, 0, 0, 1)
        .line_to(1800, 200)
        .line_to(1800, 1800)
        .line_to(200, 1800)
        .line_to(200, 200);
    Picture pic = snapshot(one_shape(b), 0, 100, 100);
    EXPECT_EQ(pic.at(50, 50), kWhite);
    EXPECT_EQ(pic.at(50, 10), 0x0000FFu);
}

TEST(Render, ClipLayerHidesWhatLiesOutside) {
    SwfWriter w(100, 100);
    w.rect_shape(1, 0, 0, 1000, 1000, Fill::solid({0, 0, 0}));         // clip: left top quarter
    w.rect_shape(2, 0, 0, 2000, 2000, Fill::solid({255, 0, 0}));       // everything
    w.rect_shape(3, 1200, 1200, 2000, 2000, Fill::solid({0, 255, 0})); // lower right
    // The final argument is the clip depth. The limit is exclusive here: with 3, depth 2 is masked
    // and depth 3 is drawn in full.
    w.place2(1, 1, nullptr, nullptr, {}, 3);
    w.place2(2, 2);
    w.place2(3, 3);
    w.show_frame();
    w.end();
    Picture pic = snapshot(w.finish(), 0, 100, 100);
    EXPECT_EQ(pic.at(25, 25), 0xFF0000u);
    EXPECT_EQ(pic.at(75, 25), kWhite); // red is clipped away here
    EXPECT_EQ(pic.at(25, 75), kWhite);
    EXPECT_EQ(pic.at(80, 80), 0x00FF00u); // depth 3 is beyond the clip
}

TEST(Render, ColourTransformClamps) {
    SwfWriter w(100, 100);
    w.rect_shape(1, 0, 0, 1000, 2000, Fill::solid({200, 0, 0}));
    w.rect_shape(2, 1000, 0, 2000, 2000, Fill::solid({50, 0, 0}));
    Cx cx;
    cx.ra = 2.0;
    cx.rb = 10;
    Mat id;
    // The same transform serves both shapes. The left one gives 200 * 2 + 10 = 410, which is held
    // at 255 and does not wrap round; the right one gives 50 * 2 + 10 = 110 and fits.
    w.place2(1, 1, &id, &cx);
    w.place2(2, 2, &id, &cx);
    w.show_frame();
    w.end();
    Picture pic = snapshot(w.finish(), 0, 100, 100);
    EXPECT_EQ(channel(pic.at(25, 50), 16), 255);
    EXPECT_EQ(channel(pic.at(75, 50), 16), 110);
}

TEST(Render, HalfAlphaBlendIn16Bits) {
    SwfWriter w(10, 10);
    w.background(0, 0, 255);
    w.rect_shape(1, 0, 0, 200, 200, Fill::solid({255, 0, 0, 128}));
    w.place(1, 1);
    w.show_frame();
    w.end();
    Picture pic = snapshot(w.finish(), 0, 10, 10, 2);
    // Picture::at joins three bytes, so it does not suit 2-byte pixels. The value is put together
    // here low byte first, with 5 bits of red on top, 6 of green and 5 of blue.
    uint16_t v = uint16_t(pic.pixels[0] | pic.pixels[1] << 8);
    // Half of the full 5-bit value 31 is 15.5. Red coming in and blue going out both end at 15, so
    // both are rounded down.
    EXPECT_EQ(v >> 11, 15);
    EXPECT_EQ(v & 0x1F, 15);
    EXPECT_EQ((v >> 5) & 0x3F, 0);
}

TEST(Render, SingularMatrixDrawsNothing) {
    Fill g;
    g.kind = Fill::Linear;
    g.stops = {{0, {0, 0, 0}}, {255, {0, 0, 255}}};
    // A zero scale leaves the gradient matrix without an inverse, so no pixel can be mapped back
    // to a colour. The fill is skipped, and the snapshot as a whole still succeeds.
    g.matrix = Mat::scale(0, 0);
    ShapeBuilder b({g}, {}, true);
    b.rect(0, 0, 2000, 2000, 1);
    Picture pic = snapshot(one_shape(b), 0, 100, 100);
    EXPECT_EQ(pic.result, 0);
    EXPECT_EQ(pic.at(50, 50), kWhite);
}

TEST(Render, MorphShapeAtItsEnds) {
    Picture start = snapshot(morph_movie(0), 0, 100, 100);
    EXPECT_EQ(start.at(25, 50), 0xFF0000u);
    EXPECT_EQ(start.at(75, 50), kWhite);
    Picture end = snapshot(morph_movie(65535), 0, 100, 100);
    EXPECT_EQ(end.at(25, 50), kWhite);
    EXPECT_EQ(end.at(75, 50), 0x0000FFu);
    // Half of the 255 difference is cut to 127. Red falls to 255 - 127 = 128 (0x80) while blue
    // rises from 0 to 127 (0x7F).
    Picture mid = snapshot(morph_movie(32768), 0, 100, 100);
    EXPECT_EQ(mid.at(50, 50), 0x80007Fu); // each channel halfway, truncated
    EXPECT_EQ(mid.at(20, 50), kWhite);
}

// Each case refers to something its table does not hold. The snapshot must succeed and leave the
// area white, rather than fail or paint with some other style.
TEST(Render, StylesOutsideTheirArraysDrawNothing) {
    struct Case {
        const char *what;
        std::vector<Fill> fills;
        int index;
    };
    Fill many;
    many.kind = Fill::Linear;
    // The positions stay within a byte, the last being 8 * 30 = 240, so the number of stops is
    // what sets this case apart.
    for (int i = 0; i < 9; ++i)
        many.stops.push_back({uint8_t(i * 30), {0, 0, 0}});
    Fill wrong_kind;
    wrong_kind.kind = Fill::BitmapRepeat;
    // one_shape defines its shape under id 1, so the lookup does find a character, but one of the
    // wrong type.
    wrong_kind.bitmap = 1; // the shape itself, not a bitmap
    // Two styles need index fields of two bits, and two bits can also hold 3. That is how an index
    // beyond the array can be written at all.
    const Case cases[] = {
        {"nine gradient stops", {many}, 1},
        {"fill index beyond the array", {Fill::solid({0, 0, 0}), Fill::solid({0, 0, 0})}, 3},
        {"bitmap id of a shape", {wrong_kind}, 1},
    };
    for (const Case &c : cases) {
        ShapeBuilder b(c.fills, {}, true);
        b.rect(0, 0, 2000, 2000, c.index);
        Picture pic = snapshot(one_shape(b), 0, 100, 100);
        EXPECT_EQ(pic.result, 0) << c.what;
        EXPECT_EQ(pic.at(50, 50), kWhite) << c.what;
    }
}

TEST(Render, FitArithmeticInDeviceUnits) {
    struct Case {
        int width, height, movie_w, movie_h;
        float scale;
        int tx, ty;
    };
    // The expected values count 32 device units to a pixel. 200 pixels are 6400 units, and 6400 /
    // 2000 = 3.2 is the smaller of the two ratios. The movie's height then takes 1000 * 3.2 = 3200
    // units, and half of the 3200 left over gives the offset 1600.
    const Case cases[] = {
        {200, 200, 2000, 1000, 3.2f, 0, 1600}, // wider movie: centred vertically
        {200, 200, 1000, 2000, 3.2f, 1600, 0}, // taller movie: centred horizontally
        {300, 100, 2000, 1000, 3.2f, 1600, 0}, // (9600 - trunc(2000 * 3.2)) / 2
        {7, 3, 2000, 2000, 0.048f, 64, 0},     // 224 - trunc(2000 * 0.048) = 128, halved
    };
    for (const Case &c : cases) {
        std::vector<uint8_t> px(size_t(c.width) * c.height * 3);
        swf::SnapshotTarget t;
        t.pixels = px.data();
        t.width = c.width;
        t.height = c.height;
        t.bytes_per_pixel = 3;
        t.bytes_per_line = c.width * 3;
        auto dev = swf::make_graphic_device(t);
        ASSERT_TRUE(dev->fit(c.movie_w, c.movie_h, false));
        EXPECT_FLOAT_EQ(dev->view().a, c.scale) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(dev->view().d, c.scale);
        EXPECT_EQ(dev->view().tx, c.tx) << c.width << "x" << c.height;
        EXPECT_EQ(dev->view().ty, c.ty) << c.width << "x" << c.height;
        // A movie of zero width gives no ratio to scale by, so fit has to report failure.
        EXPECT_FALSE(dev->fit(0, c.movie_h, false));
    }
}

TEST(Render, ClipLayersNest) {
    SwfWriter w(100, 100);
    w.rect_shape(1, 0, 0, 1000, 2000, Fill::solid({0, 0, 0}));      // left half
    w.rect_shape(2, 0, 0, 2000, 1000, Fill::solid({0, 0, 0}));      // top half
    w.rect_shape(3, 0, 0, 2000, 2000, Fill::solid({255, 0, 0}));    // everything, red
    w.rect_shape(4, 0, 1000, 2000, 2000, Fill::solid({0, 255, 0})); // bottom half, green
    SwfWriter inner(1, 1);
    // Depths inside the sprite are its own. This clip covers depth 2 of the sprite, the red
    // square, and must end with the sprite, or the green square placed later at outer depth 3
    // would be cut to the top half.
    inner.place2(1, 2, nullptr, nullptr, {}, 3);
    inner.place2(2, 3);
    inner.show_frame();
    inner.end();
    w.sprite(9, 1, inner.body());
    // Clip depth 5 spans outer depths 2 and 3, so this mask has to outlast the sprite and its
    // inner mask.
    w.place2(1, 1, nullptr, nullptr, {}, 5);
    w.place2(2, 9);
    w.place2(3, 4);
    w.show_frame();
    w.end();
    Picture pic = snapshot(w.finish(), 0, 100, 100);
    EXPECT_EQ(pic.at(25, 25), 0xFF0000u); // inside both clips
    EXPECT_EQ(pic.at(75, 25), kWhite);    // outside the outer one
    EXPECT_EQ(pic.at(25, 75), 0x00FF00u); // the outer clip still holds after the sprite
    EXPECT_EQ(pic.at(75, 75), kWhite);
}
