// The pixel rules of lines and shapes: which pixels a figure covers, with thin, wide, styled
// and inside-frame pens.
#include "pixel_canvas.h"

#include <QPainter>
#include <QRegion>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

constexpr QRgb kRed = 0xFFFF0000u;

// Bounds of the non-white pixels.
QRect inked_bounds(PixelCanvas &c) {
    QRect r;
    for (int y = 0; y < c.image().height(); ++y)
        for (int x = 0; x < c.image().width(); ++x)
            if (c.ink(x, y)) r |= QRect(x, y, 1, 1);
    return r;
}

TEST(ShapeRules, RectangleOutlinesWithoutRightAndBottomEdgeAndFillsInside) {
    PixelCanvas c(48, 56);
    c.dc.selectPen(make_pen(PS_SOLID, 1, 0x000000));
    c.dc.selectBrush(solid_brush(make_color(255, 0, 0)));
    c.dc.rectangle(10, 20, 31, 41);
    c.save("rectangle");
    EXPECT_EQ(inked_bounds(c), QRect(QPoint(10, 20), QPoint(30, 40)));
    for (int x = 10; x <= 30; ++x) {
        EXPECT_EQ(c.at(x, 20), 0xFF000000u) << x;
        EXPECT_EQ(c.at(x, 40), 0xFF000000u) << x;
    }
    for (int y = 20; y <= 40; ++y) {
        EXPECT_EQ(c.at(10, y), 0xFF000000u) << y;
        EXPECT_EQ(c.at(30, y), 0xFF000000u) << y;
    }
    for (int y = 21; y <= 39; ++y)
        for (int x = 11; x <= 29; ++x)
            ASSERT_EQ(c.at(x, y), kRed) << x << "," << y;
}

// The thin solid outline in copy mode is filled edge by edge; its pixels are those of the
// toolkit's thin stroke of the outline that drew it before, over boxes of every size partly
// off the surface, with and without a fill, in an uneven clip region.
TEST(ShapeRules, ThinSolidFrameHasThePixelsOfTheThinStroke) {
    constexpr int kW = 120, kH = 100;
    const QRegion clip =
        QRegion(QRect(5, 5, 90, 70)) + QRegion(QRect(60, 40, 55, 55), QRegion::Ellipse);
    std::srand(4021);
    for (int round = 0; round < 400; ++round) {
        // Boxes off the surface, across its edges, touching them and well inside.
        const int width = 2 + std::rand() % 60, height = 2 + std::rand() % 60;
        int left = std::rand() % 140 - 20, top = std::rand() % 120 - 20;
        if (round % 7 == 3) left = 0;
        if (round % 7 == 4) left = kW - width;
        if (round % 11 == 5) top = 0;
        if (round % 11 == 6) top = kH - height;
        const ColorRef pen_color = ColorRef(std::rand() & 0xFFFFFF);
        const ColorRef fill = ColorRef(std::rand() & 0xFFFFFF);
        const bool filled = round % 3 != 0, clipped = round % 4 == 1;
        const int style = round % 5 == 2 ? PS_INSIDEFRAME : PS_SOLID;
        PixelCanvas c(kW, kH, 0xFF808080u);
        c.dc.selectPen(make_pen(style, round % 2, pen_color));
        c.dc.selectBrush(filled ? solid_brush(fill) : hollow_brush());
        if (clipped) c.dc.selectClipRegion(&clip);
        c.dc.rectangle(left, top, left + width, top + height);

        QImage expected(kW, kH, QImage::Format_RGB32);
        expected.fill(0xFF808080u);
        QPainter p(&expected);
        p.setRenderHint(QPainter::Antialiasing, false);
        if (clipped) p.setClipRegion(clip);
        QPen pen(QColor::fromRgb(color_to_rgb(pen_color)), 0);
        pen.setCosmetic(true);
        pen.setCapStyle(Qt::FlatCap);
        p.setPen(pen);
        if (filled)
            p.setBrush(QColor::fromRgb(color_to_rgb(fill)));
        else
            p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(left, top, width - 1, height - 1));
        p.end();
        if (c.image() != expected) {
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x)
                    if (c.image().pixel(x, y) != expected.pixel(x, y))
                        ADD_FAILURE()
                            << x << "," << y << " ours " << std::hex << c.image().pixel(x, y)
                            << " ref " << expected.pixel(x, y) << std::dec;
        }
        ASSERT_EQ(c.image(), expected)
            << "round " << round << ": " << left << "," << top << " " << width << "x" << height;
    }
}

