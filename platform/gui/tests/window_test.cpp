/*
 * Tests the window layer that gives widgets handles and delivers messages to window procedures.
 * Most tests attach a widget to the "recording" class, cause messages by sending, posting or
 * simulated input, and then look them up in the shared list seen. Posted messages need
 * pump_pending_messages() before they appear there, whereas sent ones are handled before the call
 * returns. Widgets destroyed from within a handler go in two steps: the handle ends at once, and
 * the widget when deferred deletions are run.
 */
#include "platform/base/window_post.h"
#include "platform/gui/input_state.h"
#include "platform/gui/message_loop.h"
#include "platform/gui/window.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QThread>
#include <QWidget>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

struct Seen {
    WindowHandle window;
    MessageId message;
    WParam wparam;
    LParam lparam;
    bool on_ui_thread;
};
// The list has no lock, so procedures that record must run on the user interface thread. It
// outlives a test, which is why SetUp clears it.
std::vector<Seen> seen;
std::atomic<bool> post_returned{false};
bool returned_before_delivery = false;

// WM_USER + 7 is answered with twice its wparam so that a test can tell a handled send from a
// refused one: 21 gives 42, a refusal gives 0. For an animation frame the procedure also notes
// whether the post had already returned.
LResult recording_proc(WindowHandle window, MessageId message, WParam wparam, LParam lparam) {
    if (message == WM_ANIMATION_FRAME) returned_before_delivery = post_returned;
    seen.push_back({window, message, wparam, lparam, QThread::currentThread() == qApp->thread()});
    return message == WM_USER + 7 ? LResult(wparam * 2) : 0;
}

// Returns a copy, so a result already taken doesn't change when more messages arrive.
std::vector<Seen> seen_of(MessageId message) {
    std::vector<Seen> out;
    for (const Seen &s : seen)
        if (s.message == message) out.push_back(s);
    return out;
}

class WindowTest : public testing::Test {
protected:
    void SetUp() override {
        seen.clear();
        RegisterWindowClass("recording", recording_proc);
    }
};

TEST_F(WindowTest, HandlesAreNonZeroDistinctAndDieWithTheirWidget) {
    auto a = std::make_unique<QWidget>();
    auto b = std::make_unique<QWidget>();
    WindowHandle ha = attach_window(a.get(), "recording");
    WindowHandle hb = attach_window(b.get(), "recording");
    ASSERT_NE(ha, 0u);
    EXPECT_NE(ha, hb);
    EXPECT_EQ(attach_window(a.get(), "recording"), ha); // one handle per widget
    EXPECT_EQ(widget_of(ha), a.get());
    EXPECT_TRUE(IsWindow(ha));
    a.reset();
    EXPECT_FALSE(IsWindow(ha));
    EXPECT_EQ(widget_of(ha), nullptr);
    // A live window would answer 2 here, so 0 shows that the procedure was not reached.
    EXPECT_EQ(SendMessage(ha, WM_USER + 7, 1, 0), 0);
    // The freed slot may come back, but never under the stale handle.
    std::vector<std::unique_ptr<QWidget>> more;
    // Fifty new windows give a freed slot plenty of chances to be used again. If a new window got
    // the old handle, code still holding that handle would reach the wrong window.
    for (int i = 0; i < 50; ++i) {
        more.push_back(std::make_unique<QWidget>());
        EXPECT_NE(attach_window(more.back().get(), "recording"), ha);
    }
    EXPECT_FALSE(IsWindow(ha));
    EXPECT_EQ(attach_window(b.get(), "no such class"), 0u);
    EXPECT_TRUE(IsWindow(hb)); // the refusal leaves the window as it was
    EXPECT_EQ(SendMessage(hb, WM_USER + 7, 1, 0), 2);
}

TEST_F(WindowTest, AnimationMessagePostedFromAWorkerArrivesOnceOnTheUserInterfaceThread) {
    QWidget view;
    WindowHandle window = attach_window(&view, "recording");
    // Must be reset before the worker starts, or a value left from an earlier run would satisfy
    // the check on it.
    post_returned = false;
    std::thread worker([&] {
        // The scheduler posts through the base hook with the view's handle, never a pointer.
        EXPECT_TRUE(platform_post_window_message(window, WM_ANIMATION_FRAME, 42, -1));
        post_returned = true;
    });
    // Joining before pumping fixes the order: the post has returned by the time the message is
    // delivered.
    worker.join();
    EXPECT_TRUE(seen_of(WM_ANIMATION_FRAME).empty()); // queued, not delivered in the post
    pump_pending_messages();
    auto frames = seen_of(WM_ANIMATION_FRAME);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_TRUE(frames[0].on_ui_thread);
    EXPECT_TRUE(returned_before_delivery);
    EXPECT_EQ(frames[0].wparam, 42u);
    EXPECT_EQ(frames[0].lparam, -1);
    // A second pump delivers nothing more, which shows that the message left the queue.
    pump_pending_messages();
    EXPECT_EQ(seen_of(WM_ANIMATION_FRAME).size(), 1u);
}

