// Mouse, keys, cursors and animated pictures of the canvas view.
#include "canvas_view_fixture.h"

#include "app/canvas_view_services.h"
#include "app/scheduler_calls.h"
#include "engine/kelgen.h"
#include "platform/gui/input_state.h"
#include "platform/gui/window.h"
#include "testing/hook_swap.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>

#include <string>
#include <utility>
#include <vector>

namespace {

// One call of the mouse handler. The point is in page units for mouse messages, but for WM_CHAR
// its x carries the key code.
struct HandedOn {
    std::uint32_t message;
    QPoint page;
};
std::vector<HandedOn> &handed_on() {
    static std::vector<HandedOn> log;
    return log;
}
// Stands in for the editing layer, so the tests see what the view lets through and nothing acts on
// it.
void record_mouse(CPR_WIN *, std::uint32_t message, QPoint page, std::uint32_t) {
    handed_on().push_back({message, page});
}

std::vector<QPoint> &cursor_requests() {
    static std::vector<QPoint> log;
    return log;
}
// Answers true, as if the cursor had been set, so that the view has its request met.
bool record_cursor(CPR_WIN *, QPoint point) {
    cursor_requests().push_back(point);
    return true;
}

void send_mouse(QWidget *to, QEvent::Type type, QPoint at) {
    // Qt reports the buttons held after the event, so a release has none. Presses and moves carry
    // the left button, which makes a move sent here part of a drag.
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, to->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(to, &event);
}

void click(QWidget *to, QPoint at) {
    send_mouse(to, QEvent::MouseButtonPress, at);
    send_mouse(to, QEvent::MouseButtonRelease, at);
}

class CanvasViewInput : public CanvasViewTest {
protected:
    CanvasViewInput() {
        handed_on().clear();
        cursor_requests().clear();
        ViewServices().windowMouseHandler = record_mouse;
        ViewServices().setCanvasCursor = record_cursor;
        fixed_page(400, 300);
    }
    // Leaves out the moves, so that the order of buttons and keys can be compared exactly.
    std::vector<std::uint32_t> messages() const {
        std::vector<std::uint32_t> m;
        for (const HandedOn &h : handed_on())
            if (h.message != WM_MOUSEMOVE) m.push_back(h.message);
        return m;
    }
};

TEST_F(CanvasViewInput, ADoubleClickIsDownUpDoubleClickAndItsReleaseIsSwallowed) {
    open(500, 400);
    const QPoint at(window.pageOriginX + 30, window.pageOriginY + 40);
    click(view.get(), at);
    // Qt sends a double click in place of the second press and then a normal release. The view has
    // to swallow that release, or the editing layer would get an up without a down.
    send_mouse(view.get(), QEvent::MouseButtonDblClick, at);
    send_mouse(view.get(), QEvent::MouseButtonRelease, at);
    const std::vector<std::uint32_t> expected = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK};
    EXPECT_EQ(messages(), expected);
    EXPECT_EQ(handed_on().back().page, QPoint(30, 40)) << "page units";
    EXPECT_EQ(view->m_doubleClick, 0);
    click(view.get(), at);
    // Three messages from before and two from this click. A flag left over from the double click
    // would cost one of them.
    EXPECT_EQ(messages().size(), 5u) << "the next click is handed on whole";
}

TEST_F(CanvasViewInput, AClickOnTheMarginIsDroppedInTheMainViewOnly) {
    open(500, 400);
    // A page 400 wide in a client 500 wide leaves 100, which is 50 on each side, so the point (10,
    // 10) is beside the page.
    ASSERT_EQ(window.marginX, 50);
    const QPoint margin(10, 10);
    click(view.get(), margin);
    EXPECT_EQ(messages(), std::vector<std::uint32_t>{WM_LBUTTONUP})
        << "the release is not filtered";
    handed_on().clear();
    second = std::make_unique<CMeroCanvasView>(&document);
    // activeView decides which pane filters the margin, and window.view follows the click. The
    // test sets the first and checks the second.
    window.activeView = view.get(); // the second pane is not the main view
    second->resize(500, 400);
    click(second.get(), margin);
    const std::vector<std::uint32_t> expected = {WM_LBUTTONDOWN, WM_LBUTTONUP};
    EXPECT_EQ(messages(), expected);
    EXPECT_EQ(window.view, second.get()) << "the pane that took the click is current";
}

