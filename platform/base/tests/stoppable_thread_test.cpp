/*
 * Checks the control object that runs one worker thread at a time and asks it to stop through a
 * flag. Workers poll that flag, and Stop or a new Start raises it and waits up to stop_wait; a
 * worker that does not end in time is let go and runs on by itself. The tests steer the threads
 * with atomics, so each step happens in a known order rather than after a guessed delay.
 */
#include "platform/base/stoppable_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

// Polls without a time limit: a flag that is never raised hangs the test instead of failing it.
void wait_until(const std::atomic<bool> &flag) {
    while (!flag)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

} // namespace

TEST(StoppableThread, AStopWithoutWorkerIsTrueAndAStartStopsTheRunningWorkerFirst) {
    StoppableThread worker;
    int before_stops = 0;
    // With no worker to stop, the callback is not run.
    EXPECT_TRUE(worker.Stop([&] { ++before_stops; }));
    EXPECT_EQ(before_stops, 0);

    std::atomic<bool> started{false};
    std::atomic<int> saw_stop{0};
    auto body = [&] {
        started = true;
        while (!worker.IsStopRequested())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ++saw_stop;
    };
    worker.Start(body);
    wait_until(started);
    EXPECT_TRUE(worker.IsRunning());
    EXPECT_FALSE(worker.IsStopRequested()); // asked from outside: the running worker's flag
    // Still true from the first worker; without the reset, the wait below would return before the
    // second had begun.
    started = false;
    worker.Start(body);
    // Already 1 when Start returns, so the first worker had ended by then.
    EXPECT_EQ(saw_stop, 1);
    wait_until(started);
    EXPECT_TRUE(worker.Stop([&] { ++before_stops; }));
    EXPECT_EQ(saw_stop, 2);
    EXPECT_EQ(before_stops, 1);
    EXPECT_FALSE(worker.IsRunning());

    // A worker that ended by itself is joined without a stop request.
    std::atomic<bool> done{false};
    worker.Start([&] { done = true; });
    wait_until(done);
    // The worker sets done shortly before its function returns. Stopping in that gap would still
    // find it running and would call the callback.
    while (worker.IsRunning())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(worker.Stop([&] { ++before_stops; }));
    EXPECT_EQ(before_stops, 1);
}

TEST(StoppableThread, AWorkerThatDoesNotStopInTimeIsLetGoWithItsFlagRaised) {
    // Shared ownership keeps these two alive for a worker that may outlast the scope that started
    // it.
    auto release = std::make_shared<std::atomic<bool>>(false);
    auto first_saw = std::make_shared<std::atomic<int>>(-1);
    std::atomic<bool> second_started{false};
    std::atomic<int> second_saw{-1};
    {
        StoppableThread worker;
        worker.stop_wait = std::chrono::milliseconds(30);
        worker.Start([&worker, release, first_saw] {
            wait_until(*release);
            // Asked by the worker that was let go: its own flag, not the new worker's.
            *first_saw = worker.IsStopRequested() ? 1 : 0;
        });
        // The worker is blocked on release, so the 30 ms pass and Stop reports false.
        EXPECT_FALSE(worker.Stop());
        EXPECT_FALSE(worker.IsRunning());

        worker.Start([&] {
            second_started = true;
            *release = true;
            // Holds the second worker until the first has stored its answer, so the first has
            // finished with the control object before the scope ends.
            while (*first_saw < 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            second_saw = worker.IsStopRequested() ? 1 : 0;
        });
        wait_until(second_started);
        while (second_saw < 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    } // the destructor stops the second, which has ended
    EXPECT_EQ(*first_saw, 1);
    EXPECT_EQ(second_saw, 0);
}

TEST(StoppableThread, ADestroyedControlLetsAStubbornWorkerGoWithoutWaitingForIt) {
    auto release = std::make_shared<std::atomic<bool>>(false);
    auto finished = std::make_shared<std::atomic<bool>>(false);
    {
        StoppableThread worker;
        worker.stop_wait = std::chrono::milliseconds(10);
        // Captures only the shared flags, not the control object, because the worker is still
        // running after that object is gone.
        worker.Start([release, finished] {
            wait_until(*release);
            *finished = true;
        });
    }
    // The destructor has returned while the worker still waits for release, so it did not wait for
    // the worker to end.
    EXPECT_FALSE(*finished);
    *release = true;
    wait_until(*finished);
}
