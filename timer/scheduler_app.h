// The library's one application object: the tick period, the schedule table and the one
// shared timer. A single mutex guards all of it: every export holds it for its whole call,
// and every tick for the whole tick, so the two never meet a half-changed schedule or event.
#pragma once

#include "timer/schedule.h"
#include "timer/timer_device.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace timer_lib {

class SchedulerApp final : public TimerClient {
public:
    SchedulerApp();
    // Stops the timer and deletes every schedule, as the library's exit.
    ~SchedulerApp();
    SchedulerApp(const SchedulerApp &) = delete;
    SchedulerApp &operator=(const SchedulerApp &) = delete;

    std::mutex &lock() { return mutex_; }

    // With the lock held:
    std::int32_t tick_period() const { return tick_period_; }
    Schedule *find(std::int32_t handle);
    std::int32_t CreateSched(std::uint32_t host);
    bool DeleteSched(std::int32_t handle);
    bool DeleteAllScheds();
    bool StartSched(Schedule &s, std::int32_t duration_ms);
    bool ContinueSched(Schedule &s);
    bool StopSched(Schedule &s);
    bool PauseSched(Schedule &s);

    // Takes the lock itself: the timer's tick, the timer procedure of every schedule.
    void on_tick(std::uint32_t timer_id) override;

    // Takes the lock itself: stops any timer, then works the tick period out again from the
    // new device's capabilities, as a fresh load of the library would.
    void install_device(std::unique_ptr<TimerDevice> device);

private:
    static constexpr std::int64_t kNoTimer = -1;
    static constexpr std::int64_t kPaused = -2;

    bool create_timer();
    void kill_timer(std::int64_t next_state);

    std::mutex mutex_;
    std::unique_ptr<TimerDevice> device_;
    std::int32_t tick_period_;
    std::vector<std::unique_ptr<Schedule>> table_;
    std::int64_t timer_id_ = kNoTimer; // a device id, kNoTimer or kPaused
};

SchedulerApp &scheduler_app();

} // namespace timer_lib
