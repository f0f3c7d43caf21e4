// The library's periodic timer: one thread, started by the first start(), ticking on the
// steady clock. Stopping never waits for the thread, so it is safe under the scheduler's lock
// and from the tick itself; the destructor joins it.
#pragma once

#include "timer/timer_device.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace timer_lib {

// The steady clock's resolution rounded up to whole ms (a millisecond timer cannot be set
// finer); nullopt when the clock cannot be asked.
std::optional<std::uint32_t> clock_smallest_period();

class SteadyClockTimer final : public TimerDevice {
public:
    using CapabilityProbe = std::optional<std::uint32_t> (*)();

    explicit SteadyClockTimer(CapabilityProbe probe = clock_smallest_period);
    ~SteadyClockTimer() override;
    SteadyClockTimer(const SteadyClockTimer &) = delete;
    SteadyClockTimer &operator=(const SteadyClockTimer &) = delete;

    std::optional<std::uint32_t> smallest_period() override { return probe_(); }
    std::uint32_t start(std::uint32_t period_ms, TimerClient &client) override;
    void stop(std::uint32_t timer_id) override;

private:
    void run();

    CapabilityProbe probe_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::thread thread_;
    TimerClient *client_ = nullptr;
    std::uint32_t armed_id_ = 0; // 0: no timer
    std::uint32_t last_id_ = 0;
    std::chrono::milliseconds period_{0};
    std::chrono::steady_clock::time_point next_tick_;
    bool quit_ = false;
};

} // namespace timer_lib
