/*
 * Checks, pixel by pixel, what the drawing primitives leave on the fixture's small canvas. A test
 * draws through the window, then reads single pixels with at() and the rectangle of everything
 * drawn with inked(). A test that draws several shapes paints the canvas white in between, since
 * inked() would otherwise measure them together. Curve geometry is also checked without drawing,
 * through CurveSegments and FlattenCurve.
 */
#include "canvas/draw_primitives.h"

#include "canvas/graphic_types.h"
#include "canvas/tests/pixel_canvas.h"

#include <QPainterPath>

#include <array>
#include <cmath>

namespace {

class DrawPrimitivesTest : public PixelCanvasTest {
protected:
    // Line style 0 gives the solid line; a test that wants dots sets line_style on the returned
    // object. An outlined box is drawn in main, while a filled box uses main for its inside and
    // border for its outline.
    GpkObject *shape(std::uint32_t type, int width, ColorRef main = RED, ColorRef border = BLUE) {
        GpkObject *o = append(type);
        o->line_width = width;
        o->line_style = 0;
        o->bgc = main;
        o->bdc = border;
        return o;
    }
};

TEST_F(DrawPrimitivesTest, BoxCornersAreNormalisedAndTheBoxIncludesBothCorners) {
    // The bottom right corner is passed first, so the drawer has to swap both axes. Both corners
    // count as part of the box, which makes it 21 by 31 pixels.
    DrawBoxPrimitive(&window, shape(G_BOX, 1), 30, 40, 10, 20, 0);
    save("box_corners");
    EXPECT_EQ(inked(), QRect(QPoint(10, 20), QPoint(30, 40)));
    EXPECT_EQ(at(10, 20), RED);
    EXPECT_EQ(at(30, 40), RED);
    EXPECT_EQ(at(20, 30), WHITE) << "an outline only";
}

TEST_F(DrawPrimitivesTest, SolidWideOutlineStaysInsideAndDottedDoesNot) {
    DrawBoxPrimitive(&window, shape(G_BOX, 5), 20, 20, 60, 50, 0);
    EXPECT_EQ(inked(), QRect(QPoint(20, 20), QPoint(60, 50)));
    // Five pixels of line starting at x = 20 cover 20 to 24, so 25 is the first column inside the
    // outline.
    EXPECT_EQ(at(24, 30), RED);
    EXPECT_EQ(at(25, 30), WHITE);
    dc->fillRect({0, 0, 120, 90}, solid_brush(WHITE));
    GpkObject *dotted = shape(G_BOX, 5);
    dotted->line_style = 1;
    DrawBoxPrimitive(&window, dotted, 20, 20, 60, 50, 0);
    // With a line style other than 0 the wide pen spills over the box's own edge at x = 20.
    EXPECT_LT(inked().left(), 20);
}

// Without a pen the fill rectangle reaches one further right and bottom, which the no-pen fill
// rule takes back: the filled area covers both corners as the outlined box does.
TEST_F(DrawPrimitivesTest, FilledBoxWithoutLineHasNoOutlineAndStillReachesBothCorners) {
    DrawBoxFillPrimitive(&window, shape(G_BOXFILL, 1), 10, 20, 30, 40);
    const QRect with_pen = inked();
    EXPECT_EQ(at(10, 20), BLUE);
    EXPECT_EQ(at(20, 30), RED);
    dc->fillRect({0, 0, 120, 90}, solid_brush(WHITE));
    DrawBoxFillPrimitive(&window, shape(G_BOXFILL, 0), 10, 20, 30, 40);
    save("box_fill_no_pen");
    EXPECT_EQ(at(10, 20), RED) << "no outline colour";
    EXPECT_EQ(with_pen, QRect(QPoint(10, 20), QPoint(30, 40)));
    EXPECT_EQ(inked(), with_pen);
}

TEST_F(DrawPrimitivesTest, NothingIsDrawnWhileTheWindowIsNotValid) {
    // The calls below all have coordinates that fall on the canvas, so the empty result rests on
    // this flag alone.
    window.valid = 0;
    const std::array<std::int32_t, 6> points{10, 10, 50, 60, 90, 10};
    DrawLinePrimitive(&window, shape(G_LINE, 3), 0, 0, 100, 80, 0);
    DrawBoxFillPrimitive(&window, shape(G_BOXFILL, 3), 5, 5, 50, 50);
    // The last argument counts points, not integers: six values make three points.
    DrawCurvePrimitive(&window, shape(G_CURVE, 3), points.data(), 3);
    DrawArcFillPrimitive(&window, shape(G_ARCFILL, 3), 50, 50, 60, 50, 40, 50);
    DrawCircleFillPrimitive(&window, shape(G_CIRCLEFILL, 3), 5, 5, 40, 40);
    EXPECT_TRUE(inked().isEmpty());
}

TEST_F(DrawPrimitivesTest, CurveClosesWhenItsEndsAreLessThanTenPixelsApart) {
    struct Case {
        int last_x;
        bool closed;
    };
    // The first point is at x = 10 on the same row. A last x of 19 leaves a gap of 9 and closes
    // the curve; 20 leaves a gap of exactly 10, which is already open.
    for (Case c : {Case{19, true}, Case{20, false}}) {
        const std::array<QPoint, 4> p{QPoint(10, 10), QPoint(50, 10), QPoint(50, 50),
                                      QPoint(c.last_x, 10)};
        EXPECT_EQ(CurveIsClosed(p.data(), 4), c.closed) << c.last_x;
    }
}

TEST_F(DrawPrimitivesTest, ThreePointsMakeOneSegmentOfElevenPoints) {
    const std::array<QPoint, 3> p{QPoint(0, 0), QPoint(40, 80), QPoint(100, 0)};
    const std::vector<CubicSegment> cubic = CurveSegments(p.data(), 3, false);
    ASSERT_EQ(cubic.size(), 1u);
    EXPECT_EQ(cubic[0].p0, QPoint(0, 0));
    EXPECT_EQ(cubic[0].p1, QPoint(20, 40));
    EXPECT_EQ(cubic[0].p2, QPoint(40, 80));
    EXPECT_EQ(cubic[0].p3, QPoint(100, 0));
    int segments = 0;
    const std::vector<QPoint> flat = FlattenCurve(p.data(), 3, false, &segments);
    ASSERT_EQ(segments, 1);
    ASSERT_EQ(flat.size(), 11u);
    // Control points mid(p0, p1) = (20, 40) and p1 = (40, 80).
    EXPECT_EQ(flat.front(), QPoint(0, 0));
    // Evaluates the cubic directly. The terms of p0, and for y also that of p3, are zero and left
    // out. At i = 5, t is 0.5 and the point is x = 7.5 + 15 + 12.5 = 35, y = 15 + 30 = 45. The
    // tolerance of one pixel allows for whole-number coordinates.
    for (int i = 0; i < 11; ++i) {
        const double t = i * 0.1, u = 1 - t;
        const double x = 3 * u * u * t * 20 + 3 * u * t * t * 40 + t * t * t * 100;
        const double y = 3 * u * u * t * 40 + 3 * u * t * t * 80;
        EXPECT_LE(std::abs(flat[std::size_t(i)].x() - x), 1.0) << i;
        EXPECT_LE(std::abs(flat[std::size_t(i)].y() - y), 1.0) << i;
    }
    EXPECT_LT(flat.back().x(), 100) << "the last parameter lies just below 1";
    // Two points are too few for a segment, so the result is empty rather than a straight line.
    EXPECT_TRUE(FlattenCurve(p.data(), 2, false).empty());
}

TEST_F(DrawPrimitivesTest, ClosedCurveFillStaysInsideItsPointsFarFromTheOrigin) {
    // Offsets beyond 16 bits must not wrap.
    const std::int32_t base = 70000;
    const std::array<std::int32_t, 10> points{base + 10, 10, base + 110, 10, base + 110, 80,
                                              base + 10, 80, base + 12,  12};
    const std::vector<QPoint> flat = [&] {
        std::array<QPoint, 5> p;
        for (int i = 0; i < 5; ++i)
            p[std::size_t(i)] = QPoint(points[std::size_t(2 * i)], points[std::size_t(2 * i + 1)]);
        return FlattenCurve(p.data(), 5, true);
    }();
    // An open curve has two segments fewer than points, here 5 - 2 = 3, and closing adds one. Each
    // segment brings its own 11 points; shared ends are not merged.
    ASSERT_EQ(flat.size(), 4u * 11u) << "three inner segments and the closing one";
    for (QPoint q : flat)
        EXPECT_GE(q.x(), base) << "no 16-bit wrap";
    // Moves the window origin so that x = base lands on canvas column 0. The shape then covers
    // columns 10 to 110, and at(60, 45) reads its middle.
    dc->setWindowOrg(QPoint(base, 0));
    DrawCurveFillPrimitive(&window, shape(G_CURVEFILL, 0), points.data(), 5);
    save("curve_fill_far");
    EXPECT_EQ(at(60, 45), RED);
}

TEST_F(DrawPrimitivesTest, FilledArcHasNoOutlineWhateverItsWidth) {
    for (int width : {0, 1, 6}) {
        dc->fillRect({0, 0, 120, 90}, solid_brush(WHITE));
        // The arc is the upper half of a circle of radius 30 around (60, 45), so (60, 30) lies
        // inside the filled part.
        DrawArcFillPrimitive(&window, shape(G_ARCFILL, width), 60, 45, 90, 45, 30, 45);
        const QRect ink = inked();
        EXPECT_EQ(at(60, 30), RED) << width;
        for (int x = ink.left(); x <= ink.right(); ++x)
            for (int y = ink.top(); y <= ink.bottom(); ++y)
                ASSERT_NE(at(x, y), BLUE) << width;
    }
}

TEST_F(DrawPrimitivesTest, ArcRunsCounterClockwiseOverTheTop) {
    // Radius 5 from (3, 4): from below right over the top to below left, leaving the bottom.
    DrawArcPrimitive(&window, shape(G_ARC, 1), 60, 45, 63, 49, 57, 49, 0);
    save("arc");
    // The circle's square runs from 55 to 65 across and from 40 to 50 down. The arc's ends lie at
    // y = 49, so row 50 stays empty.
    EXPECT_EQ(inked().top(), 40);
    EXPECT_EQ(inked().left(), 55);
    EXPECT_EQ(inked().right(), 64) << "the bounding square without its right edge";
    EXPECT_LT(inked().bottom(), 50);
}

TEST_F(DrawPrimitivesTest, ArcRadiusWhoseSquareOverflows32BitsStillPassesTheStartPoint) {
    // Radius 50,000: the start point at the top of the circle, the arc running left from it.
    DrawArcPrimitive(&window, shape(G_ARC, 1), 60, 50045, 60, 45, 0, 45, 0);
    save("arc_large");
    EXPECT_EQ(at(30, 45), RED);
    EXPECT_EQ(at(90, 45), WHITE);
    EXPECT_EQ(inked().top(), 45);
    EXPECT_EQ(inked().bottom(), 45);
}

TEST_F(DrawPrimitivesTest, RubberBandInvertsWhatItCrosses) {
    // A last argument of 1 draws the band, which needs no object. It inverts the pixels below it,
    // so white turns black, and repeating the same line restores them.
    DrawLinePrimitive(&window, nullptr, 10, 10, 100, 10, 1);
    save("band");
    EXPECT_EQ(at(10, 10), 0x000000u);
    DrawLinePrimitive(&window, nullptr, 10, 10, 100, 10, 1);
    EXPECT_TRUE(inked().isEmpty()) << "drawn twice, the band leaves nothing";
}

TEST_F(DrawPrimitivesTest, DrawersPutBackWhatTheContextHadSelected) {
    // These settings differ from what the drawers need, so one that left its own pen, raster
    // operation or background mode behind would show up below.
    dc->selectPen(make_pen(PS_DASH, 3, BLUE));
    dc->setRop2(R2_XORPEN);
    dc->setBkMode(OPAQUE);
    DrawCircleFillPrimitive(&window, shape(G_CIRCLEFILL, 2), 10, 10, 40, 30);
    DrawLinePrimitive(&window, nullptr, 0, 0, 40, 40, 1);
    EXPECT_EQ(dc->pen().style, PS_DASH);
    EXPECT_EQ(dc->pen().width, 3);
    EXPECT_EQ(dc->rop2(), R2_XORPEN);
    EXPECT_EQ(dc->bkMode(), OPAQUE);
}

TEST_F(DrawPrimitivesTest, PenWidthFollowsZoomUnlessLinesAreUnzoomed) {
    // Zoom is in percent: a width of 2 at 200 gives a pen of 4 pixels. With unzoomedLines set, the
    // pen keeps its width of 2.
    window.zoomX = window.zoomY = 200;
    DrawLinePrimitive(&window, shape(G_LINE, 2), 10, 40, 100, 40, 0);
    EXPECT_EQ(inked().height(), 4);
    dc->fillRect({0, 0, 120, 90}, solid_brush(WHITE));
    window.unzoomedLines = 1;
    DrawLinePrimitive(&window, shape(G_LINE, 2), 10, 40, 100, 40, 0);
    EXPECT_EQ(inked().height(), 2);
}

// A dotted line is dotted at every width: the zoom and the line's own width make its dots and
// gaps as much longer as the pen is wider.
TEST_F(DrawPrimitivesTest, DottedLinesKeepTheirDotsAtEveryZoomAndWidth) {
    struct Case {
        int zoom, line_width, pen_width;
    } cases[] = {{100, 1, 1}, {200, 1, 2}, {100, 3, 3}, {300, 1, 3}};
    for (const Case &k : cases) {
        dc->fillRect({0, 0, 120, 90}, solid_brush(WHITE));
        window.zoomX = window.zoomY = k.zoom;
        GpkObject *dotted = shape(G_LINE, k.line_width);
        dotted->line_style = 1;
        DrawLinePrimitive(&window, dotted, 10, 40, 110, 40, 0);
        if (k.zoom == 200) save("dotted_line_at_200");
        const QRect ink = inked();
        EXPECT_EQ(ink.height(), k.pen_width) << k.zoom << " " << k.line_width;
        // This is the length of one dot or one gap, not of both together. At zoom 200 with width 1
        // the pen is 2 pixels and a run is 6: columns 10 to 15 are red, 16 to 21 white. Six runs
        // of the widest pen end at column 63, well within the line.
        const int period = 3 * k.pen_width;
        for (int x = 10; x < 10 + 6 * period; ++x)
            ASSERT_EQ(at(x, ink.top()), ((x - 10) / period) % 2 ? WHITE : RED)
                << "x " << x << " at zoom " << k.zoom << ", line width " << k.line_width;
    }
}

} // namespace
