/*
 * Checks the tick period the library asks of its timer for a range of device capabilities, and the
 * smallest period reported for the real clock.
 */
#include "scheduler_fixture.h"

#include "timer/steady_clock_timer.h"

namespace {

using TickPeriodTest = SchedulerTest;

TEST_F(TickPeriodTest, SharedTimerPeriodFollowsTheSmallestSupportedPeriod) {
    const struct {
        std::optional<std::uint32_t> smallest;
        std::uint32_t period;
    } cases[] = {
        {0, 250},  {1, 150},  {9, 150},  {10, 200}, {15, 200},   {19, 200},           {20, 300},
        {25, 300}, {49, 300}, {50, 500}, {60, 500}, {1000, 500}, {std::nullopt, 500},
    };
    for (const auto &c : cases) {
        ManualTimer &t = use_timer(c.smallest);
        const std::int32_t h = CreateSched(kHost);
        ASSERT_EQ(StartSched(h, 0), 1);
        // 9999 only labels the nullopt case in a failure message.
        EXPECT_EQ(t.started_period(), c.period) << c.smallest.value_or(9999);
        DeleteAllScheds(0);
    }
}

TEST(SteadyClockProbe, SubMillisecondClockRoundsUpToOneMillisecond) {
    // Linux's monotonic clock resolves in nanoseconds; a millisecond timer cannot go below 1.
    EXPECT_EQ(timer_lib::clock_smallest_period(), std::optional<std::uint32_t>(1));
}

} // namespace
