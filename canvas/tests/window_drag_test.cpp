/*
 * Drags an object from one script window over others and checks which events the script hears, in
 * what order and with what cursor. press and release set the message being handled and then call
 * the source window, while moves go to it directly. The events end in one script procedure, which
 * leaves what it got in script variables for the tests to read. Points are given in the source's
 * coordinates, even when they lie over another window.
 */
#include "app/tests/windows/window_test_support.h"
#include "canvas/drawing_style.h"
#include "canvas/gpk_objects.h"
#include "canvas/graphic_types.h"
#include "canvas/window_events.h"
#include "engine/script_values.h"
#include "records/gpk_records.h"
#include "script_variables.h"

#include "engine/kelgen.h"
#include "platform/gui/input_state.h"
#include "platform/gui/message_ids.h"
#include "platform/gui/window_handles.h"

#include <QWidget>

#include <memory>

namespace {

// Numbers each call; remembers the last event of each window and when the first target was
// told it was left and the second got "drag".
const char *const drag_procedure_text =
    "function dr_proc\nargument w, t, e, txt, area, x, y, mods, m9, m10\nlocal k\nbegin\n"
    "dr_calls = dr_calls + 1\nk = 0\n"
    "if (w eq \"dr_one\") k = 1\nif (w eq \"dr_two\") k = 2\n"
    "if (e eq \"mouseleave\") k = k + 10\nif (txt eq \"drag\") k = k + 20\n"
    "if (k eq 11) dr_one_left_at = dr_calls\nif (k eq 22) dr_two_drag_at = dr_calls\n"
    "if (k eq 21) dr_one_drag_at = dr_calls\n"
    "if (e eq \"mouseleave\") return yes\n"
    "dr_window = w\ndr_event = e\ndr_text = txt\ndr_mods = mods\ndr_x = x\ndr_y = y\n"
    "if (txt eq \"drag\") return dr_drag_answer\nreturn yes\nend";

// Three script windows stand in a row, each 200 wide, at x 0, 300 and 600. Below the source, at y
// 300, is a plain widget without a window record. So x 320 falls on the first target, x 620 on the
// second and (20, 320) on the plain widget.
class WindowDrag : public WindowListTest {
protected:
    void SetUp() override {
        ASSERT_EQ(RunScriptText(drag_procedure_text, 0), 1);
        // The counters and the answer are set anew, so the tests can rely on exact call counts and
        // on drags being accepted unless they say otherwise.
        RunScriptText("dr_calls = 0\ndr_one_left_at = 0\ndr_two_drag_at = 0\ndr_one_drag_at = 0\n"
                      "dr_drag_answer = yes\ndr_event = \"\"\ndr_text = \"\"",
                      0);
        source = make_window("dr_source", source_view, QPoint(0, 0));
        one = make_window("dr_one", one_view, QPoint(300, 0));
        two = make_window("dr_two", two_view, QPoint(600, 0));
        plain = std::make_unique<QWidget>();
        plain->setGeometry(0, 300, 200, 200);
        // The widget gets a handle like the others but no record, which makes it a window that no
        // script answers for.
        handle_for_widget(plain.get());
        plain->show();
        source->dragEnabled = 1;
        source->dropCursor = IDC_CROSS;
        source->dragCursor = IDC_NO;
        InitGpkList(source);
        GpkObject *o = NewGpkObject(source, G_BOXFILL);
        // Logical and device values are the same, so the page is unscaled and (20, 20) hits the
        // box, which covers 10 to 60 both ways.
        o->x = o->dev_x = o->y = o->dev_y = 10;
        o->w = o->dev_w = o->h = o->dev_h = 50;
        o->count = 2;
        o->points = NewPointArray(2);
        o->dev_points = NewPointArray(2);
        // Two points are four numbers, x and y in turn: (10, 10) and (60, 60), where 60 = 10 + 50.
        o->points[0] = o->points[1] = o->dev_points[0] = o->dev_points[1] = 10;
        o->points[2] = o->points[3] = o->dev_points[2] = o->dev_points[3] = 60;
        // The definition's name is what the script receives as mods when this object is dragged.
        o->definition = script_object("dr_item");
        AppendObject(source, o);
        ResetHoverWindow();
    }
    void TearDown() override {
        FreeGpkList(source);
        FreeCurrentStyle(source);
        // The widgets belong to the fixture's unique_ptrs, so the records must let go of them
        // before the base class tears down.
        for (CPR_WIN *w : {source, one, two})
            w->view = w->activeView = nullptr;
        WindowListTest::TearDown();
    }

    CPR_WIN *make_window(const char *name, std::unique_ptr<QWidget> &view, QPoint at) {
        CPR_WIN *w = script_window(name, WINDOW_CANVAS);
        w->mouseProc = engine_text_copy("dr_proc");
        // The page is as large as the view, so no point of the view lies beside it.
        w->pageWidth = w->pageUnitWidth = w->pageHeight = w->pageUnitHeight = 200;
        view = std::make_unique<QWidget>();
        view->setGeometry(QRect(at, QSize(200, 200)));
        handle_for_widget(view.get());
        view->show();
        w->view = w->activeView = view.get();
        return w;
    }

