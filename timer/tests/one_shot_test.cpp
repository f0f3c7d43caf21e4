/*
 * Drives one-shot events on a hand-fired timer and checks on which tick a message is posted, with
 * which values, and what becomes of the schedule afterwards. The schedules here hold no moving
 * objects, so the first post seen is a one-shot message. Each tick is followed by emptying the
 * post list, which ties a post to its tick.
 */
#include "scheduler_fixture.h"

namespace {

using OneShotTest = SchedulerTest;

constexpr std::uint32_t kTarget = 77;

// Ticks until something is posted; the tick number, or 0 after 100 ticks.
int ticks_until_post(ManualTimer &timer, TestWindows &windows, std::vector<Post> &posts) {
    // A second call counts on from where the previous one stopped. The limit turns a message that
    // never comes into a failed check instead of an endless loop.
    for (int tick = 1; tick <= 100; ++tick) {
        timer.fire();
        posts = windows.take();
        if (!posts.empty()) return tick;
    }
    return 0;
}

TEST_F(OneShotTest, PostedOnTheTickAfterTheDelayWithItsExactMessage) {
    windows.add(kTarget);
    const struct {
        std::uint32_t smallest;
        std::int32_t period, delay;
    } cases[] = {
        {1, 150, 50},  {15, 200, 50}, {0, 250, 50},   {25, 300, 50},
        {60, 500, 50}, {0, 250, 200}, {0, 250, 1000}, {1, 150, 1000},
    };
    for (const auto &c : cases) {
        use_timer(c.smallest);
        const std::int32_t h = CreateSched(kHost);
        // Both values need more than 32 bits and lparam is negative, so a cut-off half or a lost
        // sign would show below.
        const std::int32_t e =
            AddEventOneShot(h, kTarget, 0x401, 0x1122334455667788u, -0x1234567890, c.delay);
        ASSERT_EQ(e, 0);
        ASSERT_EQ(StartSched(h, 0), 1);
        std::vector<Post> posts;
        const int tick = ticks_until_post(*timer, windows, posts);
        // Delays below 200 ms count as 200.
        const std::int32_t delay = std::max(c.delay, 200);
        // The division drops the remainder: 1000 ms at 150 ms gives 6 + 2, tick 8. A 50 ms delay
        // at 150 ms gives 200 / 150 + 2, tick 3; without the 200 ms minimum it would be tick 2.
        EXPECT_EQ(tick, delay / c.period + 2) << c.period << " ms, delay " << c.delay;
        ASSERT_EQ(posts.size(), 1u);
        EXPECT_EQ(posts[0].window, kTarget);
        EXPECT_EQ(posts[0].message, 0x401u);
        EXPECT_EQ(posts[0].wparam, 0x1122334455667788u);
        EXPECT_EQ(posts[0].lparam, -0x1234567890);
        EXPECT_EQ(DeleteEvent(h, e), 0) << "the slot is empty";
        timer->fire(10);
        EXPECT_TRUE(windows.take().empty()) << "posted once";
        DeleteAllScheds(0);
    }
}

TEST_F(OneShotTest, FiringStopsTheScheduleAndEveryLaterOneShotFiresWithIt) {
    windows.add(kTarget);
    const std::int32_t h = CreateSched(kHost);
    AddEventOneShot(h, kTarget, 0x401, 1, 0, 200);
    AddEventOneShot(h, kTarget, 0x402, 2, 0, 60000);
    AddEventOneShot(h, kTarget, 0x403, 3, 0, 60000);
    ASSERT_EQ(StartSched(h, 0), 1);
    std::vector<Post> posts;
    EXPECT_EQ(ticks_until_post(*timer, windows, posts), 2);
    // The two 60000 ms events go out on tick 2 as well, in slot order.
    ASSERT_EQ(posts.size(), 3u);
    EXPECT_EQ(posts[0].message, 0x401u);
    EXPECT_EQ(posts[1].message, 0x402u);
    EXPECT_EQ(posts[2].message, 0x403u);
    EXPECT_TRUE(timer->running()) << "the shared timer runs on for other schedules";

    // The way the program plays frames: the next one-shot event, then start again.
    EXPECT_EQ(AddEventOneShot(h, kTarget, 0x401, 4, 0, 250), 0);
    EXPECT_EQ(StartSched(h, 0), 0) << "the timer exists already";
    // The count starts again with the restart: 250 / 250 + 2 = 3.
    EXPECT_EQ(ticks_until_post(*timer, windows, posts), 3);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].wparam, 4u);
}

TEST_F(OneShotTest, EarlierOneShotOfAnotherScheduleDoesNotFireThisOne) {
    windows.add(kTarget);
    const std::int32_t a = CreateSched(kHost);
    const std::int32_t b = CreateSched(kOtherHost);
    AddEventOneShot(a, kTarget, 0x401, 1, 0, 200);
    AddEventOneShot(b, kTarget, 0x401, 2, 0, 1000);
    StartSched(a, 0);
    StartSched(b, 0);
    std::vector<Post> posts;
    EXPECT_EQ(ticks_until_post(*timer, windows, posts), 2);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].wparam, 1u);
    // Tick 6 for this schedule, 1000 / 250 + 2, of which two have already been fired.
    EXPECT_EQ(ticks_until_post(*timer, windows, posts), 4);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].wparam, 2u);
}

} // namespace
