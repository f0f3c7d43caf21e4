/*
 * Feeds mouse input to a canvas window and checks the events its script receives. Simulated input
 * travels from the toolkit through canvas_view_proc to DispatchWindowEvent and on to the script
 * procedure, which records what it was told. The view procedure leaves its answer in globals for
 * the tests. Other tests call the dispatch directly with a point of their own. The hovered object
 * is remembered between messages, so the order of moves within a test matters.
 */
#include "canvas_fixture.h"

#include "app/tests/windows/window_test_support.h"
#include "app/windows/window_messages.h"
#include "canvas/graphic_types.h"
#include "canvas/window_events.h"
#include "engine/script_values.h"
#include "script_variables.h"

#include "platform/gui/message_ids.h"
#include "platform/gui/window.h"

#include <QTest>
#include <QWidget>

#include <string>
#include <vector>

namespace {

// Null except while a fixture is alive and set up; the view procedure then leaves its messages to
// DefWindowProc.
CPR_WIN *view_window = nullptr;
// The dispatch answers 0 or 1 here, so -1 means that no message arrived.
int view_result = -1;
int view_changed = -1;

// The canvas view's part: its mouse messages go to the dispatch as the message being handled.
LResult canvas_view_proc(WindowHandle handle, MessageId message, WParam wparam, LParam lparam) {
    // Relies on the message numbers being consecutive: the range takes in moves and the left,
    // right and middle buttons, and ends before the wheel.
    bool mouse = message >= WM_MOUSEMOVE && message <= WM_MBUTTONDBLCLK;
    if (!mouse || !view_window) return DefWindowProc(handle, message, wparam, lparam);
    SetMessageBeingHandled(message, wparam, lparam);
    QWidget *view = widget_of(handle);
    view_result = DispatchWindowEvent(view, view_window, view, message, nullptr, nullptr, MUSYM,
                                      &view_changed);
    return 0;
}

// Records the last event and the last leave, with the call number of each.
const char *const mouse_procedure_text =
    "function ev_proc\nargument w, t, e, txt, area, x, y, mods, m9, m10\nbegin\n"
    "ev_calls = ev_calls + 1\n"
    "if (e eq \"mouseleave\") ev_leaves = ev_leaves + 1\n"
    "if (e eq \"mouseleave\") ev_leave_target = t\n"
    "if (e eq \"mouseleave\") return yes\n"
    "ev_event = e\nev_target = t\nev_text = txt\nev_area = area\nev_x = x\nev_y = y\n"
    "ev_mods = mods\nreturn ev_answer\nend";

// The page is 400 by 300 on a view of 600 by 400, so there is room beside the page that is still
// on the view.
class WindowEvents : public CanvasTest {
protected:
    WindowEvents() {
        // The fixture is built anew for each test, but the class is registered once in the
        // process, hence the static.
        static bool registered = RegisterWindowClass("event test view", canvas_view_proc);
        EXPECT_TRUE(registered);
        EXPECT_EQ(RunScriptText(mouse_procedure_text, 0), 1);
        RunScriptText("ev_calls = 0\nev_leaves = 0\nev_answer = yes\nev_event = \"\"\n"
                      "ev_leave_target = \"\"",
                      0);
        window.scriptObject = script_object("ev_window");
        window.mouseProc = engine_text_copy("ev_proc");
        window.pageWidth = window.pageUnitWidth = 400;
        window.pageHeight = window.pageUnitHeight = 300;
        window.tool = TOOL_SELECT;
        view.resize(600, 400);
        attach_window(&view, "event test view");
        window.view = window.activeView = &view;
        view.show();
        // The toolkit drops a move to where the pointer already is; start from a corner no
        // test moves to.
        QTest::mouseMove(&view, QPoint(599, 399));
        // Set after the starting move, so that move does not reach the dispatch and ev_calls is
        // still 0 when a test begins.
        view_window = &window;
        // The first object covers x 10 to 60 and the second x 100 to 150, both at y 10 to 60. So
        // (20, 20) is on the first, (120, 20) on the second and (300, 100) on neither.
        a = with_definition(append(G_BOXFILL, 10, 10, 50, 50), "ev_a");
        b = with_definition(append(G_BOXFILL, 100, 10, 50, 50), "ev_b");
        ResetHoverWindow();
    }
    ~WindowEvents() override {
        // Cleared first, because the view outlives this body and a late message must not reach the
        // window while it is taken apart.
        view_window = nullptr;
        ReleaseEventArgs(&window);
        engine_free(window.mouseProc);
        // The base class still owns the window after this, so it must not find a pointer to freed
        // text.
        window.mouseProc = nullptr;
    }

    static GpkObject *with_definition(GpkObject *o, const char *name) {
        o->definition = script_object(name);
        return o;
    }