TEST_F(CanvasViewInput, ShiftInTheZoomToolSetsTheZoomOutCursorOnceDespiteRepeats) {
    open(500, 400);
    window.tool = 56;
    // One real press followed by three repeats, as a held key sends them. Only the first may ask
    // for a cursor, or the cursor would be set again for as long as Shift is held.
    for (bool repeat : {false, true, true, true}) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier, QString(), repeat);
        QApplication::sendEvent(view.get(), &press);
    }
    ASSERT_EQ(cursor_requests().size(), 1u);
    EXPECT_EQ(cursor_requests()[0], QPoint(0, 0));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
    QApplication::sendEvent(view.get(), &release);
    EXPECT_EQ(cursor_requests().size(), 2u) << "the release sets it back";
}

TEST_F(CanvasViewInput, EditingKeysReachTheEditingLayerWithTheirCode) {
    open(500, 400);
    window.editState[3] = 7; // a drag operation under way
    QTest::keyClick(view.get(), Qt::Key_Delete);
    QTest::keyClick(view.get(), Qt::Key_A);
    // Two keys were clicked but a single message came: A is not an editing key, and a key's
    // release hands on nothing. Delete also cleared the drag operation.
    ASSERT_EQ(messages(), std::vector<std::uint32_t>{WM_CHAR});
    EXPECT_EQ(handed_on()[0].page.x(), VK_DELETE);
    EXPECT_EQ(window.editState[3], 0);
    QTest::keyClick(view.get(), Qt::Key_Backspace);
    EXPECT_EQ(handed_on().size(), 1u) << "Backspace alone is no editing key";
    QTest::keyClick(view.get(), Qt::Key_Backspace, Qt::AltModifier);
    ASSERT_EQ(handed_on().size(), 2u) << "Alt+Backspace, the undo key, reaches the canvas";
    EXPECT_EQ(handed_on()[1].message, WM_CHAR);
    EXPECT_EQ(handed_on()[1].page.x(), VK_BACK);
}

TEST_F(CanvasViewInput, TheScriptCursorWinsOverTheToolCursor) {
    open(500, 400);
    // A cursor other than 0 is set on the view directly, and setCanvasCursor is asked only when
    // the value is 0.
    window.cursor = IDC_CROSS;
    EXPECT_TRUE(view->OnSetCursor());
    EXPECT_EQ(view->cursor().shape(), Qt::CrossCursor);
    EXPECT_TRUE(cursor_requests().empty());
    window.cursor = 0;
    EXPECT_TRUE(view->OnSetCursor());
    EXPECT_EQ(cursor_requests().size(), 1u);
}

TEST_F(CanvasViewInput, MovesWaitWhileAnObjectIsEditedInPlace) {
    open(500, 400);
    const QPoint at(window.pageOriginX + 30, window.pageOriginY + 40);
    send_mouse(view.get(), QEvent::MouseMove, at);
    ASSERT_EQ(handed_on().size(), 1u);
    GpkObject *edited = box(5, 5, 10, 10, RED);
    window.gpkList->edit_object = edited;
    send_mouse(view.get(), QEvent::MouseMove, at);
    EXPECT_EQ(handed_on().size(), 1u) << "the in-place editor keeps the mouse";
    // Taken back before the fixture tears the list down, so that no object is still marked as
    // being edited then.
    window.gpkList->edit_object = nullptr;
}

