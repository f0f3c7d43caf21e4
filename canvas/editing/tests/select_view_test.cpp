// The select tool as a user meets it: mouse input on a real canvas view, read back from its
// grabbed picture, with the grid on and the canvas editing layer installed.
#include "canvas_view_fixture.h"

#include "canvas/editing/mouse_handler.h"
#include "canvas/editing/object_handles.h"
#include "canvas/editing/selection.h"
#include "canvas/editing_seams.h"
#include "records/window_record.h"

#include "platform/gui/message_ids.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace {

constexpr QRgb MARKER_FRAME = 0xFF000000;

class SelectOnView : public CanvasViewTest {
protected:
    SelectOnView() {
        InstallCanvasEditing();
        PainterHooks().drawObjectHandles = DrawObjectHandles;
        window.mouseBindings[0].action = MOUSE_ACTION_DRAW;
        window.gridOn = 1;
        window.gridStepX = window.gridStepY = 10;
        window.tool = CANVAS_TOOL_SELECT;
        fixed_page(400, 300);
        open(500, 400);
        target = box(40, 40, 60, 40, RGB(30, 90, 200));
        target->count = 2;
        target->points = NewPointArray(2);
        target->dev_points = NewPointArray(2);
        const std::int32_t corners[] = {40, 40, 99, 79};
        for (int i = 0; i < 4; ++i)
            target->points[i] = target->dev_points[i] = corners[i];
        show();
    }
    ~SelectOnView() override { RegisterToolHandler(CANVAS_TOOL_SELECT, nullptr); }

    QPoint client(int x, int y) const { return {window.pageOriginX + x, window.pageOriginY + y}; }
    void mouse(QEvent::Type type, QPoint page) {
        const QPoint at = client(page.x(), page.y());
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, view->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(view.get(), &event);
    }
    void drag(QPoint from, QPoint to, bool release = true) {
        mouse(QEvent::MouseButtonPress, from);
        mouse(QEvent::MouseMove, (from + to) / 2);
        mouse(QEvent::MouseMove, to);
        if (release) mouse(QEvent::MouseButtonRelease, to);
    }
    QPoint top_left() const { return {target->points[0], target->points[1]}; }
    QPoint bottom_right() const { return {target->points[2], target->points[3]}; }
    GpkObject *target;
};

TEST_F(SelectOnView, AClickShowsTheEightMarkersAndDragsLandOnTheGrid) {
    mouse(QEvent::MouseButtonPress, QPoint(60, 60));
    mouse(QEvent::MouseButtonRelease, QPoint(60, 60));
    ASSERT_EQ(IsObjectSelected(&window, target), 1);
    view->repaint();
    QImage picture = grabbed();
    save(picture, "select_click");
    // The frames of the corner (11 wide) and middle (9 wide) markers.
    for (QPoint corner : {QPoint(40, 40), QPoint(99, 40), QPoint(40, 79), QPoint(99, 79)})
        EXPECT_EQ(page_pixel(picture, corner.x() - 5, corner.y()), MARKER_FRAME)
            << corner.x() << ", " << corner.y();
    for (QPoint middle : {QPoint(69, 40), QPoint(69, 79), QPoint(40, 59), QPoint(99, 59)})
        EXPECT_EQ(page_pixel(picture, middle.x() - 4, middle.y()), MARKER_FRAME)
            << middle.x() << ", " << middle.y();

    drag(QPoint(60, 60), QPoint(93, 87));
    EXPECT_EQ(top_left().x() % 10, 0);
    EXPECT_EQ(top_left().y() % 10, 0);
    EXPECT_EQ(top_left(), QPoint(70, 70));

    const QPoint corner = bottom_right();
    drag(corner - QPoint(3, 3), corner - QPoint(3, 3) + QPoint(30, 20));
    EXPECT_EQ(bottom_right().x() % 10, 0);
    EXPECT_EQ(bottom_right().y() % 10, 0);
    EXPECT_EQ(top_left(), QPoint(70, 70)) << "only the dragged corner moves";
    view->repaint();
    save(grabbed(), "select_resized");
}

TEST_F(SelectOnView, TheBoxToolPressedOnTheSelectionMovesItAndComesBack) {
    AddToSelection(&window, target, 0);
    window.tool = 2;
    drag(QPoint(60, 60), QPoint(80, 80));
    EXPECT_EQ(top_left(), QPoint(60, 60));
    EXPECT_EQ(window.tool, 2);
}

TEST_F(SelectOnView, EscMidDragRestoresThePicture) {
    AddToSelection(&window, target, 0);
    view->repaint();
    const QImage before = grabbed();
    drag(QPoint(60, 60), QPoint(150, 150), false);
    const QImage dragging = grabbed();
    save(dragging, "select_dragging");
    EXPECT_NE(dragging, before) << "the move outline shows";
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(view.get(), &esc);
    mouse(QEvent::MouseButtonRelease, QPoint(150, 150));
    EXPECT_EQ(grabbed(), before);
    EXPECT_EQ(top_left(), QPoint(40, 40));
}

} // namespace