TEST(ShapeRules, RectangleWithoutPenFillsOnePixelShort) {
    PixelCanvas c(40, 40);
    c.dc.selectPen(null_pen());
    c.dc.selectBrush(solid_brush(0));
    c.dc.rectangle(10, 20, 31, 41);
    EXPECT_EQ(inked_bounds(c), QRect(QPoint(10, 20), QPoint(29, 39)));
}

TEST(ShapeRules, FiguresOnePixelAcrossAreTheirOutline) {
    PixelCanvas c(20, 20);
    c.dc.selectPen(make_pen(PS_SOLID, 1, 0));
    c.dc.selectBrush(solid_brush(make_color(255, 0, 0)));
    c.dc.rectangle(3, 4, 4, 5); // a box of one pixel
    c.dc.ellipse(8, 2, 9, 12);  // one pixel wide
    EXPECT_EQ(c.at(3, 4), 0xFF000000u);
    EXPECT_FALSE(c.ink(4, 4));
    for (int y = 2; y < 12; ++y)
        EXPECT_EQ(c.at(8, y), 0xFF000000u) << y;
    EXPECT_FALSE(c.ink(8, 12));
    c.dc.selectPen(null_pen());
    c.dc.rectangle(14, 4, 15, 10);
    EXPECT_FALSE(c.ink(14, 5));
}

TEST(ShapeRules, WideInsideFramePenStaysInsideAndDottedOneDoesNot) {
    struct Case {
        int style;
        QRect bounds;
    } cases[] = {
        {PS_INSIDEFRAME, QRect(QPoint(10, 20), QPoint(30, 40))},
        // A styled pen wider than a pixel draws solid, centred on the outline.
        {PS_DOT, QRect(QPoint(8, 18), QPoint(32, 42))},
    };
    for (const Case &k : cases) {
        PixelCanvas c(48, 56);
        c.dc.selectPen(make_pen(k.style, 5, 0x000000));
        c.dc.selectBrush(hollow_brush());
        c.dc.rectangle(10, 20, 31, 41);
        c.save(k.style == PS_DOT ? "dotted5" : "insideframe5");
        EXPECT_EQ(inked_bounds(c), k.bounds) << k.style << "\n" << c.picture(0, 14, 48, 46);
        EXPECT_TRUE(c.ink(12, 30)) << k.style;
        EXPECT_FALSE(c.ink(20, 30)) << k.style;
    }
    PixelCanvas c(48, 56);
    c.dc.selectPen(make_pen(PS_INSIDEFRAME, 5, 0x000000));
    c.dc.selectBrush(solid_brush(make_color(255, 0, 0)));
    c.dc.rectangle(10, 20, 31, 41);
    EXPECT_EQ(c.at(14, 24), 0xFF000000u);
    EXPECT_EQ(c.at(15, 25), kRed);
    EXPECT_EQ(c.at(25, 35), kRed);
    EXPECT_EQ(c.at(26, 36), 0xFF000000u);
}

TEST(ShapeRules, InsideFrameEllipseStaysInsideItsBox) {
    PixelCanvas c(40, 40);
    c.dc.selectPen(make_pen(PS_INSIDEFRAME, 4, 0x000000));
    c.dc.selectBrush(hollow_brush());
    c.dc.ellipse(5, 6, 35, 30);
    c.save("insideframe_ellipse");
    const QRect b = inked_bounds(c);
    EXPECT_GE(b.left(), 5);
    EXPECT_GE(b.top(), 6);
    EXPECT_LE(b.right(), 34);
    EXPECT_LE(b.bottom(), 29);
    EXPECT_GE(b.width(), 29);
    EXPECT_GE(b.height(), 23);
}