TEST_F(CanvasViewInput, TheAutoScrollTimerMovesTheMouseWhileADragIsOutside) {
    open(500, 400);
    show();
    // The timer has no mouse event to read, so the real pointer must be moved. The check below
    // stops the test where the platform did not move it.
    QCursor::setPos(view->mapToGlobal(QPoint(-30, 100)));
    ASSERT_EQ(view->mapFromGlobal(QCursor::pos()), QPoint(-30, 100));
    window.editState[0] = 1; // a drag is tracked
    // Set by hand, as if the timer had been started, and OnTimer is then called directly, so the
    // test does not depend on a tick.
    view->m_autoScrollTimer = 1;
    view->OnTimer(AUTO_SCROLL_TIMER_ID);
    QApplication::processEvents();
    ASSERT_EQ(handed_on().size(), 1u);
    EXPECT_EQ(handed_on()[0].message, WM_MOUSEMOVE);
    // The point is not clipped to the page: with an origin of 50 its x would be -30 - 50 = -80.
    EXPECT_EQ(handed_on()[0].page, QPoint(-30 - window.pageOriginX, 100 - window.pageOriginY));
    window.editState[0] = 0;
    // With no drag tracked, the next tick ends the timer by itself, and the handler gets no part
    // in it.
    view->OnTimer(AUTO_SCROLL_TIMER_ID);
    EXPECT_EQ(view->m_autoScrollTimer, 0) << "the drag is over";
}

std::vector<int> &switches() {
    static std::vector<int> log;
    return log;
}

