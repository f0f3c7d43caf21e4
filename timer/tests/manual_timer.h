// A timer device whose ticks the test fires itself, on any thread, so that nothing depends on
// the clock. It answers the capability probe with a value the test chooses.
#pragma once

#include "timer/timer_device.h"

#include <mutex>

class ManualTimer final : public timer_lib::TimerDevice {
public:
    explicit ManualTimer(std::optional<std::uint32_t> smallest) : smallest_(smallest) {}

    std::optional<std::uint32_t> smallest_period() override { return smallest_; }
    std::uint32_t start(std::uint32_t period_ms, timer_lib::TimerClient &client) override;
    void stop(std::uint32_t timer_id) override;

    // One tick on the calling thread; false when no timer runs.
    bool fire();
    // `count` ticks; how many found a timer running.
    int fire(int count);
    // A tick of timer `id` that was under way when the timer was stopped.
    void deliver_late(std::uint32_t id);
    std::uint32_t last_id() const;
    // Ticks delivered so far.
    int delivered() const;
    bool running() const;
    std::uint32_t started_period() const;
    int starts() const;

private:
    const std::optional<std::uint32_t> smallest_;
    mutable std::mutex mutex_;
    timer_lib::TimerClient *client_ = nullptr;
    std::uint32_t id_ = 0, last_id_ = 0, period_ = 0;
    int starts_ = 0;
    int delivered_ = 0;
};
