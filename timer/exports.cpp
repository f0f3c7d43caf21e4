// Each export runs under the scheduler's lock and answers `failed` when anything throws, so no
// exception leaves the library. Exports that answer an index fail with -1, never with an index.
#include "timer/scheduler_app.h"
#include "timer/timer.h"

using timer_lib::Schedule;
using timer_lib::ScheduleEvent;
using timer_lib::SchedulerApp;

namespace {

template <typename Body> std::int32_t guarded(std::int32_t failed, Body body) {
    try {
        SchedulerApp &app = timer_lib::scheduler_app();
        std::lock_guard guard(app.lock());
        return body(app);
    } catch (...) {
        return failed;
    }
}

// Runs `body` on the live schedule `handle`, or answers `bad_handle`.
template <typename Body>
std::int32_t with_schedule(std::int32_t handle, std::int32_t bad_handle, std::int32_t failed,
                           Body body) {
    return guarded(failed, [&](SchedulerApp &app) {
        Schedule *s = app.find(handle);
        return s ? body(app, *s) : bad_handle;
    });
}

} // namespace

extern "C" {

std::int32_t InitSched(std::int32_t schedule, std::int32_t page_width, std::int32_t page_height) {
    return with_schedule(schedule, 0, 0, [&](SchedulerApp &app, Schedule &s) {
        return std::int32_t{s.Init(app.tick_period(), page_width, page_height)};
    });
}

std::int32_t AddEventRect(std::int32_t schedule, std::int32_t *x, std::int32_t *y,
                          std::int32_t *width, std::int32_t *height, std::int32_t direction,
                          double start_delay, double speed, std::int32_t repeat, std::int32_t blink,
                          double blink_interval) {
    return with_schedule(schedule, -1, -1, [&](SchedulerApp &, Schedule &s) {
        return s.AddEvent(ScheduleEvent::InitRectEvent(x, y, width, height, direction, start_delay,
                                                       speed, repeat, blink != 0, blink_interval));
    });
}

std::int32_t AddEventPoints(std::int32_t schedule, const SchedPoint *points, std::int32_t count,
                            std::int32_t direction, double start_delay, double speed,
                            std::int32_t repeat, std::int32_t blink, double blink_interval) {
    return with_schedule(schedule, -1, -1, [&](SchedulerApp &, Schedule &s) {
        return s.AddEvent(ScheduleEvent::InitPointsEvent(
            points, count, direction, start_delay, speed, repeat, blink != 0, blink_interval));
    });
}

std::int32_t AddTextToObject(std::int32_t schedule, std::int32_t event, char *text,
                             const std::int32_t *text_size) {
    return with_schedule(schedule, -1, 0, [&](SchedulerApp &, Schedule &s) {
        ScheduleEvent *e = s.event(event);
        if (!e || !text) return 0;
        e->AttachText(text, text_size);
        return 1;
    });
}

std::int32_t DeleteEvent(std::int32_t schedule, std::int32_t event) {
    return with_schedule(schedule, -1, 0, [&](SchedulerApp &, Schedule &s) {
        return std::int32_t{s.DeleteEvent(event)};
    });
}

std::int32_t DeleteAllEvents(std::int32_t schedule) {
    return with_schedule(schedule, -1, 0, [&](SchedulerApp &, Schedule &s) {
        return std::int32_t{s.DeleteAllEvents()};
    });
}

std::int32_t ResetSched(std::int32_t schedule) {
    return with_schedule(schedule, 0, 0, [&](SchedulerApp &, Schedule &s) {
        if (s.running()) return 0;
        s.Reset();
        return 1;
    });
}

std::int32_t StartSched(std::int32_t schedule, std::int32_t duration_ms) {
    return with_schedule(schedule, 0, 0, [&](SchedulerApp &app, Schedule &s) {
        return std::int32_t{app.StartSched(s, duration_ms)};
    });
}

std::int32_t ContinueSched(std::int32_t schedule) {
    return with_schedule(schedule, 0, 0, [&](SchedulerApp &app, Schedule &s) {
        return std::int32_t{app.ContinueSched(s)};
    });
}

std::int32_t StopSched(std::int32_t schedule) {
    return with_schedule(schedule, 0, 0, [&](SchedulerApp &app, Schedule &s) {
        return std::int32_t{app.StopSched(s)};
    });
}

std::int32_t PauseSched(std::int32_t schedule) {
    return with_schedule(schedule, 0, 0, [&](SchedulerApp &app, Schedule &s) {
        return std::int32_t{app.PauseSched(s)};
    });
}

std::int32_t DeleteSched(std::int32_t schedule) {
    return guarded(0, [&](SchedulerApp &app) { return std::int32_t{app.DeleteSched(schedule)}; });
}

std::int32_t DeleteAllScheds(std::int32_t) {
    return guarded(0, [](SchedulerApp &app) { return std::int32_t{app.DeleteAllScheds()}; });
}

std::int32_t CreateSched(std::uint32_t host_window) {
    return guarded(-1, [&](SchedulerApp &app) { return app.CreateSched(host_window); });
}

std::int32_t AddEventOneShot(std::int32_t schedule, std::uint32_t window, std::uint32_t message,
                             std::uint64_t wparam, std::int64_t lparam, std::int32_t delay_ms) {
    return with_schedule(schedule, -1, -1, [&](SchedulerApp &, Schedule &s) {
        return s.AddEvent(
            ScheduleEvent::InitOneShotEvent(window, message, wparam, lparam, delay_ms));
    });
}

std::int32_t SetPageOffset(std::int32_t schedule, std::int32_t x, std::int32_t y) {
    return with_schedule(schedule, 0, 0, [&](SchedulerApp &, Schedule &s) {
        s.set_page_offset(x, y);
        return 1;
    });
}

} // extern "C"
