// Which object lies under a point: each primitive's tolerance and the canvas-wide rules.
#include "shape_objects.h"

#include "canvas/canvas_hits.h"
#include "canvas/editing/hit_tests.h"
#include "canvas/editing/image_handle_seams.h"
#include "canvas/editing/object_handles.h"
#include "canvas/editing/selection.h"
#include "canvas/editing_seams.h"
#include "canvas/graphic_types.h"
#include "testing/hook_swap.h"

namespace {

// Fixture for hit tests on a bare canvas window. Objects appended later lie above earlier ones,
// which the tests of overlapping objects rely on.
class HitTests : public CanvasTest {
protected:
    // The result is -1 for a miss and otherwise a measure that may be 0, as for a point exactly on
    // a line. Compare it with -1 and never use it as a truth value.
    int hit(GpkObject *o, int x, int y, bool tolerant = false) {
        return HitTestObject(&window, o, x, y, tolerant);
    }
};

// The box runs from (100, 100) to (200, 160). The near edges reach 2 units outward, or 5 when
// tolerant, while the bottom edge reaches only 1, so 161 hits and 162 misses.
TEST_F(HitTests, AnOutlinedBoxIsHitOnItsEdgesOnly) {
    GpkObject *box = append_shape(&window, G_BOX, {100, 100, 200, 160});
    struct Case {
        int x, y;
        bool tolerant, hits;
    } cases[] = {{98, 130, false, true},   {97, 130, false, false}, {150, 98, false, true},
                 {150, 97, false, false},  {95, 130, true, true},   {94, 130, true, false},
                 {150, 130, false, false}, {150, 130, true, false}, {150, 161, false, true},
                 {150, 162, false, false}, {100, 100, false, true}};
    for (const Case &c : cases)
        EXPECT_EQ(hit(box, c.x, c.y, c.tolerant) != -1, c.hits)
            << c.x << ", " << c.y << (c.tolerant ? " tolerant" : "");
    // A wide line widens the strips inward only.
    box->line_width = 10;
    // With width 10 the left strip still covers 109, nine units inside the edge, but no longer
    // 111.
    EXPECT_NE(hit(box, 109, 130), -1);
    EXPECT_EQ(hit(box, 111, 130), -1);
}

// Both shapes are 100 across, so their radius is 50. A ring is hit near its outline only, a disc
// anywhere within it.
TEST_F(HitTests, CirclesAreRingsUnlessFilled) {
    GpkObject *ring = append_shape(&window, G_CIRCLE, {0, 0, 100, 100});
    GpkObject *disc = append_shape(&window, G_CIRCLEFILL, {200, 0, 300, 100});
    EXPECT_EQ(hit(ring, 50, 50), -1);
    EXPECT_NE(hit(ring, 50, 1), -1);
    EXPECT_NE(hit(ring, 1, 50), -1);
    // 30 units from the centre, well inside the outline, where a ring is empty.
    EXPECT_EQ(hit(ring, 50, 20), -1);
    // Outside the ellipse at the box's corner.
    EXPECT_EQ(hit(ring, 2, 2), -1);
    EXPECT_NE(hit(disc, 250, 50), -1);
    // Within the bounding box but about 68 units from the centre, so a test of the rectangle alone
    // would wrongly report a hit.
    EXPECT_EQ(hit(disc, 202, 2), -1);
    EXPECT_EQ(hit(disc, 320, 50), -1);
}

// The measure is twice the area of the triangle formed by the point and the line's ends, with 1000
// as the largest hit. The distance allowed therefore shrinks as the line gets longer.
TEST_F(HitTests, LinesAreHitByTheAreaOfTheirTriangle) {
    GpkObject *line = append_shape(&window, G_LINE, {0, 0, 100, 100});
    // 100 x 60 - 100 x 50 = 1000, just within the limit; one unit further down gives 1100.
    EXPECT_EQ(hit(line, 50, 60), 1000);
    EXPECT_EQ(hit(line, 50, 61), -1);
    EXPECT_EQ(hit(line, 50, 50), 0);
    // The area is 0 on the extended line, so a separate check of the line's bounds has to reject
    // points past its end.
    EXPECT_EQ(hit(line, 101, 101), -1);
    GpkObject *flat = append_shape(&window, G_LINE, {0, 200, 100, 200});
    // The area is only 100, but a level line has bounds of no height, so without tolerance one
    // unit off is already outside.
    EXPECT_EQ(hit(flat, 50, 201), -1);
    EXPECT_NE(hit(flat, 50, 205, true), -1);
    EXPECT_EQ(hit(flat, 50, 211, true), -1);
    GpkObject *long_flat = append_shape(&window, G_LINE, {0, 300, 1000, 300});
    // At length 1000 one unit off measures exactly 1000 and hits, while two units give 2000 and
    // miss, even when tolerant.
    EXPECT_NE(hit(long_flat, 500, 301, true), -1);
    EXPECT_EQ(hit(long_flat, 500, 302, true), -1);
}

TEST_F(HitTests, TheSegmentMeasureDoesNotOverflowOnFarPoints) {
    // Twice the area is exactly 2^32 here: 32-bit products wrap to 0, a hit.
    EXPECT_EQ(PointNearSegment(65536, 0, 0, 0, 65536, 65536, false), -1);
    // The first and last points coincide, so the area is 0. Each coordinate fits in 32 bits but
    // their products, up to 4 x 10^18, need 64.
    EXPECT_EQ(
        PointNearSegment(2000000000, 2000000000, 2000000000, 0, 2000000000, 2000000000, false), 0);
}

TEST_F(HitTests, PolygonsPolylinesAndPlainRectangles) {
    GpkObject *triangle = append_shape(&window, G_POLYFILL, {0, 0, 100, 0, 0, 100});
    EXPECT_NE(hit(triangle, 20, 20), -1);
    // Inside the triangle's bounding box but beyond its slanted side, where x + y = 100.
    EXPECT_EQ(hit(triangle, 80, 80), -1);
    GpkObject *path = append_shape(&window, G_POLYLINE, {0, 200, 100, 200, 100, 300});
    EXPECT_NE(hit(path, 100, 250), -1);
    // This point lies on the straight line from the path's last point back to its first, so the
    // miss shows that a polyline isn't closed.
    EXPECT_EQ(hit(path, 50, 250), -1);
    GpkObject *area = append_shape(&window, G_HOTAREA, {300, 300, 400, 350});
    EXPECT_NE(hit(area, 300, 300), -1);
    EXPECT_NE(hit(area, 400, 320), -1) << "the rectangle holds its second corner";
    EXPECT_EQ(hit(area, 401, 320), -1);
    // Tolerance adds 5 units beyond the edge at 400; 406 is already too far.
    EXPECT_NE(hit(area, 405, 320, true), -1);
    EXPECT_EQ(hit(area, 406, 320, true), -1);
    GpkObject *no_points = append(G_BOX, 0, 0, 50, 50);
    no_points->count = 0;
    // The point is on the left edge of the object's rectangle, but a box takes its shape from its
    // points and with a count of 0 there is nothing to hit.
    EXPECT_EQ(hit(no_points, 0, 25), -1);
}

// At 200 percent the pointer position is halved: (30, 30) becomes (15, 15), inside the box, and
// (15, 15) falls short of 10. Without the scaling both results would be reversed.
TEST_F(HitTests, TheZoomScalesThePointToPageUnits) {
    window.zoomX = window.zoomY = 200;
    GpkObject *box = append_shape(&window, G_BOXFILL, {10, 10, 20, 20});
    EXPECT_NE(hit(box, 30, 30), -1);
    EXPECT_EQ(hit(box, 15, 15), -1);
}

// The three boxes are nested, so at (50, 50) all of them qualify and only selection and z-order
// decide.
TEST_F(HitTests, ASelectedObjectWinsOverALowerOneAndAnUpperOneOverBoth) {
    GpkObject *low = append_shape(&window, G_BOXFILL, {0, 0, 100, 100});
    GpkObject *middle = append_shape(&window, G_BOXFILL, {20, 20, 80, 80});
    EXPECT_EQ(FindObjectAt(&window, 50, 50, MASK_TRACKABLE, false), middle);
    AddToSelection(&window, low, 0);
    // The selected one is the candidate; the walk goes on above it.
    EXPECT_EQ(FindObjectAt(&window, 50, 50, MASK_TRACKABLE, false), middle);
    AddToSelection(&window, middle, 0);
    EXPECT_EQ(FindObjectAt(&window, 50, 50, MASK_TRACKABLE, false), middle);
    GpkObject *upper = append_shape(&window, G_BOXFILL, {40, 40, 60, 60});
    // The upper box isn't selected, yet it wins because it lies above the selected one.
    EXPECT_EQ(FindObjectAt(&window, 50, 50, MASK_TRACKABLE, false), upper);
    EXPECT_EQ(FindObjectAt(&window, 10, 10, MASK_TRACKABLE, false), low);
}

// Stacks equal boxes at one place, so the result depends only on lock, selection, visibility and
// tracking.
TEST_F(HitTests, LockedObjectsAreNeverFoundFakeLockedOnlyAboveASelectedOne) {
    GpkObject *low = append_shape(&window, G_BOXFILL, {0, 0, 100, 100});
    GpkObject *locked = append_shape(&window, G_BOXFILL, {0, 0, 100, 100});
    locked->lock = LOCK_LOCKED;
    EXPECT_EQ(FindObjectAt(&window, 50, 50, MASK_TRACKABLE, false), low);
    // The locked box is forced into the selection to show that its lock outweighs the preference
    // for selected objects.
    AddToSelection(&window, locked, SELECT_FORCED_ALONE);
    EXPECT_EQ(FindObjectAt(&window, 50, 50, MASK_TRACKABLE, false), low);
    EXPECT_EQ(FindTrackableObjectAt(&window, 50, 50, MASK_TRACKABLE, locked), low);
    GpkObject *fake = append_shape(&window, G_BOXFILL, {0, 0, 100, 100});
    fake->lock = LOCK_FAKE;
    ClearSelection(&window);
    EXPECT_EQ(FindObjectAt(&window, 50, 50, MASK_TRACKABLE, false), low);
    // Nothing changes except that a box below the fake-locked one is now selected, and this alone
    // makes the fake-locked one eligible.
    AddToSelection(&window, low, 0);
    EXPECT_EQ(FindObjectAt(&window, 50, 50, MASK_TRACKABLE, false), fake);
    // Now the former locked box is the one to find: the box below it is hidden and the one above
    // it has tracking off.
    locked->lock = LOCK_NONE;
    low->hidden = 1;
    fake->track = 0;
    EXPECT_EQ(FindObjectAt(&window, 50, 50, MASK_TRACKABLE, true), locked);
}

// An image whose right half is transparent, through the image layer's entries.
struct FakeImageLayer {
    // Returns 1 and reports transparency separately through the pointer. With an image from 0 to
    // 100, x 20 is opaque and x 70 transparent.
    static int visible(CPR_WIN *, GpkObject *o, int x, int, int *transparent) {
        *transparent = x >= o->dev_x + o->dev_w / 2;
        return 1;
    }
    static int point_in(CPR_WIN *, GpkObject *o, int x, int y) {
        return x >= o->x && x < o->x + o->w && y >= o->y && y < o->y + o->h;
    }
};

TEST_F(HitTests, ClicksOnTransparentPixelsOfAnImageReachTheBoxBelow) {
    // The hook table is shared, so the two entries replaced below must not outlast this test.
    const HookSwap<ImageHandleHooks> saved(ImageHandles());
    ImageHandles().visiblePixelAt = FakeImageLayer::visible;
    ImageHandles().pointInImage = FakeImageLayer::point_in;
    GpkObject *box = append_shape(&window, G_BOXFILL, {0, 0, 100, 100});
    GpkObject *image = append_shape(&window, G_IMAGE, {0, 0, 100, 100});
    alignas(8) static char picture_stand_in[8];
    image->image = reinterpret_cast<CPV2_Image *>(picture_stand_in); // only tested for null
    EXPECT_EQ(FindObjectAt(&window, 20, 50, MASK_TRACKABLE, false), image);
    // The image is on top and contains the point, but the pixel there is transparent, so the
    // search goes on to the box.
    EXPECT_EQ(FindObjectAt(&window, 70, 50, MASK_TRACKABLE, false), box);
    // With detection off the image takes clicks on its whole rectangle, whatever the pixel shows.
    image->detect_transparency = 0;
    EXPECT_EQ(FindObjectAt(&window, 70, 50, MASK_TRACKABLE, false), image);
    // The pointer leads to a local static array, so it is cleared before the objects are torn
    // down.
    image->image = nullptr;
}

// Both lines have the same points, so only the subtype can explain why one is found and the other
// isn't.
TEST_F(HitTests, LinkLinesAreFoundOnlyAmongListFieldLinks) {
    GpkObject *plain = append_shape(&window, G_POLYLINE, {0, 50, 100, 50});
    EXPECT_EQ(FindLinkLineAt(&window, 50, 50), nullptr);
    GpkObject *link = append_shape(&window, G_POLYLINE, {0, 50, 100, 50});
    link->subtype = SUBTYPE_LINK_LINE;
    EXPECT_EQ(FindLinkLineAt(&window, 50, 50), link);
    EXPECT_EQ(FindLinkLineAt(&window, 50, 60), nullptr);
    // The general search has no such restriction on subtype and returns the link line because it
    // lies on top.
    EXPECT_EQ(FindObjectAt(&window, 50, 50, MASK_TRACKABLE, false), link);
    (void)plain;
}

} // namespace
