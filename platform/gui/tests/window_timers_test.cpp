/*
 * Runs real timers through the message loop and checks their ids, their order and the silence of
 * timers that were killed or whose window is gone. The window procedure records WM_TIMER ids in a
 * shared list, and the tests wait on the length of that list, so the fixture empties it before
 * each test.
 */
#include "platform/gui/window_timers.h"

#include "platform/gui/message_loop.h"
#include "platform/gui/window.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

constexpr std::uint32_t FIRST_SCRIPT_TIMER = 1025;
std::vector<WParam> fired;

// A one-shot timer, as the script timers are: the procedure kills it when it fires.
LResult timer_proc(WindowHandle window, MessageId message, WParam wparam, LParam lparam) {
    if (message == WM_TIMER) {
        fired.push_back(wparam);
        KillTimer(window, std::uint32_t(wparam));
        return 0;
    }
    return DefWindowProc(window, message, wparam, lparam);
}

class WindowTimersTest : public testing::Test {
protected:
    void SetUp() override {
        fired.clear();
        // From the second test on this returns false, as the name is taken; the first registration
        // still serves.
        RegisterWindowClass("timer test", timer_proc);
        window = attach_window(root.get(), "timer test");
    }
    std::unique_ptr<QWidget> root = std::make_unique<QWidget>();
    WindowHandle window = 0;
};

TEST_F(WindowTimersTest, TimersFireThroughTheLoopWithTheirIds) {
    EXPECT_EQ(SetTimer(window, FIRST_SCRIPT_TIMER + 1, 30), FIRST_SCRIPT_TIMER + 1);
    // Set second but due first, at 5 ms against 30, so the expected order is by due time.
    EXPECT_EQ(SetTimer(window, FIRST_SCRIPT_TIMER, 5), FIRST_SCRIPT_TIMER);
    EXPECT_TRUE(wait_while([] { return fired.size() < 2; }));
    EXPECT_EQ(fired, (std::vector<WParam>{FIRST_SCRIPT_TIMER, FIRST_SCRIPT_TIMER + 1}));
    EXPECT_FALSE(KillTimer(window, FIRST_SCRIPT_TIMER)); // killed when it fired
}

TEST_F(WindowTimersTest, KilledTimersAndTimersOfGoneWindowsStaySilent) {
    SetTimer(window, 7, 1);
    EXPECT_TRUE(KillTimer(window, 7));
    EXPECT_FALSE(KillTimer(window, 7));
    SetTimer(window, 8, 1);
    root.reset();
    EXPECT_EQ(SetTimer(window, 9, 1), 0u);
    QWidget other;
    WindowHandle watch = attach_window(&other, "timer test");
    // Due long after the 1 ms timers, so a stray 7 or 8 would be recorded ahead of 10 and fail the
    // comparison.
    SetTimer(watch, 10, 40);
    EXPECT_TRUE(wait_while([] { return fired.empty(); }));
    EXPECT_EQ(fired, (std::vector<WParam>{10}));
    EXPECT_EQ(SetTimer(watch, 0, 1), 0u);
}

} // namespace