TEST(ShapeRules, EllipseLeavesOutRightAndBottomEdge) {
    PixelCanvas c(30, 30);
    c.dc.selectPen(make_pen(PS_SOLID, 1, 0));
    c.dc.selectBrush(hollow_brush());
    c.dc.ellipse(2, 3, 22, 13);
    EXPECT_EQ(inked_bounds(c), QRect(QPoint(2, 3), QPoint(21, 12)));
}

TEST(ShapeRules, LinesLeaveOutTheirLastPixel) {
    PixelCanvas c(20, 20);
    c.dc.selectPen(make_pen(PS_SOLID, 0, 0));
    c.dc.moveTo(2, 2);
    c.dc.lineTo(9, 2);
    c.dc.lineTo(9, 9);
    EXPECT_EQ(c.picture(0, 1, 12, 4), "............\n"
                                      "..########..\n"
                                      ".........#..\n");
    EXPECT_TRUE(c.ink(9, 8));
    EXPECT_FALSE(c.ink(9, 9));
    EXPECT_EQ(c.dc.currentPosition(), QPoint(9, 9));
}

// The end point is left out whichever way a line runs: its start is always drawn.
TEST(ShapeRules, LinesInEveryDirectionLeaveOutTheirEndPoint) {
    struct Case {
        QPoint from, to;
    } cases[] = {
        {{20, 5}, {8, 5}},   // leftwards
        {{8, 5}, {20, 5}},   // rightwards
        {{5, 20}, {5, 8}},   // upwards
        {{5, 8}, {5, 20}},   // downwards
        {{20, 20}, {8, 8}},  // up and left
        {{8, 20}, {20, 8}},  // up and right
        {{20, 14}, {8, 10}}, // a shallow slope leftwards
        {{14, 20}, {10, 8}}, // a steep slope upwards
    };
    for (const Case &k : cases) {
        PixelCanvas c(30, 30);
        c.dc.selectPen(make_pen(PS_SOLID, 0, 0));
        c.dc.moveTo(k.from.x(), k.from.y());
        c.dc.lineTo(k.to.x(), k.to.y());
        const int steps =
            std::max(std::abs(k.to.x() - k.from.x()), std::abs(k.to.y() - k.from.y()));
        EXPECT_TRUE(c.ink(k.from.x(), k.from.y())) << k.from.x() << "," << k.from.y() << " start";
        EXPECT_FALSE(c.ink(k.to.x(), k.to.y())) << k.to.x() << "," << k.to.y() << " end";
        int inked = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x)
                inked += c.ink(x, y) ? 1 : 0;
        EXPECT_EQ(inked, steps) << k.from.x() << "," << k.from.y() << " to " << k.to.x() << ","
                                << k.to.y();
    }
}

TEST(ShapeRules, ThinPolylinesKeepTheLineRuleOnEverySegment) {
    // Up, left, down and right: each segment from its start to the pixel before its end.
    const QPoint path[] = {{20, 20}, {20, 8}, {8, 8}, {8, 20}, {16, 20}};
    PixelCanvas c(30, 30);
    c.dc.selectPen(make_pen(PS_SOLID, 0, 0));
    c.dc.polyline(path, 5);
    int inked = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            inked += c.ink(x, y) ? 1 : 0;
    EXPECT_EQ(inked, 12 + 12 + 12 + 8);
    EXPECT_TRUE(c.ink(20, 20)) << "the first point";
    EXPECT_TRUE(c.ink(20, 8)) << "a corner going left";
    EXPECT_FALSE(c.ink(16, 20)) << "the last point";
}

