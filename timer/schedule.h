// One schedule: the events of a host window, ticked together. Runs under the scheduler's lock.
#pragma once

#include "timer/schedule_event.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace timer_lib {

class Schedule {
public:
    explicit Schedule(std::uint32_t host);
    // Shows hidden texts again and puts every object back at its start.
    ~Schedule();
    Schedule(const Schedule &) = delete;
    Schedule &operator=(const Schedule &) = delete;

    std::uint32_t host() const { return host_; }
    bool running() const { return running_; }
    void set_running(bool running) { running_ = running; }
    void set_page_offset(std::int32_t x, std::int32_t y);

    // False when the event array has no slots.
    bool Init(std::int32_t tick_period_ms, std::int32_t page_width, std::int32_t page_height);
    std::int32_t AddEvent(std::unique_ptr<ScheduleEvent> event);
    ScheduleEvent *event(std::int32_t index);
    bool DeleteEvent(std::int32_t index);
    bool DeleteAllEvents();
    void Start(std::int32_t tick_length_ms, std::int32_t duration_ms);
    // What a stop does to the schedule: events ended, not running.
    void End();
    void Reset();
    // One tick of the shared timer; true when the duration has run out.
    bool Tick(std::int32_t tick_period_ms);

private:
    EventPlace place() const { return {host_, offset_x_, offset_y_}; }

    std::uint32_t host_;
    std::int32_t ticks_ = 0;
    std::int32_t page_width_ = 0, page_height_ = 0;
    std::int32_t tick_length_ = -1;
    std::int32_t duration_counter_ = 0;
    std::int32_t duration_ = 0;
    std::int32_t offset_x_ = 0, offset_y_ = 0;
    std::vector<std::unique_ptr<ScheduleEvent>> events_;
    bool running_ = false;
};

} // namespace timer_lib
