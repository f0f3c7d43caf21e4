// Handles of selected objects: where they lie, what they hit, and how they are drawn.
#include "shape_objects.h"

#include "pixel_canvas.h"

#include "canvas/editing/hit_tests.h"
#include "canvas/editing/mouse_handler.h"
#include "canvas/editing/object_handles.h"
#include "canvas/editing/selection.h"
#include "canvas/graphic_types.h"
#include "canvas/handle_markers.h"

#include <QImage>
#include <QWidget>

#include <cstdlib>

namespace {

using ObjectHandles = CanvasTest;

// A point on a handle is replaced by the handle's exact place, and a miss leaves it alone. (107,
// 107) is 7 off corner (100, 100) on both axes and is found; (108, 108) is 8 off and comes back as
// -1, unchanged.
TEST_F(ObjectHandles, ACornerIsFoundSevenPixelsAwayAndThePointMovesOntoIt) {
    GpkObject *box = append_shape(&window, G_BOX, {100, 100, 200, 160});
    QPoint p(107, 107);
    EXPECT_EQ(FindObjectHandle(&window, box, &p), 0);
    EXPECT_EQ(p, QPoint(100, 100));
    p = QPoint(108, 108);
    EXPECT_EQ(FindObjectHandle(&window, box, &p), -1);
    EXPECT_EQ(p, QPoint(108, 108));
    // Handles 0 and 1 are the two corners the box was given, 2 and 3 the other two, and 4 to 7 the
    // middles of the top, bottom, left and right sides. For example (152, 166) is 2 and 6 off the
    // bottom middle (150, 160), so it gives 5.
    struct Case {
        QPoint at;
        int handle;
        QPoint onto;
    } cases[] = {{{203, 163}, 1, {200, 160}}, {{98, 158}, 2, {100, 160}},
                 {{196, 104}, 3, {200, 100}}, {{150, 102}, 4, {150, 100}},
                 {{152, 166}, 5, {150, 160}}, {{95, 130}, 6, {100, 130}},
                 {{200, 127}, 7, {200, 130}}};
    for (const Case &c : cases) {
        QPoint at = c.at;
        EXPECT_EQ(FindObjectHandle(&window, box, &at), c.handle) << c.handle;
        EXPECT_EQ(at, c.onto) << c.handle;
    }
}

// The middle starts from the smaller coordinate: 0 + 21 / 2 = 10. Halving from the first corner of
// the reversed box would give 21 + (0 - 21) / 2 = 11, because C++ division cuts toward zero.
TEST_F(ObjectHandles, TheMiddlesLieAtTheSmallerSidePlusHalfTheDifferenceRoundedDown) {
    // Corners given either way round give the same middles.
    for (GpkObject *box : {append_shape(&window, G_BOX, {0, 0, 21, 100}),
                           append_shape(&window, G_BOX, {21, 100, 0, 0})}) {
        // At x 11 the point is 11 and 10 away from the two top corners, beyond the reach of seven,
        // so only the top middle can answer.
        QPoint p(11, 3);
        EXPECT_EQ(FindObjectHandle(&window, box, &p), 4);
        EXPECT_EQ(p, QPoint(10, 0));
        p = QPoint(3, 52);
        EXPECT_EQ(FindObjectHandle(&window, box, &p), 6);
        EXPECT_EQ(p, QPoint(0, 50));
    }
}

// A container answers with the number of the side whose edge is near, however far the point is
// from that side's middle: (30, 3) is 120 left of the middle and still gives 4. The point is not
// moved onto a handle.
TEST_F(ObjectHandles, AContainerIsGrippedAlongItsEdgesAndThePointStays) {
    GpkObject *container = append_shape(&window, G_FIELD, {0, 0, 300, 200});
    container->field_type = FIELD_TYPE_CONTAINER;
    QPoint p(150, 3);
    EXPECT_EQ(FindObjectHandle(&window, container, &p), 4);
    EXPECT_EQ(p, QPoint(150, 3));
    p = QPoint(30, 3);
    EXPECT_EQ(FindObjectHandle(&window, container, &p), 4);
    p = QPoint(298, 120);
    EXPECT_EQ(FindObjectHandle(&window, container, &p), 7);
    p = QPoint(150, 100);
    EXPECT_EQ(FindObjectHandle(&window, container, &p), -1);
    // (50, 198) is 2 above the bottom edge at 200 and counts as a handle; (50, 190) is 10 above it
    // and is already body.
    EXPECT_EQ(HitTestObjectHandles(&window, container, 50, 198), HANDLE_HIT);
    EXPECT_EQ(HitTestObjectHandles(&window, container, 50, 190), HIT_BODY);
}

// For a point list the handle number is the index of the point, counted from zero, so the second
// point (50, 50) is handle 1.
TEST_F(ObjectHandles, PointListsAreGrippedByTheirPointsAndGroupsNotAtAll) {
    GpkObject *path = append_shape(&window, G_POLYLINE, {0, 0, 50, 50, 100, 0});
    QPoint p(53, 46);
    EXPECT_EQ(FindObjectHandle(&window, path, &p), 1);
    EXPECT_EQ(p, QPoint(50, 50));
    // (97, 4) is 3 and 4 off the last point and hits it. (95, 5) is 5 off on both axes and gives
    // the body, so the reach here is shorter than the seven pixels of a box.
    EXPECT_EQ(HitTestObjectHandles(&window, path, 97, 4), HANDLE_HIT);
    EXPECT_EQ(HitTestObjectHandles(&window, path, 95, 5), HIT_BODY);
    GpkGroup group;
    // The group record is passed as an object pointer, and the answer is -1, the same as for a
    // miss.
    p = QPoint(0, 0);
    EXPECT_EQ(FindObjectHandle(&window, reinterpret_cast<GpkObject *>(&group), &p), -1);
}

TEST_F(ObjectHandles, TheSelectionTestTellsBodyHandleAndBackground) {
    GpkObject *box = append_shape(&window, G_BOXFILL, {100, 100, 200, 160});
    int kind = 0;
    EXPECT_EQ(HitTestSelectionHandle(&window, QPoint(150, 130), &kind), box);
    EXPECT_EQ(kind, HIT_BODY);
    EXPECT_EQ(HitTestSelectionHandle(&window, QPoint(102, 102), &kind), box);
    EXPECT_EQ(kind, HANDLE_HIT);
    // A miss writes the kind too: it still held HANDLE_HIT from the call before, so callers need
    // not reset it between calls.
    EXPECT_EQ(HitTestSelectionHandle(&window, QPoint(400, 400), &kind), nullptr);
    EXPECT_EQ(kind, HIT_BACKGROUND);
}

// (2, 2) lies about 68 from the centre (50, 50), well outside the radius of 50, so the ring itself
// cannot be hit there. The last argument decides whether the corner handle at (0, 0) counts.
TEST_F(ObjectHandles, ASelectedCircleIsHitOnItsCornerHandles) {
    GpkObject *ring = append_shape(&window, G_CIRCLE, {0, 0, 100, 100});
    EXPECT_EQ(HitTestObject(&window, ring, 2, 2, false), -1);
    EXPECT_NE(HitTestObject(&window, ring, 2, 2, true), -1);
}

// Handles are drawn on a view's context, never while printing: the bitmap is lent to a view.
class HandleDrawing : public PixelCanvasTest {
protected:
    // The context was lent with no view. It is handed back under that null view and lent again
    // under the new one, so that each return names the view of its loan.
    HandleDrawing() {
        window.ReturnOutsideDC(nullptr);
        window.view = window.activeView = &view;
        window.UseOutsideDC(dc.get(), &view);
    }
    // Undoes the constructor, leaving the loan with no view again for the base class. The view is
    // destroyed after this body and before the base destructor, so the window must stop pointing
    // at it here.
    ~HandleDrawing() override {
        window.ReturnOutsideDC(&view);
        window.view = window.activeView = nullptr;
        window.UseOutsideDC(dc.get(), nullptr);
    }
    QWidget view;
    static constexpr ColorRef BLACK = 0;
    // Flushing first brings pending drawing into the image, and the copy keeps later drawing from
    // changing a picture already taken.
    QImage picture() {
        dc->flush();
        return bitmap->image().copy();
    }
};

TEST_F(HandleDrawing, ABoxShowsEightMarkersAndAnotherSideNone) {
    GpkObject *box = append_shape(&window, G_BOX, {20, 20, 100, 70});
    DrawObjectHandles(&window, box);
    save("box_handles");
    // The markers' black frames: 11 wide at the corners, 9 at the middles.
    for (QPoint p : {QPoint(20, 20), QPoint(100, 70), QPoint(100, 20), QPoint(20, 70)})
        EXPECT_EQ(at(p.x() - 5, p.y()), BLACK) << p.x() << ", " << p.y();
    for (QPoint p : {QPoint(60, 20), QPoint(60, 70), QPoint(20, 45), QPoint(100, 45)})
        EXPECT_EQ(at(p.x() - 4, p.y()), BLACK) << p.x() << ", " << p.y();
    EXPECT_EQ(at(60, 45), WHITE);
    // Only the handles are drawn, not the box: (40, 20) lies on its top edge between two markers
    // and stays white.
    EXPECT_EQ(at(40, 20), WHITE);
    // Corner markers reach 5 pixels to either side, so the ink runs from 20 - 5 = 15 to 100 + 5 =
    // 105 across and from 15 to 75 down, both ends included.
    EXPECT_EQ(inked(), QRect(QPoint(15, 15), QPoint(105, 75)));
    dc->fillRect({0, 0, 120, 90}, solid_brush(WHITE));
    box->side = SIDE_PANEL;
    DrawObjectHandles(&window, box);
    // The side is put back before the state changes, so the second call can be stopped only by the
    // removed state.
    box->side = SIDE_MAIN;
    box->state = OBJECT_REMOVED;
    DrawObjectHandles(&window, box);
    EXPECT_TRUE(inked().isEmpty());
}

TEST_F(HandleDrawing, AHandleMarkerCoversNinePixelsFromFourBeforeItsCentre) {
    DrawHandleMarker(dc.get(), QPoint(10, 10), false);
    EXPECT_EQ(inked(), QRect(QPoint(6, 6), QPoint(14, 14))); // the destination (6, 6, 15, 15)
    dc->fillRect({0, 0, 120, 90}, solid_brush(WHITE));
    DrawRotationMarker(dc.get(), QPoint(30, 30));
    // The rotation marker is only bounded, not measured: it must stay within 7 pixels before its
    // centre and 6 after.
    EXPECT_TRUE(QRect(QPoint(23, 23), QPoint(36, 36)).contains(inked()));
}

TEST_F(HandleDrawing, TheRubberBandDrawnTwiceLeavesTheCanvasAsItWas) {
    append_shape(&window, G_BOXFILL, {30, 30, 40, 40});
    // The left part turns red, so the band crosses two colours and both have to come back after
    // the second drawing.
    dc->fillRect({0, 0, 60, 90}, solid_brush(RGB(200, 30, 30)));
    const QImage before = picture();
    GpkObject band;
    std::int32_t points[] = {10, 10, 80, 60};
    band.type = 0;
    band.count = 2;
    band.dev_points = points;
    band.points = points;
    band.dev_x = 10, band.dev_y = 10, band.dev_w = 70, band.dev_h = 50;
    window.gpkList->area = nullptr;
    DrawObjectHandles(&window, &band);
    save("rubber_band");
    // The frame's checkerboard: neighbours along the top edge differ.
    EXPECT_NE(at(61, 10), at(62, 10));
    // The probes keep clear of the markers, and each pair lies on one background colour, so a
    // difference can come only from the frame.
    EXPECT_NE(at(10, 25), at(10, 26));
    DrawObjectHandles(&window, &band);
    // The frame is gone again; only the band's handle markers stay where they were drawn.
    const QImage after = picture();
    for (int x = 0; x < 120; ++x)
        for (int y = 0; y < 90; ++y) {
            // Marker columns are 10, 10 + 70 / 2 = 45 and 80, rows 10, 10 + 50 / 2 = 35 and 60. A
            // marker is up to 11 wide, hence the 5 to either side.
            const bool on_marker =
                (std::abs(x - 10) <= 5 || std::abs(x - 45) <= 5 || std::abs(x - 80) <= 5) &&
                (std::abs(y - 10) <= 5 || std::abs(y - 35) <= 5 || std::abs(y - 60) <= 5);
            if (!on_marker) {
                ASSERT_EQ(after.pixel(x, y), before.pixel(x, y)) << x << ", " << y;
            }
        }
    // The coordinates are a local array declared after the band, so it ends first. The band must
    // drop its pointers before it is destroyed.
    band.count = 0;
    band.dev_points = band.points = nullptr;
}

// While the drag operation is a move, drawing the band also selects. The second box spans (70, 50)
// to (100, 80) and only overlaps the band, which ends at (80, 60), so it is left out.
TEST_F(HandleDrawing, UnderAMoveTheBandSelectsWhatLiesWhollyInside) {
    GpkObject *inside = append_shape(&window, G_BOXFILL, {20, 20, 30, 30});
    append_shape(&window, G_BOXFILL, {70, 50, 100, 80});
    GpkObject *also = append_shape(&window, G_LINE, {40, 40, 50, 45});
    GpkObject band;
    std::int32_t points[] = {10, 10, 80, 60};
    band.type = 0;
    band.count = 2;
    band.dev_points = band.points = points;
    band.dev_x = 10, band.dev_y = 10, band.dev_w = 70, band.dev_h = 50;
    window.editState[EDIT_DRAG_OPERATION] = CANVAS_TOOL_MOVE;
    DrawObjectHandles(&window, &band);
    EXPECT_EQ(IsObjectSelected(&window, inside), 1);
    EXPECT_EQ(IsObjectSelected(&window, also), 1);
    // The object appended later stands at the head of the selection and links to the earlier one.
    // The null after that shows that the overlapping box did not get in.
    EXPECT_EQ(window.gpkList->selection, also);
    EXPECT_EQ(window.gpkList->selection->sel_next, inside);
    EXPECT_EQ(inside->sel_next, nullptr);
    band.dev_points = band.points = nullptr;
    band.count = 0;
}

// Diamonds reach 6 pixels from their centres: 20 - 6 = 14 and 80 + 6 = 86. (20, 27) is 7 below a
// centre and stays white, while (50, 60) is the middle of the bottom side.
TEST_F(HandleDrawing, GroupDiamondsAndFakeLockMarkersAreDrawn) {
    DrawGroupRectHandles(dc.get(), QPoint(20, 20), QPoint(80, 60));
    save("group_handles");
    EXPECT_EQ(at(20, 20), RGB(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(at(50, 60), RGB(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(at(20, 27), WHITE);
    EXPECT_EQ(inked(), QRect(QPoint(14, 14), QPoint(86, 66)));
    dc->fillRect({0, 0, 120, 90}, solid_brush(WHITE));
    GpkObject *box = append_shape(&window, G_BOX, {20, 20, 80, 60});
    box->lock = LOCK_FAKE;
    DrawObjectHandles(&window, box);
    save("fake_lock_handles");
    EXPECT_EQ(at(20, 20), BLACK) << "the start marker is a black disc";
    // The top middle is (20 + 80) / 2 = 50, so x 46 is the frame 4 to its left, and the marker's
    // inside is white.
    EXPECT_EQ(at(46, 20), BLACK) << "the vertex marker's frame";
    EXPECT_EQ(at(50, 20), WHITE);
}

} // namespace
