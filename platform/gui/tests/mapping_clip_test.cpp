// The logical-to-device mapping and the clipping regions.
#include "pixel_canvas.h"

#include "platform/gui/regions.h"

#include <gtest/gtest.h>

namespace {

// A device point is (logical - window origin) * viewport extent / window extent + viewport origin,
// for each axis. The negative y extent turns that axis over.
TEST(Mapping, AnisotropicMappingAndItsInverse) {
    DrawContext dc;
    EXPECT_EQ(dc.lpToDp(QPoint(7, -3)), QPoint(7, -3));
    dc.setWindowOrg(QPoint(10, 20));
    dc.setViewportOrg(QPoint(100, 50));
    EXPECT_EQ(dc.lpToDp(QPoint(10, 20)), QPoint(100, 50));
    EXPECT_FALSE(dc.setWindowExt(QSize(2, 2))); // extents need the anisotropic mode
    EXPECT_EQ(dc.setMapMode(MM_ANISOTROPIC), MM_TEXT);
    EXPECT_TRUE(dc.setWindowExt(QSize(1000, 1000)));
    EXPECT_TRUE(dc.setViewportExt(QSize(500, -250)));
    // A zero extent could not be inverted. It is refused and the earlier (500, -250) stays, as the
    // cases below show.
    EXPECT_FALSE(dc.setViewportExt(QSize(0, 5)));
    // For (210, 420): x is 200 * 500 / 1000 + 100 = 200 and y is 400 * -250 / 1000 + 50 = -50. In
    // the last case 2'000'000'000 * 500 needs 64 bits before the division.
    struct Case {
        QPoint logical, device;
    } cases[] = {
        {{10, 20}, {100, 50}},
        {{210, 420}, {200, -50}},
        {{11, 21}, {101, 50}}, // half a device unit rounds away
        {{-1990, 2020}, {-900, -450}},
        {{2'000'000'010, 20}, {1'000'000'100, 50}}, // no 32-bit overflow
    };
    for (const Case &k : cases) {
        EXPECT_EQ(dc.lpToDp(k.logical), k.device) << k.logical.x();
    }
    // The way back: 100 * 1000 / 500 + 10 = 210 and -100 * 1000 / -250 + 20 = 420.
    EXPECT_EQ(dc.dpToLp(QPoint(200, -50)), QPoint(210, 420));
    EXPECT_EQ(dc.dpToLp(QPoint(100, 50)), QPoint(10, 20));
}

TEST(Mapping, ShapesAndPensScaleWithTheMapping) {
    PixelCanvas c(60, 60);
    c.dc.setMapMode(MM_ANISOTROPIC);
    c.dc.setWindowExt(QSize(100, 100));
    c.dc.setViewportExt(QSize(50, 50));
    c.dc.setWindowOrg(QPoint(-20, -20));
    c.dc.selectPen(make_pen(PS_INSIDEFRAME, 8, 0)); // 4 device pixels
    c.dc.selectBrush(hollow_brush());
    // With the origin at -20 and half scale the corners land on device (10, 10) and (40, 30). The
    // inside frame pen fills 10 to 13 from the left and top edges, so 14 is hollow, and the right
    // and bottom edges are exclusive.
    c.dc.rectangle(0, 0, 60, 40);
    EXPECT_TRUE(c.ink(10, 10));
    EXPECT_TRUE(c.ink(13, 13));
    EXPECT_FALSE(c.ink(14, 14));
    EXPECT_TRUE(c.ink(39, 29));
    EXPECT_FALSE(c.ink(40, 30));
}

// The outside points of the ellipse and the triangle lie within or near their bounding boxes: (1,
// 1) is more than 10 from the centre (10, 10), and (15, 15) is beyond the slanted side, where x +
// y is 20.
TEST(Clipping, RegionsOfEachShapeLimitDrawing) {
    const QPoint triangle[] = {{0, 0}, {20, 0}, {0, 20}};
    struct Case {
        QRegion region;
        QPoint inside, outside;
    } cases[] = {
        {rect_region(EdgeRect{5, 5, 10, 10}), {9, 9}, {10, 10}},
        {ellipse_region(EdgeRect{0, 0, 20, 20}), {10, 10}, {1, 1}},
        {polygon_region(triangle, 3, WINDING), {3, 3}, {15, 15}},
    };
    for (const Case &k : cases) {
        PixelCanvas c(24, 24);
        c.dc.selectClipRegion(&k.region);
        c.dc.fillRect(EdgeRect{0, 0, 24, 24}, solid_brush(0));
        EXPECT_TRUE(c.ink(k.inside.x(), k.inside.y()));
        EXPECT_FALSE(c.ink(k.outside.x(), k.outside.y()));
    }
}

TEST(Clipping, OffsetIntersectAndRemove) {
    PixelCanvas c(30, 30);
    EXPECT_FALSE(c.dc.offsetClipRegion(1, 1)); // nothing to move
    const QRegion box = rect_region(EdgeRect{0, 0, 10, 10});
    c.dc.selectClipRegion(&box);
    EXPECT_TRUE(c.dc.offsetClipRegion(10, 5));
    // The moved box covers x 10 to 19 and y 5 to 14; the cut at x 15 leaves 10 to 14. The points
    // below sit on both sides of these edges.
    c.dc.intersectClipRect(EdgeRect{0, 0, 15, 30});
    c.dc.fillRect(EdgeRect{0, 0, 30, 30}, solid_brush(0));
    EXPECT_FALSE(c.ink(5, 5));
    EXPECT_TRUE(c.ink(10, 5));
    EXPECT_TRUE(c.ink(14, 14));
    EXPECT_FALSE(c.ink(15, 14));
    EXPECT_FALSE(c.ink(12, 15));
    // A null region removes the clip, so the same fill now reaches (5, 5).
    c.dc.selectClipRegion(nullptr);
    c.dc.fillRect(EdgeRect{0, 0, 30, 30}, solid_brush(0));
    EXPECT_TRUE(c.ink(5, 5));

    // The offset is in logical units: at half scale, 20 of them move the clip 10 pixels.
    PixelCanvas half(30, 30);
    half.dc.setMapMode(MM_ANISOTROPIC);
    half.dc.setWindowExt(QSize(2, 2));
    half.dc.setViewportExt(QSize(1, 1));
    // The region itself is in device pixels: it stays 10 wide at half scale and ends at x 19 after
    // the move.
    half.dc.selectClipRegion(&box);
    EXPECT_TRUE(half.dc.offsetClipRegion(20, 0));
    half.dc.fillRect(EdgeRect{0, 0, 60, 60}, solid_brush(0));
    EXPECT_FALSE(half.ink(9, 5));
    EXPECT_TRUE(half.ink(10, 5));
    EXPECT_TRUE(half.ink(19, 9));
    EXPECT_FALSE(half.ink(20, 5));
}

TEST(Clipping, ACurvedRegionLimitsDrawingAfterClippingWasRemoved) {
    PixelCanvas c(24, 24);
    const QRegion corner = rect_region(EdgeRect{0, 0, 4, 4});
    c.dc.selectClipRegion(&corner);
    c.dc.fillRect(EdgeRect{0, 0, 24, 24}, solid_brush(0)); // the painter is running now
    c.dc.selectClipRegion(nullptr);
    const QRegion circle = ellipse_region(EdgeRect{4, 4, 24, 24});
    c.dc.selectClipRegion(&circle);
    c.dc.fillRect(EdgeRect{0, 0, 24, 24}, solid_brush(0));
    // Left from the first fill, which the corner clip let through.
    EXPECT_TRUE(c.ink(1, 1));
    EXPECT_TRUE(c.ink(14, 14));
    // Both outside points are in the circle's bounding square, 4 to 23, so a clip reduced to that
    // square would fail here.
    EXPECT_FALSE(c.ink(5, 5)) << "outside the circle";
    EXPECT_FALSE(c.ink(22, 6));
}

} // namespace