TEST_F(WindowTest, PostsToAGoneWindowAreDropped) {
    auto view = std::make_unique<QWidget>();
    WindowHandle window = attach_window(view.get(), "recording");
    EXPECT_TRUE(PostMessage(window, WM_ANIMATION_FRAME, 1, 0)); // queued while alive
    // The first post was accepted and is lost with its window, while the second, made after this,
    // is refused at the call.
    view.reset();
    bool accepted = true;
    std::thread worker(
        [&] { accepted = platform_post_window_message(window, WM_ANIMATION_FRAME, 2, 0); });
    worker.join();
    EXPECT_FALSE(accepted);
    EXPECT_FALSE(IsWindow(window));
    pump_pending_messages();
    EXPECT_TRUE(seen_of(WM_ANIMATION_FRAME).empty());
}

LResult destroy_on_close(WindowHandle window, MessageId message, WParam wparam, LParam lparam) {
    recording_proc(window, message, wparam, lparam);
    return DefWindowProc(window, message, wparam, lparam); // closing destroys
}

TEST_F(WindowTest, DestroyingInsideAHandlerEndsTheHandlesAtOnceAndTheWidgetLater) {
    QPointer<QWidget> top = new QWidget;
    auto *child = new QWidget(top);
    WindowHandle t = attach_window(top, "recording");
    WindowHandle c = attach_window(child, "recording");
    SetWindowProc(t, destroy_on_close);
    EXPECT_EQ(SendMessage(t, WM_CLOSE, 0, 0), 0);
    EXPECT_FALSE(IsWindow(t));
    EXPECT_FALSE(IsWindow(c));
    // The child's procedure records too, yet one WM_DESTROY is expected for the pair, so code must
    // not count on getting one for a child.
    ASSERT_EQ(seen_of(WM_DESTROY).size(), 1u);
    EXPECT_FALSE(top.isNull()); // still there for the handler that is running
    EXPECT_FALSE(PostMessage(t, WM_USER, 0, 0));
    // No event loop runs in the test, so the deferred deletion has to be carried out by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(top.isNull());
}

// Keeps its window open when asked to close.
LResult refuse_close(WindowHandle window, MessageId message, WParam wparam, LParam lparam) {
    recording_proc(window, message, wparam, lparam);
    return message == WM_CLOSE ? 0 : DefWindowProc(window, message, wparam, lparam);
}

TEST_F(WindowTest, ClosingAToplevelWindowAsksItsProcedureFirst) {
    QPointer<QWidget> kept = new QWidget;
    WindowHandle k = attach_window(kept, "recording");
    SetWindowProc(k, refuse_close);
    kept->show();
    // close() reports false because the procedure answered WM_CLOSE without passing it to
    // DefWindowProc.
    EXPECT_FALSE(kept->close());
    EXPECT_TRUE(kept->isVisible());
    EXPECT_TRUE(IsWindow(k));
    QPointer<QWidget> closed = new QWidget;
    // This class doesn't record, so the count of WM_CLOSE below stays at the one from the kept
    // window.
    WindowHandle c = attach_window(closed, WINDOW_CLASS);
    closed->show();
    closed->close();
    EXPECT_FALSE(IsWindow(c));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.isNull());
    EXPECT_EQ(seen_of(WM_CLOSE).size(), 1u);
    // It refused to close and has no parent, so nothing else deletes it.
    delete kept;
}

TEST_F(WindowTest, SendIsSynchronousAndRefusedFromWorkers) {
    QWidget w;
    WindowHandle window = attach_window(&w, "recording");
    EXPECT_EQ(SendMessage(window, WM_USER + 7, 21, 0), 42);
    // Starts at -1 so that the 0 read later must have come from the refused call.
    LResult from_worker = -1;
    std::thread worker([&] { from_worker = SendMessage(window, WM_USER + 7, 21, 0); });
    worker.join();
    EXPECT_EQ(from_worker, 0);
    EXPECT_EQ(seen_of(WM_USER + 7).size(), 1u);
}

