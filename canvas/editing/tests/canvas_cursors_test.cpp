// The cursor over a canvas: zoom, drawing tools over empty canvas, handles and bodies of the
// selection, the kept sizing cursor of a resize and the move and copy switch.
#include "shape_objects.h"

#include "canvas/editing/canvas_cursors.h"
#include "canvas/editing/mouse_handler.h"
#include "canvas/editing/select_tool.h"
#include "canvas/editing/selection.h"
#include "canvas/editing_seams.h"
#include "canvas/graphic_types.h"
#include "platform/gui/cursors.h"
#include "platform/gui/input_state.h"
#include "platform/gui/message_ids.h"
#include "platform/gui/resource_packs.h"

#include <QWidget>

namespace {

// Each test sets the tool, selection or drag state in the window, asks for the cursor at a page
// point and reads the answer back from the widget. The page is as large as the view, and the one
// box on it spans (20, 20) to (60, 50).
class CanvasCursors : public CanvasTest {
protected:
    CanvasCursors() {
        view.resize(400, 300);
        window.activeView = window.view = &view;
        window.pageWidth = window.pageUnitWidth = 400;
        window.pageHeight = window.pageUnitHeight = 300;
        box = append_shape(&window, G_BOXFILL, {20, 20, 60, 50});
    }
    // The key state is recorded without naming a window, so a Shift left down by a failed test
    // would reach the tests after it.
    ~CanvasCursors() override {
        window.editState[EDIT_DRAG_OPERATION] = 0;
        record_key(VK_SHIFT, false);
    }
    // The cursor is decided afresh on each call, from the state at that moment. A result other
    // than 1 is reported, but the shape is still returned so that the caller's own check runs too.
    Qt::CursorShape shape_at(QPoint page) {
        EXPECT_EQ(SetCanvasCursor(&window, page), 1);
        return view.cursor().shape();
    }
    // Images of different formats never compare equal in Qt, so this one and the shown one are
    // both brought to ARGB32.
    static QImage pack_cursor_image(std::uint32_t id) {
        return load_resource_image(PROGRAM_MODULE, ResourceKind::cursor, id)
            .convertToFormat(QImage::Format_ARGB32);
    }
    // A cursor has a pixmap when its shape is Qt::BitmapCursor, so the tests check the shape
    // before they compare the image.
    QImage shown_image() const {
        return view.cursor().pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    }

