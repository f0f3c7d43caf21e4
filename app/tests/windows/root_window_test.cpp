/*
 * Drives the hidden root window through its script timers, its closing and the media messages it
 * passes on. The fixture creates a new root and defines a script procedure that counts its own
 * calls in rt_ticks, so a timer's firing is read back from a script variable. Timers are fired
 * either by sending WM_TIMER by hand, which needs no waiting, or by letting the event loop run.
 * The root, QuitFlag and the completion hook outlive a test body, so they are put back afterwards.
 */
#include "window_test_support.h"

#include "app/merownd_app.h"
#include "app/root_window.h"

#include "engine/kelgen.h"

#include <QTest>

namespace {

class Root : public ::testing::Test {
protected:
    void SetUp() override {
        QuitFlag = 0;
        root = CreateRootWindow(nullptr);
        ASSERT_NE(root, nullptr);
        ASSERT_EQ(
            RunScriptText("function rt_tick\nbegin\nrt_ticks = rt_ticks + 1\nreturn yes\nend", 0),
            1);
        // Script variables may still hold an earlier test's count, so each test starts from zero.
        set_variable("rt_ticks", TYPE_INT, 0, 0, nullptr);
        // Timers are started and stopped by the procedure's symbol, which can be looked up only
        // once the script text has defined it.
        tick = find_variable("rt_tick");
    }
    void TearDown() override {
        DestroyRootWindow();
        QuitFlag = 0;
    }
    int ticks() { return value_int(find_variable("rt_ticks")); }

    CMeroRoot *root = nullptr;
    Symbol *tick = nullptr;
};

TEST_F(Root, IsAHiddenWindowOfTheClassTitledRoot) {
    EXPECT_TRUE(IsWindow(root->Handle()));
    EXPECT_FALSE(root->isVisible());
    EXPECT_EQ(root->windowTitle(), "root");
    EXPECT_EQ(RootWindow(), root);
    // TearDown destroys the root once more, so DestroyRootWindow has to accept that there is none.
    DestroyRootWindow();
    EXPECT_EQ(RootWindow(), nullptr);
}

TEST_F(Root, SixteenSlotsThenTheSeventeenthIsRefused) {
    // The long interval keeps the timers from firing on their own while the slots are being
    // counted.
    for (int i = 0; i < SCRIPT_TIMER_SLOTS; ++i)
        EXPECT_EQ(root->StartTimer(tick, 60000), 1) << i;
    EXPECT_EQ(root->StartTimer(tick, 60000), 0);
    // Two timers of one procedure: each stop takes one of them, then none is left.
    for (int i = 0; i < SCRIPT_TIMER_SLOTS; ++i)
        EXPECT_EQ(root->StopTimer(tick), 1) << i;
    EXPECT_EQ(root->StopTimer(tick), 0);
    EXPECT_EQ(root->StartTimer(tick, 60000), 1) << "a stopped slot is free again";
    EXPECT_EQ(root->StopTimer(tick), 1);
}

TEST_F(Root, TimersUseTheIds1025To1040AndATimerFiresOnce) {
    for (int i = 0; i < SCRIPT_TIMER_SLOTS; ++i)
        ASSERT_EQ(root->StartTimer(tick, 60000), 1);
    // The slots' ids answer WM_TIMER; other ids do nothing.
    SendMessage(root->Handle(), WM_TIMER, 1024, 0);
    // 1024 and 1041 lie just outside the sixteen ids, 1025 + 15 being 1040.
    SendMessage(root->Handle(), WM_TIMER, 1041, 0);
    EXPECT_EQ(ticks(), 0);
    for (std::uint32_t id = 1025; id <= 1040; ++id)
        SendMessage(root->Handle(), WM_TIMER, id, 0);
    EXPECT_EQ(ticks(), 16);
    // Firing has freed the slot, so its id no longer leads to the procedure. StopTimer finding
    // nothing shows the same for all the slots.
    SendMessage(root->Handle(), WM_TIMER, 1025, 0);
    EXPECT_EQ(ticks(), 16) << "each fired once";
    EXPECT_EQ(root->StopTimer(tick), 0);
}

TEST_F(Root, ARealTimerCallsItsProcedureOnceAndStopThenAnswers0) {
    ASSERT_EQ(root->StartTimer(tick, 5), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks() != 0; }, 5000));
    EXPECT_EQ(ticks(), 1);
    // Ten times the interval of 5: a periodic timer would have counted again by now.
    QTest::qWait(50);
    EXPECT_EQ(ticks(), 1) << "a script timer is not periodic";
    EXPECT_EQ(root->StopTimer(tick), 0);
}

TEST_F(Root, ClosingStopsEveryTimerAndRequestsTheQuit) {
    ASSERT_EQ(root->StartTimer(tick, 5), 1);
    ASSERT_EQ(root->StartTimer(tick, 60000), 1);
    SendMessage(root->Handle(), WM_CLOSE, 0, 0);
    EXPECT_EQ(QuitFlag, 1);
    EXPECT_TRUE(IsWindow(root->Handle())) << "the root stays until exit";
    EXPECT_EQ(root->StopTimer(tick), 0);
    // Long enough for the short timer to have fired if closing had left it running.
    QTest::qWait(50);
    EXPECT_EQ(ticks(), 0);
}

// At namespace scope because the hook's lambda captures nothing.
std::vector<std::pair<WParam, LParam>> completions;

TEST_F(Root, MediaCompletionGoesToTheMediaLayersHook) {
    completions.clear();
    // Had this message been kept or delivered later, the comparison at the end would find a third
    // entry.
    SendMessage(root->Handle(), MM_MCINOTIFY, 1, 7); // without a hook: nothing
    SetMediaCompletionHook(
        [](WParam code, LParam device) { completions.emplace_back(code, device); });
    SendMessage(root->Handle(), MM_MCINOTIFY, 1, 7);
    SendMessage(root->Handle(), MM_MCINOTIFY, 4, 9);
    SetMediaCompletionHook(nullptr);
    EXPECT_EQ(completions, (std::vector<std::pair<WParam, LParam>>{{1, 7}, {4, 9}}));
}

} // namespace