TEST_F(WindowTest, WideParametersKeepAllSixtyFourBits) {
    QWidget w;
    WindowHandle window = attach_window(&w, "recording");
    // Both values need more than 32 bits. Cut to its low half, the first would arrive as
    // 0x76543210.
    const WParam wide = 0xFEDCBA9876543210ull;
    const LParam negative = -0x123456789ALL;
    PostMessage(window, WM_USER + 3, wide, negative);
    pump_pending_messages();
    ASSERT_EQ(seen_of(WM_USER + 3).size(), 1u);
    EXPECT_EQ(seen_of(WM_USER + 3)[0].wparam, wide);
    EXPECT_EQ(seen_of(WM_USER + 3)[0].lparam, negative);
    EXPECT_EQ(GET_X_LPARAM(MAKELPARAM(-3, -7)), -3);
    EXPECT_EQ(GET_Y_LPARAM(MAKELPARAM(-3, -7)), -7);
    // The low half holds 65536 - 3 = 65533, and GET_X_LPARAM reads the same bits as -3.
    // Coordinates must be read with the signed form, as they can be negative.
    EXPECT_EQ(LOWORD(MAKELPARAM(-3, 5)), 0xFFFD); // the unsigned reading of the same half
}

TEST_F(WindowTest, RegisteredMessagesShareOneNumberPerName) {
    MessageId quit = RegisterWindowMessage("BelvantoExternalQuit");
    MessageId notify = RegisterWindowMessage("BelvantoNotifyHost");
    EXPECT_GE(quit, WM_REGISTERED_FIRST);
    EXPECT_NE(quit, notify);
    // Names are compared without regard to case, and an empty name gets no number but 0.
    EXPECT_EQ(RegisterWindowMessage("belvantoexternalquit"), quit);
    EXPECT_EQ(RegisterWindowMessage(""), 0u);
}

// A subclassing procedure that doubles one message and passes the rest down.
WindowProc previous_proc = nullptr;
// previous_proc is null until SubclassDlgItem has returned, so a message must not be sent to the
// subclassed window before the result is stored.
LResult doubling_proc(WindowHandle window, MessageId message, WParam wparam, LParam lparam) {
    LResult base = CallWindowProc(previous_proc, window, message, wparam, lparam);
    return message == WM_USER + 7 ? base * 2 : base;
}

// Answers reflected clicks itself when asked to.
bool reflect_takes_clicks = false;
LResult reflecting_proc(WindowHandle window, MessageId message, WParam wparam, LParam lparam) {
    if (message == WM_REFLECT_BASE + WM_COMMAND && reflect_takes_clicks) return 1;
    return recording_proc(window, message, wparam, lparam);
}

TEST_F(WindowTest, ChildrenByIdSubclassingAndReflectedNotifications) {
    QWidget parent;
    auto *child = new QWidget(&parent);
    WindowHandle p = attach_window(&parent, "recording");
    WindowHandle c = attach_window(child, "recording");
    SetDlgCtrlID(c, 1001);
    EXPECT_EQ(GetDlgItem(p, 1001), c);
    EXPECT_EQ(GetDlgItem(p, 1002), 0u);
    EXPECT_EQ(GetParent(c), p);

    // No child has the id 1002, so nothing is subclassed and null comes back.
    EXPECT_EQ(SubclassDlgItem(1002, p, doubling_proc), nullptr);
    previous_proc = SubclassDlgItem(1001, p, doubling_proc);
    EXPECT_EQ(previous_proc, recording_proc);
    // recording_proc turns 5 into 10 and doubling_proc makes that 20, which proves that both ran.
    EXPECT_EQ(SendMessage(c, WM_USER + 7, 5, 0), 20);

    SetWindowProc(c, reflecting_proc);
    reflect_takes_clicks = true;
    // The child is offered the click first, under the reflected number. Its nonzero answer becomes
    // the result and keeps WM_COMMAND from the parent.
    EXPECT_EQ(SendNotification(c, BN_CLICKED), 1);
    EXPECT_TRUE(seen_of(WM_COMMAND).empty());
    reflect_takes_clicks = false;
    // Now the child answers 0 and the parent gets WM_COMMAND, with the child's id in the low word
    // of wparam, the code in the high word and the child's handle in lparam.
    SendNotification(c, BN_CLICKED);
    auto commands = seen_of(WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].window, p);
    EXPECT_EQ(LOWORD(commands[0].wparam), 1001);
    EXPECT_EQ(HIWORD(commands[0].wparam), BN_CLICKED);
    EXPECT_EQ(WindowHandle(commands[0].lparam), c);
}

