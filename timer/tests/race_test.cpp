// Export calls racing with ticks on other threads. Run under ThreadSanitizer in CI: besides the
// checks here, any unguarded access by a tick and an export shows there as a race.
#include "scheduler_fixture.h"

#include "timer/steady_clock_timer.h"

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

using RaceTest = SchedulerTest;
using namespace std::chrono_literals;

// What the caller sees of its text while a tick may be writing it.
std::string text_while_ticking(MovedObject &o) {
    std::string s;
    for (char *p = o.text; std::atomic_ref<char>(*p).load(std::memory_order_acquire) != '\0'; ++p)
        s.push_back(std::atomic_ref<char>(*p).load(std::memory_order_relaxed));
    return s;
}

TEST_F(RaceTest, ExportsChangeAndDeleteSchedulesWhileAnotherThreadTicks) {
    std::atomic<bool> done{false};
    std::thread ticker([&] {
        while (!done)
            timer->fire();
    });
    for (int round = 0; round < 400; ++round) {
        const std::int32_t h = CreateSched(round % 2 ? kHost : kOtherHost);
        ASSERT_GE(h, 0);
        MovedObject &o = objects[round % 4];
        const std::int32_t direction = 1 + round % 12;
        const std::int32_t e =
            add_rect(h, o, 10, 20, 100, 20, direction, 0.5, 0xffff, "Blink", true);
        ASSERT_GE(e, 0);
        AddEventOneShot(h, kHost, 0x401, static_cast<std::uint64_t>(round), h, 200);
        ASSERT_EQ(InitSched(h, 640, 480), 1);
        StartSched(h, 0);
        // At least one whole tick while this schedule lives; more run during the calls below.
        const int before = timer->delivered();
        while (timer->delivered() < before + 2)
            std::this_thread::yield();
        for (int i = 0; i < 10; ++i) {
            SetPageOffset(h, i, -i);
            const std::string seen = text_while_ticking(o);
            EXPECT_TRUE(seen == "Blink" || seen.empty()) << seen;
            EXPECT_LT(std::abs(o.read_x()), 1000);
        }
        switch (round % 4) {
        case 0:
            PauseSched(h);
            ContinueSched(h);
            break;
        case 1:
            StopSched(h);
            ResetSched(h);
            break;
        case 2:
            AddEventOneShot(h, kHost, 0x402, 0, 0, 0);
            break;
        default:
            break;
        }
        EXPECT_EQ(DeleteEvent(h, e), 1);
        // Deleted: no tick writes the object any more, so plain reads are safe.
        EXPECT_EQ(o.x, 10);
        EXPECT_EQ(o.y, 20);
        EXPECT_STREQ(o.text, "Blink");
        EXPECT_EQ(DeleteSched(h), 1);
    }
    done = true;
    ticker.join();
}

TEST_F(RaceTest, ScheduleDeletedDuringItsTickIsNeverTouchedAgain) {
    const std::int32_t h = CreateSched(kHost);
    MovedObject &o = objects[0];
    add_rect(h, o, 10, 20, 100, 20, 2, 5.0, 0xffff, "Hi", true);
    InitSched(h, 640, 480);
    ASSERT_EQ(StartSched(h, 0), 1);

    // The tick stops inside its first post until this thread is on its way into DeleteSched.
    std::mutex m;
    std::condition_variable cv;
    bool in_tick = false, deleting = false;
    windows.on_post([&](const Post &) {
        std::unique_lock lock(m);
        if (in_tick) return;
        in_tick = true;
        cv.notify_all();
        cv.wait_for(lock, 60s, [&] { return deleting; });
    });
    std::thread ticker([&] { timer->fire(); });
    {
        std::unique_lock lock(m);
        ASSERT_TRUE(cv.wait_for(lock, 60s, [&] { return in_tick; }));
        deleting = true;
    }
    cv.notify_all();
    EXPECT_EQ(DeleteSched(h), 1); // waits for the tick to finish
    ticker.join();
    windows.on_post(nullptr);

    EXPECT_EQ(o.x, 10);
    EXPECT_EQ(o.y, 20);
    EXPECT_STREQ(o.text, "Hi");
    windows.take();
    timer->fire(5);
    EXPECT_TRUE(posts_to(windows.take(), kHost).empty());
}

// The one test on the real timer thread (150 ms ticks): it posts the one-shot message while
// this thread keeps calling exports and reading the moving object.
TEST_F(RaceTest, SteadyClockThreadPostsTheOneShotWhileExportsRun) {
    timer_lib::scheduler_app().install_device(std::make_unique<timer_lib::SteadyClockTimer>(
        []() -> std::optional<std::uint32_t> { return 1; }));
    std::mutex m;
    std::condition_variable cv;
    std::vector<Post> fired;
    windows.on_post([&](const Post &p) {
        if (p.message != 0x401) return;
        std::lock_guard lock(m);
        fired.push_back(p);
        cv.notify_all();
    });
    const std::int32_t h = CreateSched(kHost);
    MovedObject &o = objects[0];
    add_rect(h, o, 10, 20, 100, 20, 2, 0.3, 0xffff, "Hi", true);
    AddEventOneShot(h, kOtherHost, 0x401, 5, 6, 200);
    InitSched(h, 640, 480);
    ASSERT_EQ(StartSched(h, 0), 1);

    bool posted = false;
    const auto give_up = std::chrono::steady_clock::now() + 60s;
    while (!posted && std::chrono::steady_clock::now() < give_up) {
        SetPageOffset(h, 1, 2);
        EXPECT_GE(o.read_x(), 10);
        std::unique_lock lock(m);
        posted = cv.wait_for(lock, 1ms, [&] { return !fired.empty(); });
    }
    ASSERT_TRUE(posted);
    EXPECT_EQ(StopSched(h), 1);
    windows.on_post(nullptr);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].window, kOtherHost);
    EXPECT_EQ(fired[0].wparam, 5u);
    EXPECT_EQ(fired[0].lparam, 6);
    EXPECT_EQ(DeleteSched(h), 1);
    EXPECT_EQ(o.x, 10);
}

} // namespace