// A thin solid polyline sets its pen up once for all its segments; its pixels are those of
// its segments drawn one by one with lineTo, in every direction, with repeated points and
// across the surface's edges, in an uneven clip region.
TEST(ShapeRules, ThinSolidPolylineHasThePixelsOfItsSegmentsDrawnOneByOne) {
    constexpr int kW = 90, kH = 70;
    const QRegion clip =
        QRegion(QRect(4, 4, 60, 50)) + QRegion(QRect(40, 30, 45, 38), QRegion::Ellipse);
    std::srand(4022);
    for (int round = 0; round < 300; ++round) {
        QPoint points[7];
        const int count = 2 + std::rand() % 6;
        for (int i = 0; i < count; ++i)
            points[i] = i > 0 && std::rand() % 6 == 0
                            ? points[i - 1]
                            : QPoint(std::rand() % 110 - 10, std::rand() % 90 - 10);
        const ColorRef color = ColorRef(std::rand() & 0xFFFFFF);
        const bool clipped = round % 3 == 1;
        PixelCanvas whole(kW, kH), one_by_one(kW, kH);
        for (PixelCanvas *c : {&whole, &one_by_one}) {
            c->dc.selectPen(make_pen(PS_SOLID, round % 2, color));
            c->dc.setRop2(round % 5 == 4 ? R2_NOTXORPEN : R2_COPYPEN);
            if (clipped) c->dc.selectClipRegion(&clip);
        }
        whole.dc.polyline(points, count);
        one_by_one.dc.moveTo(points[0].x(), points[0].y());
        for (int i = 1; i < count; ++i)
            one_by_one.dc.lineTo(points[i].x(), points[i].y());
        ASSERT_EQ(whole.image(), one_by_one.image()) << "round " << round;
    }
}

TEST(ShapeRules, DotPatternRunsOnAroundCornersAndGapsTakeBackgroundWhenOpaque) {
    PixelCanvas c(24, 12);
    c.dc.selectPen(make_pen(PS_DOT, 1, 0));
    c.dc.setBkMode(TRANSPARENT);
    const QPoint corner[] = {{0, 1}, {10, 1}, {10, 8}};
    c.dc.polyline(corner, 3);
    c.save("dotted_corner");
    EXPECT_EQ(c.picture(0, 1, 12, 2), "###...###...\n");
    // The pattern continues down from the corner: positions 9 to 11 are off, 12 to 14 on.
    EXPECT_FALSE(c.ink(10, 1));
    EXPECT_FALSE(c.ink(10, 2));
    EXPECT_TRUE(c.ink(10, 3));
    EXPECT_TRUE(c.ink(10, 5));
    EXPECT_FALSE(c.ink(10, 6));

    PixelCanvas o(24, 4);
    o.dc.selectPen(make_pen(PS_DOT, 1, 0));
    o.dc.setBkColor(make_color(255, 0, 0));
    o.dc.moveTo(0, 1);
    o.dc.lineTo(12, 1);
    for (int x = 0; x < 12; ++x)
        EXPECT_EQ(o.at(x, 1), (x / 3) % 2 ? kRed : 0xFF000000u) << x;
    EXPECT_FALSE(o.ink(12, 1));
}

TEST(ShapeRules, DashStylesHaveTheirOwnRhythm) {
    struct Case {
        int style;
        const char *row;
    } cases[] = {
        {PS_DASH, "##################......##########"},
        {PS_DASHDOT, "#########......###......#########."},
        {PS_DASHDOTDOT, "#########...###...###...#########."},
    };
    for (const Case &k : cases) {
        PixelCanvas c(40, 3);
        c.dc.selectPen(make_pen(k.style, 1, 0));
        c.dc.setBkMode(TRANSPARENT);
        c.dc.moveTo(0, 1);
        c.dc.lineTo(34, 1);
        EXPECT_EQ(c.picture(0, 1, 34, 2), std::string(k.row).substr(0, 34) + "\n") << k.style;
    }
}

