// What the scheduler needs of a periodic timer: its capabilities, start and stop. The library
// uses a steady-clock thread; tests drive ticks through a device of their own.
#pragma once

#include <cstdint>
#include <optional>

namespace timer_lib {

class TimerClient {
public:
    // Runs on the timer's thread every period, with the id start() returned.
    virtual void on_tick(std::uint32_t timer_id) = 0;

protected:
    ~TimerClient() = default;
};

class TimerDevice {
public:
    virtual ~TimerDevice() = default;
    // The smallest period in ms the device supports; nullopt when it cannot tell.
    virtual std::optional<std::uint32_t> smallest_period() = 0;
    // A periodic timer's id (never 0), or 0 when none could be started.
    virtual std::uint32_t start(std::uint32_t period_ms, TimerClient &client) = 0;
    // Safe from on_tick. A tick already under way may still arrive with the stopped id.
    virtual void stop(std::uint32_t timer_id) = 0;
};

} // namespace timer_lib