// Takes every right-button press before any procedure sees it.
bool take_right_button(WindowHandle, const Msg &m) {
    // Returning true stops the message. The release is let through, so the test expects
    // WM_RBUTTONUP without a matching press.
    return m.message == WM_RBUTTONDOWN;
}

TEST_F(WindowTest, ToolkitInputArrivesAsMessagesThroughPreTranslation) {
    QWidget w;
    w.resize(100, 80);
    WindowHandle window = attach_window(&w, "recording");
    w.show();
    QTest::mouseClick(&w, Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 20));
    auto downs = seen_of(WM_LBUTTONDOWN);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].window, window);
    EXPECT_EQ(GET_X_LPARAM(downs[0].lparam), 10);
    EXPECT_EQ(GET_Y_LPARAM(downs[0].lparam), 20);
    EXPECT_EQ(downs[0].wparam, MK_LBUTTON | MK_SHIFT);
    EXPECT_EQ(seen_of(WM_LBUTTONUP).size(), 1u);

    SetPreTranslate(window, take_right_button);
    QTest::mouseClick(&w, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_TRUE(seen_of(WM_RBUTTONDOWN).empty());
    EXPECT_EQ(seen_of(WM_RBUTTONUP).size(), 1u);

    QTest::keyClick(&w, Qt::Key_A);
    auto keys = seen_of(WM_KEYDOWN);
    ASSERT_EQ(keys.size(), 1u);
    // WM_KEYDOWN carries the key itself, a capital letter whatever the shift state, while WM_CHAR
    // carries the typed character, here a small one.
    EXPECT_EQ(keys[0].wparam, WParam('A'));
    ASSERT_EQ(seen_of(WM_CHAR).size(), 1u);
    EXPECT_EQ(seen_of(WM_CHAR)[0].wparam, WParam('a'));
}

TEST_F(WindowTest, InputLeftToAChildWidgetNeverReachesTheParentWindow) {
    QWidget parent;
    parent.resize(100, 100);
    auto *child = new QLineEdit(&parent);
    child->setGeometry(10, 10, 50, 50);
    WindowHandle p = attach_window(&parent, "recording");
    WindowHandle c = attach_window(child, WINDOW_CLASS); // leaves everything to the widget
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    child->setFocus();
    QTest::mouseClick(child, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::keyClick(child, Qt::Key_B);
    for (const Seen &s : seen)
        EXPECT_FALSE(s.message >= WM_KEYDOWN && s.message <= WM_MBUTTONDBLCLK && s.window == p)
            << std::hex << s.message;
    EXPECT_TRUE(IsWindow(c));
    EXPECT_EQ(child->text(), "b"); // the widget did what it does with the key
    // The point lies outside the child, which ends before 60. The one press recorded shows that
    // the parent does receive input of its own, so its silence above means something.
    QTest::mouseClick(&parent, Qt::LeftButton, {}, QPoint(80, 80)); // its own area
    EXPECT_EQ(seen_of(WM_LBUTTONDOWN).size(), 1u);
}

TEST_F(WindowTest, CapturedMouseMoveLeftAndAboveComesBackSigned) {
    QWidget top;
    top.resize(200, 200);
    auto *view = new QWidget(&top);
    view->setGeometry(50, 60, 100, 100);
    WindowHandle window = attach_window(view, "recording");
    top.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&top));
    EXPECT_EQ(SetCapture(window), 0u);
    EXPECT_EQ(GetCapture(), window);
    // The point is (47, 53) on the parent. Less the view's origin of (50, 60) that is (-3, -7),
    // and the capture sends it to the view although the pointer is outside it.
    QTest::mouseMove(&top, QPoint(50 - 3, 60 - 7)); // outside the view, on its parent
    // A real display delivers the move a little later.
    EXPECT_TRUE(QTest::qWaitFor([] { return !seen_of(WM_MOUSEMOVE).empty(); }, 2000));
    auto moves = seen_of(WM_MOUSEMOVE);
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.back().window, window);
    EXPECT_EQ(GET_X_LPARAM(moves.back().lparam), -3);
    EXPECT_EQ(GET_Y_LPARAM(moves.back().lparam), -7);
    ReleaseCapture();
    EXPECT_EQ(GetCapture(), 0u);
    // Earlier moves must be cleared, or the check that no move arrives after the release would
    // fail on them.
    seen.clear();
    QTest::mouseMove(&top, QPoint(10, 10));
    EXPECT_TRUE(seen_of(WM_MOUSEMOVE).empty()); // the parent is not a window of ours
}

} // namespace
