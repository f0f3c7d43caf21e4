/*
 * Posts messages to a window whose procedure writes down what it receives, then runs the waits and
 * loops and compares the order of the entries. Some messages make the procedure itself start a
 * nested wait, a modal loop or a toolkit loop, so that quits and idle calls can be checked from
 * inside another loop. Timers deliver what must arrive while a loop is blocked. The log and flags
 * are shared by the tests: the fixture resets the main ones before each test and drains the queue
 * after it.
 */
#include "platform/gui/message_loop.h"

#include "platform/base/movable_memory.h"
#include "platform/gui/window.h"

#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// From WM_USER up, so that none of them meets a system message.
constexpr MessageId SET_SHOWN = WM_USER + 20;
constexpr MessageId NOTE = WM_USER + 21;
constexpr MessageId RUN_INNER_WAIT = WM_USER + 22;
constexpr MessageId QUIT = WM_USER + 23;
constexpr MessageId RUN_MODAL = WM_USER + 24;
constexpr MessageId END_MODAL = WM_USER + 25;
constexpr MessageId RUN_TOOLKIT_LOOP = WM_USER + 26;

std::vector<std::string> events;
bool shown = false;
// Held at file level because the window procedure starts and ends the modal loop and cannot see
// the fixture.
WindowHandle dialog_window = 0;
int modal_result = 0;

// Messages not listed are answered with 0 and not passed on, so the log holds only what the tests
// posted.
LResult loop_proc(WindowHandle window, MessageId message, WParam wparam, LParam) {
    switch (message) {
    case SET_SHOWN:
        shown = true;
        events.push_back("shown");
        break;
    case NOTE:
        events.push_back("note " + std::to_string(wparam));
        break;
    case RUN_INNER_WAIT:
        // A wait that no message ends: only the quit does, and it is consumed there; the loop
        // outside gets the next quit.
        events.push_back(wait_while([] { return true; }) ? "inner ended" : "inner quit");
        PostMessage(window, QUIT, 9, 0);
        break;
    case QUIT:
        PostQuitMessage(int(wparam));
        break;
    case RUN_MODAL:
        // Does not return until EndDialog or a quit ends the modal loop, so the entry below comes
        // after the notes handled inside it.
        modal_result = RunModalLoop(dialog_window);
        events.push_back("modal " + std::to_string(modal_result));
        break;
    case END_MODAL:
        EndDialog(dialog_window, int(wparam));
        break;
    case RUN_TOOLKIT_LOOP: {
        // As a pop-up menu or a toolkit dialog runs its own loop.
        QEventLoop loop;
        QTimer::singleShot(40, &loop, &QEventLoop::quit);
        loop.exec();
        events.push_back("toolkit loop done");
        break;
    }
    }
    return 0;
}

long idle_runs = 0;
// Answering false asks for no further idle call until something else happens.
bool counting_idle(long) {
    ++idle_runs;
    events.push_back("idle");
    return false;
}

std::vector<long> idle_counts;
// True for 0, 1 and 2 and false for 3, so one idle period gives the four calls 0, 1, 2, 3.
bool idle_three_more(long count) {
    idle_counts.push_back(count);
    return count < 3;
}

class MessageLoopTest : public testing::Test {
protected:
    void SetUp() override {
        events.clear();
        shown = false;
        idle_runs = 0;
        RegisterWindowClass("loop test", loop_proc);
        window = attach_window(&widget, "loop test");
        dialog_window = attach_window(&dialog, "loop test");
    }
    void TearDown() override {
        // The handler goes first, then the messages a test left behind are delivered while its
        // widgets still exist. Otherwise they could show up in the next test.
        set_idle_handler(nullptr);
        pump_pending_messages();
    }
    QWidget widget, dialog;
    WindowHandle window = 0;
};

TEST_F(MessageLoopTest, WaitReturnsRightAfterTheMessageThatEndsIt) {
    PostMessage(window, NOTE, 1, 0);
    PostMessage(window, SET_SHOWN, 0, 0);
    PostMessage(window, NOTE, 2, 0);
    EXPECT_TRUE(wait_while([] { return !shown; }));
    // "note 2" is still queued: the wait looks at its condition after each message and does not
    // empty the queue first.
    EXPECT_EQ(events, (std::vector<std::string>{"note 1", "shown"}));
    pump_pending_messages(); // what is left goes to the next loop
    EXPECT_EQ(events.back(), "note 2");
    // A wait whose condition already holds takes no message.
    PostMessage(window, NOTE, 3, 0);
    EXPECT_TRUE(wait_while([] { return !shown; }));
    EXPECT_EQ(events.back(), "note 2");
}

// No message is posted here, so the wait must look at its condition again after toolkit events
// too, or it would block for good.
TEST_F(MessageLoopTest, AWaitEndsWhenATimerMeetsItsCondition) {
    bool done = false;
    QTimer::singleShot(20, [&] { done = true; });
    EXPECT_TRUE(wait_while([&] { return !done; }));
    EXPECT_TRUE(done);
}

TEST_F(MessageLoopTest, QuitTakenByAnInnerLoopIsConsumedAndTheOuterLoopRunsOn) {
    PostMessage(window, RUN_INNER_WAIT, 0, 0);
    PostMessage(window, QUIT, 5, 0); // taken by the inner wait
    PostMessage(window, NOTE, 1, 0); // posted before the quit was taken, so delivered first
    // The inner wait takes quit 5 and delivers the note before it ends. The procedure then posts a
    // quit with 9, which is the one this loop returns.
    EXPECT_EQ(run_application_loop(), 9);
    EXPECT_EQ(events, (std::vector<std::string>{"note 1", "inner quit"}));
}