    void move_to(int x, int y) {
        // Reset before the move, so a move the toolkit drops shows as -1 and not as the last
        // answer.
        view_result = view_changed = -1;
        QTest::mouseMove(&view, QPoint(x, y));
    }

    int dispatch(std::uint32_t message, int x, int y, const char *text, int *changed = nullptr) {
        int own_changed = -1;
        EventPoint point{x, y};
        // Hands over the point itself, so neither the view procedure nor the message being handled
        // supplies the position.
        return DispatchWindowEvent(&view, &window, nullptr, message, &point, text, MUSYM,
                                   changed ? changed : &own_changed);
    }

    void select_both() {
        // Builds the selection by hand, as a list linked both ways with the first object at its
        // head.
        window.gpkList->selection = a;
        a->sel_next = b;
        b->sel_prev = a;
    }

    QWidget view;
    GpkObject *a = nullptr;
    GpkObject *b = nullptr;
};

TEST_F(WindowEvents, HoverTellsTheScriptOnlyOfEnteringAndLeaving) {
    move_to(20, 20);
    EXPECT_EQ(view_result, 1);
    EXPECT_EQ(text_of("ev_event"), "mousemove");
    EXPECT_EQ(text_of("ev_target"), "ev_a");
    EXPECT_EQ(text_of("ev_area"), "page");
    EXPECT_EQ(int_of("ev_calls"), 1);

    move_to(25, 30);
    EXPECT_EQ(view_result, 0);
    EXPECT_EQ(view_changed, 0);
    EXPECT_EQ(int_of("ev_calls"), 1) << "a move within the same object calls nothing";

    move_to(120, 20);
    EXPECT_EQ(view_result, 1);
    // One call from entering the first object, then two from this move: the leave and the new
    // mousemove.
    EXPECT_EQ(int_of("ev_calls"), 3);
    EXPECT_EQ(int_of("ev_leaves"), 1);
    EXPECT_EQ(text_of("ev_leave_target"), "ev_a");
    EXPECT_EQ(text_of("ev_target"), "ev_b") << "the leave went out before the move";

    move_to(500, 20); // beside the page, still on the view
    EXPECT_EQ(view_result, 0);
    EXPECT_EQ(int_of("ev_leaves"), 2);
    EXPECT_EQ(text_of("ev_leave_target"), "ev_b");
    EXPECT_EQ(int_of("ev_calls"), 4) << "only the leave was sent";

    // With this tool a point beside the page still counts: x 510 is past the page's 400, yet the
    // script hears a move on the canvas.
    window.tool = TOOL_MOVE;
    move_to(510, 30);
    EXPECT_EQ(view_result, 1);
    EXPECT_EQ(int_of("ev_calls"), 5);
    EXPECT_EQ(text_of("ev_event"), "mousemove");
    EXPECT_EQ(text_of("ev_target"), "canvas");
    EXPECT_EQ(int_of("ev_x"), 510);
}

TEST_F(WindowEvents, PointsLeftOfOrAboveTheViewStayNegative) {
    window.tool = TOOL_MOVE; // the page test does not apply to drag tools
    // The coordinates travel as 16-bit halves, where -5 is stored as 65531. They must be read back
    // as signed, or the script would get that large number.
    SetMessageBeingHandled(WM_MOUSEMOVE, 0, MAKELPARAM(-5, -7));
    int changed = -1;
    EXPECT_EQ(
        DispatchWindowEvent(&view, &window, &view, WM_MOUSEMOVE, nullptr, nullptr, MUSYM, &changed),
        1);
    EXPECT_EQ(int_of("ev_x"), -5);
    EXPECT_EQ(int_of("ev_y"), -7);
}

TEST_F(WindowEvents, ButtonEventsNameTheirTargetTextAndModifiers) {
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(view_result, 1);
    EXPECT_EQ(text_of("ev_event"), "lbtndown");
    EXPECT_EQ(text_of("ev_target"), "ev_a");
    EXPECT_EQ(text_of("ev_text"), "unknown");
    EXPECT_EQ(text_of("ev_mods"), "unknown");
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(20, 20));

    select_both();
    window.tool = TOOL_MOVE;
    // With two objects selected "move" becomes "multimove", while "drop" below goes out unchanged.
    EXPECT_EQ(dispatch(WM_LBUTTONDOWN, 20, 20, "move"), 1);
    EXPECT_EQ(text_of("ev_target"), "canvas");
    EXPECT_EQ(text_of("ev_text"), "multimove");
    EXPECT_EQ(dispatch(WM_LBUTTONUP, 20, 20, "drop"), 1);
    EXPECT_EQ(text_of("ev_text"), "drop");