    QWidget view;
    GpkObject *box;
};

TEST_F(CanvasCursors, TheZoomToolFlipsItsMagnifierWithShift) {
    const QImage zoom_in = pack_cursor_image(270), zoom_out = pack_cursor_image(271);
    // Two images that failed to load would compare equal and let the test pass, so both must be
    // present, and they must differ for a flip to be seen.
    ASSERT_FALSE(zoom_in.isNull());
    ASSERT_FALSE(zoom_out.isNull());
    ASSERT_NE(zoom_in, zoom_out);
    window.tool = CANVAS_TOOL_ZOOM;
    EXPECT_EQ(shape_at({0, 0}), Qt::BitmapCursor);
    EXPECT_EQ(shown_image(), zoom_in);
    // Recording the key changes nothing on the view by itself; the magnifier flips at the next
    // request for a cursor.
    record_key(VK_SHIFT, true);
    EXPECT_EQ(shape_at({0, 0}), Qt::BitmapCursor);
    EXPECT_EQ(shown_image(), zoom_out);
    record_key(VK_SHIFT, false);
    // Called for its effect: without it the view would still hold the image set while Shift was
    // down.
    shape_at({0, 0});
    EXPECT_EQ(shown_image(), zoom_in);
}

TEST_F(CanvasCursors, DrawingToolsShowTheCrossOverEmptyCanvasAndTheArrowOverTheSelection) {
    window.tool = 2; // the box tool
    EXPECT_EQ(shape_at({200, 200}), Qt::CrossCursor);
    // The point is the middle of the box. Until the box is selected, its body counts as empty
    // canvas for a drawing tool.
    EXPECT_EQ(shape_at({40, 35}), Qt::CrossCursor) << "not selected";
    AddToSelection(&window, box, 0);
    EXPECT_EQ(shape_at({40, 35}), Qt::ArrowCursor);
    window.tool = CANVAS_TOOL_TEXT;
    EXPECT_EQ(shape_at({200, 200}), Qt::IBeamCursor);
    window.tool = CANVAS_TOOL_SELECT;
    EXPECT_EQ(shape_at({200, 200}), Qt::ArrowCursor);
    // Outside the page, the arrow whatever the tool.
    window.tool = 2;
    // x 450 lies beyond the page width of 400, though y 20 is within its height.
    EXPECT_EQ(shape_at({450, 20}), Qt::ArrowCursor);
}

TEST_F(CanvasCursors, HandlesShowTheirSizingCursorsAndAResizeKeepsIt) {
    AddToSelection(&window, box, 0);
    // The four corners and the four edge middles of the box; 40 is halfway from 20 to 60 and 35
    // halfway from 20 to 50. Opposite handles share one cursor.
    struct Case {
        QPoint at;
        Qt::CursorShape shape;
    } cases[] = {{{20, 20}, Qt::SizeFDiagCursor}, {{60, 50}, Qt::SizeFDiagCursor},
                 {{20, 50}, Qt::SizeBDiagCursor}, {{60, 20}, Qt::SizeBDiagCursor},
                 {{40, 20}, Qt::SizeVerCursor},   {{40, 50}, Qt::SizeVerCursor},
                 {{20, 35}, Qt::SizeHorCursor},   {{60, 35}, Qt::SizeHorCursor}};
    for (const Case &c : cases)
        EXPECT_EQ(shape_at(c.at), c.shape) << c.at.x() << ", " << c.at.y();
    // Puts the cursor of the bottom right handle on the view first, so that the resize has one to
    // keep.
    shape_at({60, 50});
    window.editState[EDIT_DRAG_OPERATION] = DRAG_RESIZE;
    // The point is far from the box, where the select tool would show the arrow. During a resize
    // the pointer may leave its handle, and the cursor stays.
    EXPECT_EQ(shape_at({300, 250}), Qt::SizeFDiagCursor) << "kept away from the object";
    window.editState[EDIT_DRAG_OPERATION] = DRAG_MOVE;
    EXPECT_EQ(shape_at({300, 250}), Qt::DragMoveCursor);
    window.editState[EDIT_DRAG_OPERATION] = 0;
    // The drag operation is cleared before this, or the move cursor would hide the one for the
    // vertex. The middle vertex of the path can go in any direction and shows the four-way cursor.
    GpkObject *path = append_shape(&window, G_POLYLINE, {100, 100, 150, 120, 200, 100});
    AddToSelection(&window, path, 0);
    EXPECT_EQ(shape_at({150, 120}), Qt::SizeAllCursor);
}

TEST_F(CanvasCursors, CtrlAndShiftTurnAMoveIntoACopyAndBack) {
    window.tool = CANVAS_TOOL_SELECT;
    AddToSelection(&window, box, 0);
    QPoint p(30, 30);
    // The press is inside the box and away from its handles, so it starts a move and not a resize.
    SelectToolHandler(&window, WM_LBUTTONDOWN, p, 0);
    // A press alone is not yet a drag, and the switch refuses with 0. After the mouse move below
    // the same call gives 1.
    EXPECT_EQ(SwitchMoveCopyCursor(&window, DRAG_COPY), 0) << "not dragged yet";
    p = QPoint(40, 40);
    SelectToolHandler(&window, WM_MOUSEMOVE, p, 0);
    EXPECT_EQ(SwitchMoveCopyCursor(&window, DRAG_COPY), 1);
    EXPECT_EQ(window.editState[EDIT_DRAG_OPERATION], DRAG_COPY);
    EXPECT_EQ(view.cursor().shape(), Qt::DragCopyCursor);
    EXPECT_EQ(SwitchMoveCopyCursor(&window, DRAG_MOVE), 1);
    EXPECT_EQ(window.editState[EDIT_DRAG_OPERATION], DRAG_MOVE);
    // The move is already in force, so there is nothing to switch and the answer is 0.
    EXPECT_EQ(SwitchMoveCopyCursor(&window, DRAG_MOVE), 0);
    p = QPoint(40, 40);
    // The release ends the drag before the fixture goes away.
    SelectToolHandler(&window, WM_LBUTTONUP, p, 0);
}

} // namespace