TEST_F(MessageLoopTest, QuitWaitsUntilThePostedQueueIsEmpty) {
    // Asked for before the notes are posted, yet they are delivered first: a quit is a pending
    // state and has no place in the queue.
    PostQuitMessage(3);
    PostMessage(window, NOTE, 1, 0);
    PostMessage(window, NOTE, 2, 0);
    EXPECT_EQ(run_application_loop(), 3);
    EXPECT_EQ(events, (std::vector<std::string>{"note 1", "note 2"}));
}

TEST_F(MessageLoopTest, IdleRunsAfterTheQueueEmptiesAndNeverInsideAModalLoop) {
    set_idle_handler(counting_idle);
    PostMessage(window, NOTE, 1, 0);
    PostMessage(window, NOTE, 2, 0);
    PostMessage(window, RUN_MODAL, 0, 0);
    // Inside the modal loop: messages go on, the queue empties, and still no idle.
    QTimer::singleShot(20, [this] { PostMessage(window, NOTE, 3, 0); });
    QTimer::singleShot(60, [this] { PostMessage(window, END_MODAL, 2, 0); });
    // The timers follow the steps: the note at 20 ms and the end at 60 fall inside the modal loop,
    // and this quit comes after it, leaving the outer loop time to go idle.
    QTimer::singleShot(100, [this] { PostMessage(window, QUIT, 0, 0); });
    EXPECT_EQ(run_application_loop(), 0);
    // At least 5, since idle may run more than once before the quit.
    ASSERT_GE(events.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(events.begin(), events.begin() + 4),
              (std::vector<std::string>{"note 1", "note 2", "note 3", "modal 2"}));
    EXPECT_EQ(events[4], "idle");
    EXPECT_EQ(modal_result, 2);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(MessageLoopTest, IdleDoesNotRunInsideAWait) {
    set_idle_handler(counting_idle);
    // For about 30 ms the queue is empty while the wait blocks, which would start idle calls in
    // the application loop.
    QTimer::singleShot(30, [this] { PostMessage(window, SET_SHOWN, 0, 0); });
    EXPECT_TRUE(wait_while([] { return !shown; }));
    EXPECT_EQ(idle_runs, 0);
}

TEST_F(MessageLoopTest, IdleCallsRiseWhileTheHandlerWantsMoreAndStartAgainAfterAMessage) {
    idle_counts.clear();
    set_idle_handler(idle_three_more);
    QTimer::singleShot(30, [this] { PostMessage(window, NOTE, 1, 0); });
    QTimer::singleShot(60, [this] { PostMessage(window, QUIT, 0, 0); });
    run_application_loop();
    // 0 to 3, then nothing however long the loop blocks, then 0 to 3 again after the note
    // (and once more after the quit's message).
    std::vector<long> once{0, 1, 2, 3};
    ASSERT_GE(idle_counts.size(), 8u);
    EXPECT_EQ(std::vector<long>(idle_counts.begin(), idle_counts.begin() + 4), once);
    EXPECT_EQ(std::vector<long>(idle_counts.begin() + 4, idle_counts.begin() + 8), once);
    EXPECT_EQ(events, (std::vector<std::string>{"note 1"}));
}

TEST_F(MessageLoopTest, IdleDoesNotRunInsideANestedToolkitLoop) {
    set_idle_handler(counting_idle);
    PostMessage(window, RUN_TOOLKIT_LOOP, 0, 0);
    // Well after the toolkit loop's 40 ms, so the first idle call can only come once that loop is
    // over.
    QTimer::singleShot(80, [this] { PostMessage(window, QUIT, 0, 0); });
    run_application_loop();
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0], "toolkit loop done");
    EXPECT_EQ(events[1], "idle");
}

TEST_F(MessageLoopTest, QuitInsideAModalLoopEndsItAndTheLoopOutside) {
    PostMessage(window, RUN_MODAL, 0, 0);
    QTimer::singleShot(10, [this] { PostMessage(window, QUIT, 4, 0); });
    EXPECT_EQ(run_application_loop(), 4);
    // A modal loop ended by a quit returns -1 and leaves the quit for the loop outside, which
    // returns its 4. A wait, by contrast, consumes it.
    EXPECT_EQ(events, (std::vector<std::string>{"modal -1"}));
}

TEST_F(MessageLoopTest, ADropPostedToAWindowThatDiesIsFreedWithItsMessage) {
    QWidget doomed;
    WindowHandle target = attach_window(&doomed, "loop test");
    MemHandle dropped = mem_alloc(0, 32);
    MemHandle kept = mem_alloc(0, 32);
    ASSERT_TRUE(PostMessage(target, WM_DROPFILES, WParam(dropped), 0));
    ASSERT_TRUE(PostMessage(target, NOTE, WParam(kept), 0));
    // Destroyed while both messages are still queued, so the pump finds no window to give them to.
    // The dropped block belongs to its message and must be freed with it; for the note the same
    // word is just a number.
    DestroyWindow(target);
    pump_pending_messages();
    EXPECT_FALSE(mem_is_valid(dropped)) << "nobody else can free the block";
    EXPECT_TRUE(mem_is_valid(kept)) << "other messages' words are no blocks";
    mem_free(kept);
}

} // namespace