// Two pixels wide, a simple styled pen is solid; a geometric one keeps its rhythm, every dash
// and gap as long again as the pen is wide, with its gaps in the background colour when opaque.
TEST(ShapeRules, WideGeometricPensKeepTheirDashesScaledByTheirWidth) {
    struct Case {
        bool geometric;
        int style;
        const char *row;
    } cases[] = {
        {false, PS_DOT, "##############################"},
        {true, PS_DOT, "######......######......######"},
        {true, PS_DASH, "####################################............####"},
        {true, PS_DASHDOT, "##################............######............######"},
    };
    for (const Case &k : cases) {
        const int length = int(std::string(k.row).size());
        PixelCanvas c(length + 4, 6);
        c.dc.selectPen(k.geometric ? make_ext_pen(PS_GEOMETRIC | k.style | PS_ENDCAP_FLAT, 2, 0)
                                   : make_pen(k.style, 2, 0));
        c.dc.setBkMode(TRANSPARENT);
        c.dc.moveTo(0, 2);
        c.dc.lineTo(length, 2);
        c.save(k.geometric ? "geometric_dashes" : "wide_simple_dots");
        const std::string row = std::string(k.row) + "\n";
        EXPECT_EQ(c.picture(0, 1, length, 2), row) << k.style << k.geometric;
        EXPECT_EQ(c.picture(0, 2, length, 3), row) << k.style << k.geometric;
    }
    PixelCanvas o(12, 6);
    o.dc.selectPen(make_ext_pen(PS_GEOMETRIC | PS_DOT | PS_ENDCAP_FLAT, 2, 0));
    o.dc.setBkColor(make_color(255, 0, 0));
    o.dc.moveTo(0, 2);
    o.dc.lineTo(12, 2);
    for (int x = 0; x < 12; ++x)
        EXPECT_EQ(o.at(x, 2), (x / 6) % 2 ? kRed : 0xFF000000u) << x;
}

TEST(ShapeRules, GeometricCapsMakeDotsOfStrokesWithoutLength) {
    struct Case {
        int cap;
        bool corner_inked; // the corner pixel of the pen's square around the point
        bool centre_inked;
    } cases[] = {
        {PS_ENDCAP_ROUND, false, true},
        {PS_ENDCAP_SQUARE, true, true},
        {PS_ENDCAP_FLAT, false, false},
    };
    for (const Case &k : cases) {
        PixelCanvas c(20, 20);
        c.dc.selectPen(make_ext_pen(PS_GEOMETRIC | PS_SOLID | k.cap, 7, 0));
        c.dc.moveTo(10, 10);
        c.dc.lineTo(10, 10);
        EXPECT_EQ(c.ink(10, 10), k.centre_inked) << k.cap;
        EXPECT_EQ(c.ink(7, 7), k.corner_inked) << k.cap;
        if (k.centre_inked) {
            EXPECT_EQ(inked_bounds(c), QRect(7, 7, 7, 7)) << k.cap << "\n"
                                                          << c.picture(4, 4, 17, 17);
        }
    }
    // Width 0 draws one pixel.
    PixelCanvas c(20, 20);
    c.dc.selectPen(make_ext_pen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_ROUND, 0, 0));
    c.dc.moveTo(10, 10);
    c.dc.lineTo(10, 10);
    EXPECT_EQ(inked_bounds(c), QRect(10, 10, 1, 1));
}

TEST(ShapeRules, SquareCapsExtendAStrokeByHalfTheWidth) {
    PixelCanvas c(30, 20);
    c.dc.selectPen(make_ext_pen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_SQUARE, 4, 0));
    c.dc.moveTo(10, 10);
    c.dc.lineTo(20, 10);
    c.save("square_cap");
    EXPECT_EQ(inked_bounds(c), QRect(QPoint(8, 8), QPoint(21, 11)));
}

TEST(ShapeRules, ArcRunsCounterClockwiseFromStartRayToEndRay) {
    // Centre (0, 0) moved to (10, 10) of the image through the viewport origin.
    PixelCanvas arc(21, 21);
    arc.dc.setViewportOrg(QPoint(10, 10));
    arc.dc.selectPen(make_pen(PS_SOLID, 1, 0));
    arc.dc.arc(EdgeRect{-5, -5, 5, 5}, QPoint(3, 4), QPoint(-3, 4));
    arc.save("arc");
    EXPECT_TRUE(arc.ink(10, 5)) << arc.picture(0, 0, 21, 21); // top
    EXPECT_TRUE(arc.ink(5, 10) || arc.ink(6, 10));            // left
    EXPECT_TRUE(arc.ink(14, 10) || arc.ink(15, 10));          // right
    for (int x = 8; x <= 12; ++x)
        EXPECT_FALSE(arc.ink(x, 14) || arc.ink(x, 15)) << x; // bottom between the rays

    PixelCanvas pie(21, 21);
    pie.dc.setViewportOrg(QPoint(10, 10));
    pie.dc.selectPen(null_pen());
    pie.dc.selectBrush(solid_brush(0));
    pie.dc.pie(EdgeRect{-5, -5, 5, 5}, QPoint(3, 4), QPoint(-3, 4));
    pie.save("pie");
    EXPECT_TRUE(pie.ink(10, 7)) << pie.picture(0, 0, 21, 21);
    EXPECT_TRUE(pie.ink(7, 10));
    EXPECT_TRUE(pie.ink(12, 10));
    EXPECT_FALSE(pie.ink(10, 13));
    EXPECT_FALSE(pie.ink(10, 14));
}

