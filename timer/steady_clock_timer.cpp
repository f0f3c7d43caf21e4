/*
 * Delivers periodic ticks to a client from one worker thread that sleeps on a condition variable.
 * start and stop change the shared state under the mutex and wake the thread, which then reads it
 * afresh.
 */
#include "timer/steady_clock_timer.h"

#include <time.h>

namespace timer_lib {

std::optional<std::uint32_t> clock_smallest_period() {
    timespec res{};
    if (clock_getres(CLOCK_MONOTONIC, &res) != 0) return std::nullopt;
    const auto ns = static_cast<std::uint64_t>(res.tv_sec) * 1000000000u +
                    static_cast<std::uint64_t>(res.tv_nsec);
    // Rounds up: 1 ns gives 1 ms, and 1000001 ns gives 2.
    const std::uint64_t ms = (ns + 999999u) / 1000000u;
    return ms > UINT32_MAX ? UINT32_MAX : static_cast<std::uint32_t>(ms);
}

SteadyClockTimer::SteadyClockTimer(CapabilityProbe probe) : probe_(probe) {}

SteadyClockTimer::~SteadyClockTimer() {
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

std::uint32_t SteadyClockTimer::start(std::uint32_t period_ms, TimerClient &client) {
    std::lock_guard lock(mutex_);
    if (!thread_.joinable()) thread_ = std::thread(&SteadyClockTimer::run, this);
    // Id 0 means no timer, so it is skipped when the counter wraps.
    if (++last_id_ == 0) ++last_id_;
    armed_id_ = last_id_;
    client_ = &client;
    period_ = std::chrono::milliseconds(period_ms);
    next_tick_ = std::chrono::steady_clock::now() + period_;
    wake_.notify_all();
    return armed_id_;
}

void SteadyClockTimer::stop(std::uint32_t timer_id) {
    std::lock_guard lock(mutex_);
    if (armed_id_ != timer_id) return;
    armed_id_ = 0;
    wake_.notify_all();
}

void SteadyClockTimer::run() {
    std::unique_lock lock(mutex_);
    while (!quit_) {
        if (armed_id_ == 0) {
            wake_.wait(lock);
            continue;
        }
        const std::uint32_t id = armed_id_;
        // True means quitting, or a timer stopped or replaced; only a plain timeout goes on to
        // tick.
        if (wake_.wait_until(lock, next_tick_, [&] { return quit_ || armed_id_ != id; })) continue;
        next_tick_ += period_;
        // A thread that fell behind ticks once, not in a burst.
        const auto now = std::chrono::steady_clock::now();
        if (next_tick_ < now) next_tick_ = now + period_;
        TimerClient *client = client_;
        // The client may call stop from its tick, and stop needs this mutex.
        lock.unlock();
        client->on_tick(id);
        lock.lock();
    }
}

} // namespace timer_lib