    int press(int x, int y) {
        // DragMouseDown receives just the point; the message and the held button come from the
        // message being handled, so this has to be set first.
        SetMessageBeingHandled(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        return source->DragMouseDown(x, y);
    }
    int release(int x, int y) {
        // No button is passed, as the left one is already up when this message arrives.
        SetMessageBeingHandled(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
        return source->DragMouseUp(x, y);
    }

    std::unique_ptr<QWidget> source_view, one_view, two_view, plain;
    CPR_WIN *source = nullptr;
    CPR_WIN *one = nullptr;
    CPR_WIN *two = nullptr;
};

TEST_F(WindowDrag, WithDragOffOnlyPlainButtonEventsGoOut) {
    source->dragEnabled = 0;
    Qt::CursorShape before = source_view->cursor().shape();
    EXPECT_EQ(press(20, 20), 1);
    EXPECT_EQ(text_of("dr_event"), "lbtndown");
    EXPECT_EQ(text_of("dr_text"), "unknown");
    EXPECT_EQ(source->DragMouseMove(320, 20), 0);
    EXPECT_EQ(release(30, 20), 0);
    EXPECT_EQ(text_of("dr_event"), "lbtnup");
    // One call for the press and one for the release; the move between them reached no script.
    EXPECT_EQ(int_of("dr_calls"), 2);
    EXPECT_EQ(source_view->cursor().shape(), before);
}

TEST_F(WindowDrag, ARefusedDragOrDesignModeStartsNothing) {
    RunScriptText("dr_drag_answer = no", 0);
    press(20, 20);
    EXPECT_EQ(text_of("dr_text"), "drag");
    EXPECT_EQ(text_of("dr_mods"), "dr_item");
    EXPECT_EQ(source->IsDragging(), 0);

    RunScriptText("dr_drag_answer = yes", 0);
    // The script would accept a drag again, so it is design mode alone that prevents it here.
    source->mode = MODE_DESIGN;
    RunScriptText("dr_text = \"\"", 0);
    press(20, 20);
    EXPECT_EQ(text_of("dr_text"), "unknown") << "only the plain press";
    EXPECT_EQ(source->IsDragging(), 0);
    EXPECT_EQ(source->EndDrag(), 0);
}

TEST_F(WindowDrag, DroppingOverAWindowOfNoScriptSendsNodropAtTheOrigin) {
    press(20, 20);
    ASSERT_EQ(source->IsDragging(), 1);
    // The source holds the capture during a drag, so it goes on getting the mouse while the
    // pointer is over other windows.
    EXPECT_EQ(GetCapture(), handle_of(source_view.get()));
    EXPECT_EQ(source->DragMouseMove(20, 320), 1);
    EXPECT_EQ(source->dropTarget, nullptr);
    EXPECT_EQ(release(20, 320), 1);
    EXPECT_EQ(text_of("dr_window"), "dr_source");
    EXPECT_EQ(text_of("dr_text"), "nodrop");
    EXPECT_EQ(text_of("dr_mods"), "dr_item");
    // The pointer was at (20, 320), but nodrop goes to the source with 0, 0, as there is no target
    // to measure the point in.
    EXPECT_EQ(int_of("dr_x"), 0);
    EXPECT_EQ(int_of("dr_y"), 0);
    EXPECT_EQ(source->IsDragging(), 0);
    EXPECT_EQ(GetCapture(), 0u);
}

TEST_F(WindowDrag, MovingOnToAnotherTargetLeavesTheFirstBeforeTheSecondHearsDrag) {
    press(20, 20);
    EXPECT_EQ(source->DragMouseMove(320, 30), 1);
    EXPECT_EQ(source->dropTarget, one);
    EXPECT_EQ(text_of("dr_window"), "dr_one");
    // Nominally (20, 30), from 320 - 300 and 30 - 0. It is mapped through the screen because the
    // window system may place the windows elsewhere than asked.
    QPoint in_target = one_view->mapFromGlobal(source_view->mapToGlobal(QPoint(320, 30)));
    EXPECT_EQ(int_of("dr_x"), in_target.x());
    EXPECT_EQ(int_of("dr_y"), in_target.y());
    EXPECT_EQ(source_view->cursor().shape(), Qt::CrossCursor) << "the target takes the drop";

    EXPECT_EQ(source->DragMouseMove(620, 30), 1);
    EXPECT_EQ(source->dropTarget, two);
    // The variables hold call numbers, so comparing them gives the order: drag to the first, leave
    // of the first, drag to the second. Exact numbers are not needed.
    EXPECT_GT(int_of("dr_one_left_at"), int_of("dr_one_drag_at"));
    EXPECT_GT(int_of("dr_two_drag_at"), int_of("dr_one_left_at"));

    EXPECT_EQ(release(620, 30), 1);
    EXPECT_EQ(text_of("dr_window"), "dr_two");
    EXPECT_EQ(text_of("dr_text"), "drop");
    EXPECT_EQ(text_of("dr_mods"), "dr_item");
    EXPECT_EQ(source_view->cursor().shape(), Qt::ArrowCursor) << "the saved cursor is back";
    EXPECT_EQ(source->dropTarget, nullptr);
}

} // namespace