    // The keys are really pressed, because dispatch has no argument for them. Shift goes down
    // first, yet the script gets "control shift": the order of the names is fixed and not that of
    // pressing.
    QTest::keyPress(&view, Qt::Key_Shift);
    QTest::keyPress(&view, Qt::Key_Control, Qt::ShiftModifier);
    dispatch(WM_LBUTTONDOWN, 20, 20, nullptr);
    QTest::keyRelease(&view, Qt::Key_Control, Qt::ShiftModifier | Qt::ControlModifier);
    QTest::keyRelease(&view, Qt::Key_Shift, Qt::ShiftModifier);
    EXPECT_EQ(text_of("ev_mods"), "control shift");
    dispatch(WM_LBUTTONDOWN, 20, 20, nullptr);
    EXPECT_EQ(text_of("ev_mods"), "unknown");
}

TEST_F(WindowEvents, OnlyTheLogicalNoRefuses) {
    struct Case {
        const char *answer;
        int expected;
    };
    // The quoted case is the text "no" and not the logical value, so it does not refuse; neither
    // do unknown and 0.
    const Case cases[] = {{"no", 0}, {"\"no\"", 1}, {"yes", 1}, {"unknown", 1}, {"0", 1}};
    for (const Case &c : cases) {
        RunScriptText(("ev_answer = " + std::string(c.answer)).c_str(), 0);
        EXPECT_EQ(dispatch(WM_RBUTTONDOWN, 20, 20, nullptr), c.expected) << c.answer;
        EXPECT_EQ(text_of("ev_event"), "rbtndown");
    }
}

TEST_F(WindowEvents, DeletionResetsHoverSoTheNextMoveEntersAfresh) {
    move_to(20, 20);
    ASSERT_EQ(text_of("ev_target"), "ev_a");
    int changed = -1;
    // No view and message 0 stand for a deletion. The hovered object is left without being named
    // and then forgotten.
    EXPECT_EQ(DispatchWindowEvent(nullptr, &window, nullptr, 0, nullptr, nullptr, MUSYM, &changed),
              1);
    EXPECT_EQ(int_of("ev_leaves"), 1);
    EXPECT_EQ(text_of("ev_leave_target"), "unknown") << "the deletion's leave names no object";

    RunScriptText("ev_event = \"\"", 0);
    // One pixel on, because the toolkit would drop a move to the place where the pointer already
    // is.
    move_to(21, 21);
    EXPECT_EQ(view_result, 1);
    EXPECT_EQ(text_of("ev_event"), "mousemove");
    EXPECT_EQ(text_of("ev_target"), "ev_a");
    EXPECT_EQ(int_of("ev_leaves"), 1) << "no leave for the object entered anew";
}

TEST_F(WindowEvents, AFreedHoveredRecordReusedForAnotherObjectIsNeverLeft) {
    move_to(20, 20);
    ASSERT_EQ(text_of("ev_target"), "ev_a");
    // Freed while it is still the hovered object, with no move in between to leave it.
    UnlinkObject(&window, a);
    FreeGpkObject(a);
    // Records come back from the pool in the order they were freed.
    std::vector<GpkObject *> others;
    GpkObject *c = nullptr;
    // Takes records until the pool hands out the freed address again; the limit ends the loop if
    // it never does.
    while (others.size() < 100000 && (c = NewGpkObject(&window, G_BOX)) != a)
        others.push_back(c);
    for (GpkObject *o : others)
        FreeGpkObject(o);
    // The test means something only if the address is the same: a hover kept by pointer alone
    // would now take the new object for the old one and send it a leave.
    ASSERT_EQ(c, a);
    c->x = c->dev_x = c->y = c->dev_y = 200;
    c->w = c->dev_w = c->h = c->dev_h = 20;
    AppendObject(&window, with_definition(c, "ev_c"));
    move_to(300, 100); // empty canvas
    EXPECT_EQ(int_of("ev_leaves"), 0);
    EXPECT_EQ(text_of("ev_target"), "canvas");
}

TEST_F(WindowEvents, WithoutAMouseProcedureHoverIsStillKept) {
    engine_free(window.mouseProc);
    window.mouseProc = nullptr;
    move_to(20, 20);
    // With no procedure to ask the answer is 0, but the object entered is still remembered.
    EXPECT_EQ(view_result, 0);
    move_to(120, 20);
    // Moves to empty canvas, so nothing is hovered when the procedure comes back and the next move
    // sends an enter without a leave.
    move_to(300, 100);
    window.mouseProc = engine_text_copy("ev_proc");
    move_to(20, 20);
    EXPECT_EQ(int_of("ev_calls"), 1) << "no leave for objects passed before";
    EXPECT_EQ(text_of("ev_target"), "ev_a");
    move_to(120, 20);
    EXPECT_EQ(int_of("ev_leaves"), 1);
    EXPECT_EQ(text_of("ev_leave_target"), "ev_a");
}

} // namespace
