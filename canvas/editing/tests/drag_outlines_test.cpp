// The outlines of resized and moved objects, read back from the pixels they invert.
#include "shape_objects.h"

#include "pixel_canvas.h"

#include "canvas/editing/auto_scroll.h"
#include "canvas/editing/drag_outlines.h"
#include "canvas/editing/mouse_handler.h"
#include "canvas/editing/object_handles.h"
#include "canvas/editing/select_tool.h"
#include "canvas/editing/selection.h"
#include "canvas/editing_seams.h"
#include "canvas/graphic_types.h"
#include "records/field_type_codes.h"

namespace {

using DragOutlines = PixelCanvasTest;

TEST_F(DragOutlines, AHandleMovesOnlyItsSidesOfTheRectangle) {
    GpkObject *box = append_shape(&window, G_BOX, {20, 20, 60, 50});
    // Handle 2 is the bottom left corner. Moved by (-10, 5) it takes the left side from 20 to 10
    // and the bottom from 50 to 55, while the top and right stay.
    DrawResizeOutline(&window, box, 2, -10, 5, false, 1.0, 1.0);
    save("resize_outline");
    EXPECT_EQ(inked(), QRect(QPoint(10, 20), QPoint(60, 55)));
    // Drawn again, the outline is gone.
    DrawResizeOutline(&window, box, 2, -10, 5, false, 1.0, 1.0);
    EXPECT_TRUE(inked().isEmpty());
    // All move by (5, 5), so a side that follows its handle shifts by 5. Handles 0, 1 and 3 are
    // corners and move two sides; handle 4 moves the top and handle 7 the right side, each
    // ignoring the other part of the offset.
    struct Case {
        int handle;
        QRect expected;
    } cases[] = {{0, QRect(QPoint(25, 25), QPoint(60, 50))},
                 {1, QRect(QPoint(20, 20), QPoint(65, 55))},
                 {3, QRect(QPoint(20, 25), QPoint(65, 50))},
                 {4, QRect(QPoint(20, 25), QPoint(60, 50))},
                 {7, QRect(QPoint(20, 20), QPoint(65, 50))}};
    for (const Case &c : cases) {
        DrawResizeOutline(&window, box, c.handle, 5, 5, false, 1.0, 1.0);
        EXPECT_EQ(inked(), c.expected) << c.handle;
        // Drawing inverts pixels, so the same call erases the outline. Left in place, it would add
        // to the bounds measured for the next handle.
        DrawResizeOutline(&window, box, c.handle, 5, 5, false, 1.0, 1.0);
    }
}

TEST_F(DragOutlines, AScaledOutlineScalesEachCoordinateAboutTheOrigin) {
    GpkObject *box = append_shape(&window, G_BOX, {10, 10, 20, 20});
    // The offset is 0, so the scale alone acts: x 10 to 20 doubles to 20 to 40 and y 10 to 20
    // halves to 5 to 10. The corner moves as well because the scaling is not about the box itself.
    DrawResizeOutline(&window, box, 0, 0, 0, true, 2.0, 0.5);
    EXPECT_EQ(inked(), QRect(QPoint(20, 5), QPoint(40, 10)));
}

TEST_F(DragOutlines, LinesMoveTheEndTheirHandleNamesAndPathsOnlyTheirSegments) {
    GpkObject *line = append_shape(&window, G_LINE, {10, 10, 50, 10});
    // Handle 1 is the second end of the line, which goes from (50, 10) to (50, 40) while the first
    // end stays.
    DrawResizeOutline(&window, line, 1, 0, 30, false, 1.0, 1.0);
    // Lines end before their last point and are dotted.
    EXPECT_EQ(inked(), QRect(QPoint(10, 10), QPoint(48, 38)));
    DrawResizeOutline(&window, line, 1, 0, 30, false, 1.0, 1.0);
    GpkObject *path = append_shape(&window, G_POLYLINE, {10, 60, 50, 60, 90, 80});
    // Handle 0 is the first vertex, moved from (10, 60) to (10, 50). The segment to (50, 60) is
    // drawn, and the one from there to (90, 80) does not change and is left out.
    DrawResizeOutline(&window, path, 0, 0, -10, false, 1.0, 1.0);
    EXPECT_EQ(inked(), QRect(QPoint(10, 50), QPoint(48, 59))) << "the first segment only";
}

TEST_F(DragOutlines, AMovedOutlineLandsOnTheGrid) {
    window.gridOn = 1;
    window.gridStepX = window.gridStepY = 10;
    GpkObject *path = append_shape(&window, G_POLYLINE, {13, 20, 40, 40, 60, 20});
    // Even with an offset of 0 the outline is snapped: the left edge goes from 13 to 10 and the
    // whole path moves with it. Vertices are not snapped one by one, so the right end falls at 60
    // - 3 = 57, off the grid.
    DrawMoveOutline(&window, path, 0, 0);
    save("move_outline");
    EXPECT_EQ(inked().left(), 10) << "shifted 3 left";
    EXPECT_EQ(inked().top(), 20);
    EXPECT_LT(inked().right(), 57);
    DrawMoveOutline(&window, path, 0, 0);
    GpkObject *box = append_shape(&window, G_BOXFILL, {0, 0, 30, 20});
    // The moved corner (33, 27) goes to the nearest grid point (30, 30), and the size of 30 by 20
    // is kept.
    DrawMoveOutline(&window, box, 33, 27);
    EXPECT_EQ(inked(), QRect(QPoint(30, 30), QPoint(60, 50)));
}

TEST_F(DragOutlines, AnActiveContainerKeepsTheDraggedSelectionInside) {
    GpkObject *k = append_shape(&window, G_BOX, {100, 100, 300, 250});
    // A plain box becomes an active container through three settings together: the field type, the
    // container kind and the raised flag. Clearing the flag at the end is enough to undo it.
    k->type = G_FIELD;
    k->field_type = FIELD_CONTAINER;
    k->raised = 1;
    GpkObject *box = append_shape(&window, G_BOX, {150, 150, 180, 170});
    append_shape(&window, G_BOX, {0, 0, 5, 5}); // the topmost object is never the container
    AddToSelection(&window, box, 0);
    ASSERT_EQ(FindActiveContainer(&window), k);
    // The states of a drag in progress are set by hand, since no press is sent here. The
    // constraint reads them to decide what to hold.
    window.editState[EDIT_TRACKING] = TRACKING_ON;
    window.editState[EDIT_HIT_KIND] = HIT_BODY;
    window.editState[EDIT_DRAG_OPERATION] = DRAG_MOVE;
    // Dragged from (160, 160) against the left edge: the selection's left stops 18 inside.
    const int grip = 160 - window.gpkList->sel_left;
    QPoint p(100, 160);
    EXPECT_EQ(ConstrainToActiveContainer(&window, QPoint(160, 160), &p), 1);
    // The distance from the grip to the selection's left is kept through the drag, so taking it
    // from the point gives where that left edge lands.
    EXPECT_EQ(p.x() - grip, k->dev_x + 18);
    EXPECT_EQ(AutoScrollDuringDrag(&window, QPoint(160, 160), &p), 0)
        << "a kept selection does not scroll";
    p = QPoint(200, 160);
    ConstrainToActiveContainer(&window, QPoint(160, 160), &p);
    EXPECT_EQ(p, QPoint(200, 160)) << "well inside, the point stays";

    // In a resize the point itself is held, not the selection's edge. (50, 400) is past the left
    // and the bottom, so it comes back to 18 inside the left and 3 above the bottom.
    window.editState[EDIT_DRAG_OPERATION] = DRAG_RESIZE;
    p = QPoint(50, 400);
    ConstrainToActiveContainer(&window, QPoint(180, 170), &p);
    EXPECT_EQ(p, QPoint(k->dev_x + 18, k->dev_y + k->dev_h - 3));
    window.editState[EDIT_HIT_KIND] = HIT_BACKGROUND;
    // The call before has written to the point, so it is set again for the next case.
    p = QPoint(50, 400);
    // The result of 1 says that there is an active container, not that the point was changed. Here
    // it is 1 and the point stays; without a raised container it is 0.
    EXPECT_EQ(ConstrainToActiveContainer(&window, QPoint(180, 170), &p), 1);
    EXPECT_EQ(p, QPoint(50, 400)) << "a band from the background is not held";
    window.editState[EDIT_HIT_KIND] = HIT_BODY;
    ClearSelection(&window);
    EXPECT_EQ(ConstrainToActiveContainer(&window, QPoint(180, 170), &p), 1);
    EXPECT_EQ(p, QPoint(50, 400)) << "a stroke with nothing selected is not held";

    k->raised = 0;
    EXPECT_EQ(FindActiveContainer(&window), nullptr);
    EXPECT_EQ(ConstrainToActiveContainer(&window, QPoint(180, 170), &p), 0);
    // The drag states were set by hand and no release will clear them, so they are reset here.
    window.editState[EDIT_TRACKING] = TRACKING_IDLE;
    window.editState[EDIT_DRAG_OPERATION] = 0;
}

} // namespace
