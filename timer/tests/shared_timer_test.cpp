/*
 * Checks that all schedules share one timer: who starts it, who stops or pauses it, and what the
 * others notice. Most tests build a schedule whose moving text causes one plain invalidation of
 * its host per tick, so counting those messages counts the ticks that reached it. StartSched
 * answers 1 when it started the timer, and 0 also when the schedule merely joined a running one.
 */
#include "scheduler_fixture.h"

#include <stdexcept>

namespace {

class SharedTimerTest : public SchedulerTest {
protected:
    // A schedule on `host` whose moving text repaints it on every tick.
    std::int32_t ticking_schedule(std::uint32_t host, MovedObject &o) {
        const std::int32_t h = CreateSched(host);
        add_rect(h, o, 0, 0, 100, 20, 1, 5.0, 0xffff);
        InitSched(h, 640, 480);
        return h;
    }
    // Takes every recorded post, including those to other windows, so a second call sees just what
    // came later.
    std::size_t ticks_seen(std::uint32_t host) {
        return count_messages(posts_to(windows.take(), host), kInvalidateRectMessage);
    }
};

TEST_F(SharedTimerTest, SecondScheduleJoinsTheRunningTimerAndStoppingEitherStopsBoth) {
    const std::int32_t a = ticking_schedule(kHost, objects[0]);
    const std::int32_t b = ticking_schedule(kOtherHost, objects[1]);
    EXPECT_EQ(StartSched(a, 0), 1);
    // The 0 does not mean b stayed idle: it gets all three ticks fired below.
    EXPECT_EQ(StartSched(b, 0), 0);
    EXPECT_EQ(StartSched(a, 0), 0); // already running
    EXPECT_EQ(timer->starts(), 1);
    timer->fire(3);
    std::vector<Post> posts = windows.take();
    EXPECT_EQ(count_messages(posts_to(posts, kHost), kInvalidateRectMessage), 3u);
    EXPECT_EQ(count_messages(posts_to(posts, kOtherHost), kInvalidateRectMessage), 3u);

    EXPECT_EQ(StopSched(b), 1);
    EXPECT_FALSE(timer->running());
    EXPECT_EQ(StopSched(a), 0);     // no timer left to stop
    EXPECT_EQ(StartSched(a, 0), 0); // still marked running: refuses, starts nothing
    EXPECT_FALSE(timer->running());
    // Drops earlier posts so that the count below covers the two new ticks alone.
    windows.take();

    EXPECT_EQ(StartSched(b, 0), 1); // a new timer; a, still running, ticks with it
    timer->fire(2);
    EXPECT_EQ(ticks_seen(kHost), 2u);
}

// Each tick carries the id of the timer that sent it. The first timer's id is refused while
// paused, and still refused once ContinueSched has a timer running again; a regular tick then gets
// through.
TEST_F(SharedTimerTest, LateTickOfAStoppedTimerIsIgnored) {
    const std::int32_t h = ticking_schedule(kHost, objects[0]);
    ASSERT_EQ(StartSched(h, 0), 1);
    const std::uint32_t first = timer->last_id();
    ASSERT_EQ(PauseSched(h), 1);
    windows.take();
    timer->deliver_late(first);
    EXPECT_TRUE(windows.take().empty());
    ASSERT_EQ(ContinueSched(h), 1);
    timer->deliver_late(first);
    EXPECT_TRUE(windows.take().empty());
    timer->fire();
    EXPECT_EQ(ticks_seen(kHost), 1u);
}

// Pausing belongs to the shared timer, not to a schedule: a pauses it and b continues it, and both
// then tick. A StartSched in between marks its schedule as started without ending the pause.
TEST_F(SharedTimerTest, PauseHaltsEveryScheduleUntilContinue) {
    const std::int32_t a = ticking_schedule(kHost, objects[0]);
    const std::int32_t b = ticking_schedule(kOtherHost, objects[1]);
    EXPECT_EQ(PauseSched(a), 0); // no timer yet
    EXPECT_EQ(ContinueSched(a), 0);
    StartSched(a, 0);
    StartSched(b, 0);
    EXPECT_EQ(PauseSched(a), 1);
    EXPECT_FALSE(timer->running());
    EXPECT_EQ(StartSched(a, 0), 0); // paused: started, but the timer stays off
    EXPECT_FALSE(timer->running());
    EXPECT_EQ(ContinueSched(b), 1);
    EXPECT_TRUE(timer->running());
    EXPECT_EQ(ContinueSched(b), 0); // not paused any more
    windows.take();
    timer->fire(2);
    const std::vector<Post> posts = windows.take();
    EXPECT_EQ(count_messages(posts_to(posts, kHost), kInvalidateRectMessage), 2u);
    EXPECT_EQ(count_messages(posts_to(posts, kOtherHost), kInvalidateRectMessage), 2u);
}

// The counter is 0 on the first tick. For 999 ms, 4 x 250 = 1000 is already past it, on tick 5;
// for 1000 ms it takes 5 x 250 = 1250, on tick 6.
TEST_F(SharedTimerTest, DurationStopsOnTheFirstTickPastItAndRepaintsTheWholeHost) {
    // The schedule stops on the tick where counter x 250 first exceeds the duration.
    const struct {
        std::int32_t duration;
        int stop_tick;
    } cases[] = {{1000, 6}, {999, 5}, {1001, 6}, {250, 3}};
    for (const auto &c : cases) {
        const std::int32_t h = CreateSched(kHost);
        ASSERT_EQ(StartSched(h, c.duration), 1);
        int ticks = 0;
        while (timer->running() && ticks < 100) {
            timer->fire();
            ++ticks;
        }
        EXPECT_EQ(ticks, c.stop_tick) << c.duration;
        const std::vector<Post> posts = windows.take();
        // The schedule has no events, so the closing repaint is its one post.
        ASSERT_EQ(posts.size(), 1u) << c.duration;
        EXPECT_EQ(posts[0].window, kHost);
        EXPECT_EQ(posts[0].message, kInvalidateWindowEraseMessage);
        EXPECT_EQ(StartSched(h, 0), 1) << "a stopped schedule starts again";
        // Ends the timer just started, so that StartSched can answer 1 again in the next case.
        StopSched(h);
        DeleteAllScheds(0);
    }
}

TEST_F(SharedTimerTest, TimerEndsAtTheFirstTickWithoutSchedules) {
    const std::int32_t h = CreateSched(kHost);
    StartSched(h, 0);
    EXPECT_EQ(DeleteSched(h), 1);
    // Deleting the last schedule leaves the timer on; the next tick finds nothing to do and ends
    // it.
    EXPECT_TRUE(timer->running());
    EXPECT_TRUE(timer->fire());
    EXPECT_FALSE(timer->running());
    EXPECT_EQ(StopSched(CreateSched(kHost)), 0);
}

TEST_F(SharedTimerTest, ScheduleOfAVanishedHostDoesNothingUntilTheHostIsBack) {
    const std::int32_t h = ticking_schedule(kHost, objects[0]);
    // The target window exists throughout, so the silence below comes from the missing host alone.
    AddEventOneShot(h, kOtherHost, 0x401, 7, 8, 200);
    StartSched(h, 0);
    windows.remove(kHost);
    timer->fire(10);
    EXPECT_TRUE(windows.take().empty());
    EXPECT_EQ(objects[0].x, 0);
    windows.add(kHost);
    // 200 / 250 + 2 = 2 ticks. Had the ten ticks without a host counted, the message would be due
    // on the first.
    timer->fire(2); // the one-shot event counts again from here
    const std::vector<Post> posts = windows.take();
    EXPECT_EQ(count_messages(posts, 0x401), 1u);
    EXPECT_NE(objects[0].x, 0);
}

// A device that cannot start a timer, one by refusing and one by throwing as a failed thread
// creation does: the export answers 0, and the library goes on working.
class FailingTimer final : public timer_lib::TimerDevice {
public:
    explicit FailingTimer(bool throws) : throws_(throws) {}
    // A usable answer, so the failure comes from start alone.
    std::optional<std::uint32_t> smallest_period() override { return 1; }
    std::uint32_t start(std::uint32_t, timer_lib::TimerClient &) override {
        if (throws_) throw std::runtime_error("no thread");
        // Id 0 stands for no timer.
        return 0;
    }
    void stop(std::uint32_t) override {}

private:
    bool throws_;
};

TEST_F(SharedTimerTest, TimerThatCannotStartMakesStartAnswerZero) {
    for (bool throws : {false, true}) {
        timer_lib::scheduler_app().install_device(std::make_unique<FailingTimer>(throws));
        const std::int32_t h = CreateSched(kHost);
        EXPECT_EQ(StartSched(h, 0), 0) << throws;
        EXPECT_EQ(StopSched(h), 0) << throws;
        // The failed start leaves the schedule in place, so it can still be deleted.
        EXPECT_EQ(DeleteSched(h), 1) << throws;
    }
    ManualTimer &t = use_timer(1);
    EXPECT_EQ(StartSched(CreateSched(kHost), 0), 1);
    EXPECT_TRUE(t.running());
}

} // namespace