TEST(ShapeRules, ArcEndsOnTheRaysOfAWideEllipse) {
    // The rays at 45 degrees meet a 40 x 10 ellipse near its ends, not at its parameter 45.
    PixelCanvas c(60, 30);
    c.dc.selectPen(make_pen(PS_SOLID, 1, 0));
    c.dc.arc(EdgeRect{10, 10, 50, 20}, QPoint(40, 5), QPoint(20, 5));
    c.save("wide_arc");
    // The ray from (30, 15) through (40, 5) meets the ellipse at about (34.5, 10.5): the
    // arc from there over the top does not reach the ellipse's right end.
    EXPECT_TRUE(c.ink(30, 10)) << c.picture(0, 5, 60, 25);
    EXPECT_FALSE(c.ink(48, 15) || c.ink(49, 15));
    EXPECT_FALSE(c.ink(40, 11) || c.ink(40, 12));
}

TEST(ShapeRules, ArcWithRadiusBeyondSquaresOf32Bits) {
    // A circle of radius 50,000 around (50,000, 10): only its leftmost part crosses the image.
    PixelCanvas c(20, 20);
    c.dc.selectPen(make_pen(PS_SOLID, 1, 0));
    EXPECT_EQ(radial_distance(QPoint(50000, 10), QPoint(0, 10)), 50000);
    EXPECT_EQ(radial_distance(QPoint(0, 0), QPoint(60000, 80000)), 100000);
    c.dc.arc(EdgeRect{0, -49990, 100000, 50010}, QPoint(0, 9), QPoint(0, 11));
    EXPECT_TRUE(c.ink(0, 10) || c.ink(1, 10)) << c.picture(0, 0, 20, 20);
    EXPECT_FALSE(c.ink(10, 10));
}

TEST(ShapeRules, PolygonFillModesDiffer) {
    // A pentagram: its centre is outside with alternate filling and inside with winding.
    const QPoint star[] = {{20, 2}, {31, 36}, {2, 14}, {38, 14}, {9, 36}};
    for (int mode : {ALTERNATE, WINDING}) {
        PixelCanvas c(40, 40);
        c.dc.selectPen(null_pen());
        c.dc.selectBrush(solid_brush(0));
        c.dc.setPolyFillMode(mode);
        c.dc.polygon(star, 5);
        EXPECT_EQ(c.ink(20, 20), mode == WINDING) << mode;
        EXPECT_TRUE(c.ink(20, 8)) << mode;
    }
}

TEST(ShapeRules, RoundRectKeepsItsCornersOpen) {
    PixelCanvas c(40, 40);
    c.dc.selectPen(make_pen(PS_SOLID, 1, 0));
    c.dc.selectBrush(solid_brush(0));
    c.dc.roundRect(5, 5, 35, 35, 12, 12);
    c.save("roundrect");
    EXPECT_FALSE(c.ink(5, 5));
    EXPECT_FALSE(c.ink(34, 34));
    EXPECT_TRUE(c.ink(20, 5));
    EXPECT_TRUE(c.ink(34, 20));
    EXPECT_FALSE(c.ink(35, 20));
    EXPECT_EQ(inked_bounds(c), QRect(QPoint(5, 5), QPoint(34, 34)));
}

} // namespace
