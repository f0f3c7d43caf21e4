/*
 * Feeds mouse and key messages to WindowMouseHandler and looks at what reaches the registered tool
 * handlers. A recording handler stands in for the tools and notes the window's tool, the message
 * and the point at the moment of the call, which shows tool switches that are undone before the
 * call returns. The recorder never sets the tracking state as a drawing tool would, so the tests
 * set it by hand where a drag is meant to be under way. The calls collect in one shared list that
 * the fixture empties before each test.
 */
#include "canvas_fixture.h"

#include "canvas/editing/mouse_handler.h"
#include "canvas/editing_seams.h"
#include "canvas/graphic_types.h"

#include "platform/gui/message_ids.h"

#include <vector>

namespace {

struct HandlerCall {
    int tool;
    std::uint32_t message;
    QPoint point;
};
// Handlers are plain functions with no place for a fixture pointer, so the list is a static
// reached through this function.
std::vector<HandlerCall> &handler_calls() {
    static std::vector<HandlerCall> calls;
    return calls;
}
void record_handler(CPR_WIN *w, std::uint32_t message, QPoint &point, std::uint32_t) {
    handler_calls().push_back({w->tool, message, point});
}

class MouseHandler : public CanvasTest {
protected:
    MouseHandler() {
        handler_calls().clear();
        // The zoom tool is registered as well, so an empty list in its test means that the message
        // was held back, not that nobody was listening.
        for (int code : {1, 2, int(CANVAS_TOOL_SELECT), int(CANVAS_TOOL_ZOOM)})
            RegisterToolHandler(code, record_handler);
        window.mouseBindings[0].action = MOUSE_ACTION_DRAW;
    }
    ~MouseHandler() override {
        for (int code : {1, 2, int(CANVAS_TOOL_SELECT), int(CANVAS_TOOL_ZOOM)})
            RegisterToolHandler(code, nullptr);
    }
    // WindowMouseHandler may change the point it is given; the local copy takes the change and
    // last_point keeps it for the test.
    void send(std::uint32_t message, QPoint point) {
        WindowMouseHandler(&window, message, point, 0);
        last_point = point;
    }
    QPoint last_point;
};

TEST_F(MouseHandler, ACanvasWithoutProcedureOrDrawActionIsNotEdited) {
    window.mouseBindings[0].action = 0;
    window.tool = 2;
    send(WM_LBUTTONDOWN, QPoint(5, 5));
    EXPECT_TRUE(handler_calls().empty());
    window.mouseBindings[0].action = MOUSE_ACTION_DRAW;
    send(WM_LBUTTONDOWN, QPoint(5, 5));
    ASSERT_EQ(handler_calls().size(), 1u);
    EXPECT_EQ(handler_calls()[0].message, WM_LBUTTONDOWN);
}

TEST_F(MouseHandler, DrawingToolsLandOnTheGridAndTheSelectToolDoesNot) {
    window.gridOn = 1;
    window.gridStepX = window.gridStepY = 10;
    window.tool = 1;
    // With a step of 10, 14 goes down to 10 and 26 goes up to 30.
    send(WM_LBUTTONDOWN, QPoint(14, 26));
    EXPECT_EQ(last_point, QPoint(10, 30)) << "the snapped point is written back";
    window.editState[EDIT_TRACKING] = TRACKING_ON;
    // 16 goes up to 20, while 15, exactly half way, goes down to 10.
    send(WM_LBUTTONUP, QPoint(16, 15));
    EXPECT_EQ(handler_calls().back().point, QPoint(20, 10));
    window.editState[EDIT_TRACKING] = TRACKING_IDLE;
    window.tool = CANVAS_TOOL_SELECT;
    send(WM_LBUTTONDOWN, QPoint(14, 26));
    EXPECT_EQ(handler_calls().back().point, QPoint(14, 26));
}

TEST_F(MouseHandler, ABoxPressOnASelectedObjectSelectsUntilTheRelease) {
    GpkObject *a = append(G_BOXFILL, 10, 10, 50, 50);
    AddToSelection(&window, a, 0);
    window.tool = 2;
    // The point is inside the selected box, so the press is lent to the select tool and the box
    // tool, 2, waits in EDIT_SAVED_TOOL until the release.
    send(WM_LBUTTONDOWN, QPoint(30, 30));
    EXPECT_EQ(handler_calls().back().tool, CANVAS_TOOL_SELECT);
    EXPECT_EQ(window.editState[EDIT_SAVED_TOOL], 2);
    send(WM_LBUTTONUP, QPoint(40, 40));
    // The release still goes to the select tool; the saved tool comes back after the handler has
    // run.
    EXPECT_EQ(handler_calls().back().tool, CANVAS_TOOL_SELECT);
    EXPECT_EQ(window.tool, 2);
    EXPECT_EQ(window.editState[EDIT_SAVED_TOOL], 0);
    send(WM_LBUTTONDOWN, QPoint(200, 200)); // beside the selection the box tool draws
    EXPECT_EQ(handler_calls().back().tool, 2);
}

TEST_F(MouseHandler, WhileTrackingKeysGoToTheToolAndMovesAreNotHovers) {
    window.tool = 2;
    window.editState[EDIT_TRACKING] = TRACKING_ON;
    // For WM_CHAR the x of the point carries the character code, here 27 for Escape.
    send(WM_CHAR, QPoint(27, 0));
    ASSERT_EQ(handler_calls().size(), 1u);
    EXPECT_EQ(handler_calls()[0].message, WM_CHAR);
    send(WM_MOUSEMOVE, QPoint(3, 3));
    EXPECT_EQ(handler_calls().size(), 2u);
    window.editState[EDIT_TRACKING] = TRACKING_IDLE;
    // The count stays at 2, so the key was consumed before it reached the tool.
    send(WM_CHAR, QPoint(46, 0)); // plain Delete is an editing key that does nothing
    EXPECT_EQ(handler_calls().size(), 2u);
    send(WM_CHAR, QPoint('A', 0)); // other keys reach the tool
    EXPECT_EQ(handler_calls().size(), 3u);
}

TEST_F(MouseHandler, ScriptOnlyToolsNeverReachAHandler) {
    window.tool = CANVAS_TOOL_ZOOM;
    send(WM_LBUTTONDOWN, QPoint(5, 5));
    send(WM_LBUTTONUP, QPoint(5, 5));
    EXPECT_TRUE(handler_calls().empty());
}

} // namespace