TEST_F(CanvasViewInput, CtrlAndShiftSwitchASelectDragBetweenMoveAndCopy) {
    open(500, 400);
    window.tool = 17;
    switches().clear();
    // Answering true tells the view that the switch was made, which keeps it from asking for the
    // tool cursor as well.
    ViewServices().switchMoveCopyCursor = [](CPR_WIN *, int operation) {
        switches().push_back(operation);
        return true;
    };
    auto key = [&](QEvent::Type type, Qt::Key k, Qt::KeyboardModifiers held) {
        QKeyEvent event(type, k, held);
        QApplication::sendEvent(view.get(), &event);
    };
    key(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_TRUE(switches().empty()) << "Ctrl alone";
    key(QEvent::KeyPress, Qt::Key_Shift, Qt::ControlModifier | Qt::ShiftModifier);
    key(QEvent::KeyRelease, Qt::Key_Shift, Qt::ControlModifier);
    // Shift joining Ctrl passes 32, and letting go of Shift while Ctrl is held passes 31.
    EXPECT_EQ(switches(), (std::vector<int>{32, 31}));
    EXPECT_TRUE(cursor_requests().empty()) << "the switch took the place of the tool cursor";
}

// A picture of a few frames for the animation tests.
struct FakeFrames {
    int current = 0;
    int count = 3;
    std::vector<int> shown;
};
// The view only hands the image pointer on to the services, so it can really point to a FakeFrames
// as long as the services that read it are replaced too.
FakeFrames *frames_of(CPV2_Image *image) {
    return reinterpret_cast<FakeFrames *>(image);
}

// A request to the scheduler for the next frame. It is only written down and never fires, so the
// tests deliver each frame themselves.
struct OneShot {
    std::int32_t schedule;
    std::uint32_t window;
    std::uint64_t id;
    std::int32_t delay;
};
std::vector<OneShot> &one_shots() {
    static std::vector<OneShot> log;
    return log;
}
std::vector<std::pair<std::string, std::string>> &notifications() {
    static std::vector<std::pair<std::string, std::string>> log;
    return log;
}

class CanvasViewAnimation : public CanvasViewTest {
protected:
    CanvasViewAnimation() {
        one_shots().clear();
        notifications().clear();
        CanvasViewServices &s = ViewServices();
        // A frame delay of 30 is expected to reach the scheduler as 300, ten times as much, as GIF
        // delays in hundredths of a second become milliseconds.
        s.frameInfo = [](CPV2_Image *, int *delay, int *disposal) {
            *delay = 30;
            *disposal = 2;
            return true;
        };
        s.isLastFrame = [](CPV2_Image *i) {
            return frames_of(i)->current == frames_of(i)->count - 1;
        };
        // Steps first and logs the new index, so the frame on show at the start is not in the
        // list.
        s.nextFrame = [](CPV2_Image *i) { frames_of(i)->shown.push_back(++frames_of(i)->current); };
        s.firstFrame = [](CPV2_Image *i) {
            frames_of(i)->shown.push_back(frames_of(i)->current = 0);
        };
        s.runVideoNotify = [](const char *event, const char *name) {
            notifications().emplace_back(event, name);
            return true;
        };
        SchedulerCalls &t = Scheduler();
        t.addEventOneShot = [](std::int32_t schedule, std::uint32_t w, std::uint32_t message,
                               std::uint64_t wparam, std::int64_t, std::int32_t delay) {
            EXPECT_EQ(message, WM_ANIMATION_FRAME);
            one_shots().push_back({schedule, w, wparam, delay});
            return 1;
        };
        t.startSched = [](std::int32_t, std::int32_t) { return 1; };
        fixed_page(400, 300);
        open(500, 400);
        picture = box(10, 10, 40, 40, RED);
        picture->type = G_IMAGE;
        picture->image = reinterpret_cast<CPV2_Image *>(&frames);
        // The symbol gives the object its name, which is the one the script is told when the
        // animation stops.
        picture->definition = set_variable("anim_picture", TYPE_CHAR, 0, 0, "anim_picture");
    }
    ~CanvasViewAnimation() override {
        // The image is the fixture's own member and no real picture, so it is taken off the object
        // before the base class frees the list.
        if (picture) picture->image = nullptr;
    }
    LResult next_frame(std::uint64_t id) {
        // Sends what the scheduler would send. The 4 is the schedule, and the view uses it again
        // when it asks for the following frame.
        return SendMessage(handle_of(view.get()), WM_ANIMATION_FRAME, id, 4);
    }

    // The members are built before the constructor's body changes the tables, so they hold the
    // state to go back to. The scheduler's table is not saved by the base class.
    HookSwap<CanvasViewServices> view_swap{ViewServices()};
    HookSwap<SchedulerCalls> scheduler_swap{Scheduler()};
    FakeFrames frames;
    GpkObject *picture = nullptr;
};

TEST_F(CanvasViewAnimation, ALoopCountOfOnePlaysTheFramesOnceAndTellsTheScript) {
    picture->animation_loops = 1;
    const std::uint32_t id = CMeroCanvasView::AnimationObjectId(picture);
    EXPECT_EQ(CMeroCanvasView::AnimationObjectId(picture), id) << "one id per object";
    EXPECT_EQ(next_frame(id), 0);
    // The first message shows frame 1 and asks for another, the second shows frame 2 and asks
    // again, and the third finds the last frame with its single loop used up and sends stop. The
    // limit of 10 ends the test if the animation never stops.
    while (!one_shots().empty() && notifications().empty() && one_shots().size() < 10)
        EXPECT_EQ(next_frame(one_shots().back().id), 0);
    EXPECT_EQ(frames.shown, (std::vector<int>{1, 2})) << "the last frame stays";
    ASSERT_EQ(one_shots().size(), 2u) << "no frame is asked for after the last";
    EXPECT_EQ(one_shots()[0].delay, 300);
    EXPECT_EQ(one_shots()[0].schedule, 4);
    EXPECT_EQ(one_shots()[0].window, handle_of(view.get()));
    const std::vector<std::pair<std::string, std::string>> stop = {{"stop", "anim_picture"}};
    EXPECT_EQ(notifications(), stop);
}

TEST_F(CanvasViewAnimation, AFrameOfAnObjectThatIsGoneTouchesNothing) {
    picture->animation_loops = 5;
    // The id is taken while the object is still in the list, as a message already on its way would
    // carry it.
    const std::uint32_t id = CMeroCanvasView::AnimationObjectId(picture);
    picture->image = nullptr;
    UnlinkObject(&window, picture);
    // The destructor skips a null picture, so it does not touch the object that was unlinked.
    picture = nullptr;
    // An id is looked up again for each message, so a late frame is answered with -1 and neither
    // steps a picture nor asks for another.
    EXPECT_EQ(next_frame(id), -1);
    EXPECT_EQ(next_frame(987654), -1) << "an id never given";
    EXPECT_TRUE(frames.shown.empty());
    EXPECT_TRUE(one_shots().empty());
}

} // namespace
