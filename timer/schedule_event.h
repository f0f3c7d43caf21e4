// One timed job of a schedule: a rectangle moved across the host window by writing the
// caller's x and y integers (with a text attached, a running or blinking text), a path of
// points, or a message posted to a window after a delay. Events run under the scheduler's
// lock; they reach windows only by posting.
#pragma once

#include "platform/base/window_invalidate.h"
#include "timer/timer.h"

#include <cstdint>
#include <memory>
#include <string>

namespace timer_lib {

// Where an event's invalidations go: the schedule's host window and its page offset.
struct EventPlace {
    std::uint32_t host;
    std::int32_t offset_x, offset_y;
};

class ScheduleEvent {
public:
    static constexpr std::int32_t kMoving = 16;
    static constexpr std::int32_t kOneShot = 18;
    static constexpr std::int32_t kEndless = 0xffff;

    static std::unique_ptr<ScheduleEvent> InitRectEvent(std::int32_t *x, std::int32_t *y,
                                                        std::int32_t *width, std::int32_t *height,
                                                        std::int32_t direction, double start_delay,
                                                        double speed, std::int32_t repeat,
                                                        bool blink, double blink_interval);
    static std::unique_ptr<ScheduleEvent>
    InitPointsEvent(const SchedPoint *points, std::int32_t count, std::int32_t direction,
                    double start_delay, double speed, std::int32_t repeat, bool blink,
                    double blink_interval);
    static std::unique_ptr<ScheduleEvent>
    InitOneShotEvent(std::uint32_t window, std::uint32_t message, std::uint64_t wparam,
                     std::int64_t lparam, std::int32_t delay_ms);
    // Puts the object back at its start position.
    ~ScheduleEvent();
    ScheduleEvent(const ScheduleEvent &) = delete;
    ScheduleEvent &operator=(const ScheduleEvent &) = delete;

    // The text is also the caller's display buffer, which blinking writes; size is an optional
    // (width, height) pair.
    void AttachText(char *text, const std::int32_t *size);
    void Layout(std::int32_t tick_period_ms, std::int32_t page_width, std::int32_t page_height);
    // True once the event is finished.
    bool Step(const EventPlace &place, std::int32_t tick_period_ms);
    bool CheckDone(std::int32_t ticks);
    void RepeatMoveEvent(const EventPlace &place, std::int32_t ticks);
    void BlinkText(const EventPlace &place);
    void UpdateText(const EventPlace &place, bool show);
    void Reset();
    void RestoreObject(const EventPlace &place);
    void PostEventMessage() const;
    void CountOneShotTick() { ++one_shot_ticks_; }

    std::int32_t kind() const { return kind_; }
    double step() const { return step_; }
    double steps_per_pass() const { return steps_per_pass_; }
    std::int32_t blink_ticks() const { return blink_ticks_; }

private:
    enum class Shape { rect, points, one_shot };
    struct Point {
        std::int32_t x, y;
    };

    ScheduleEvent(Shape shape, std::int32_t direction, double start_delay, double speed,
                  std::int32_t repeat, bool blink, double blink_interval);
    bool StepMoveEvent(const EventPlace &place);
    bool StepOneShotEvent(std::int32_t tick_period_ms);
    void set_moving_coordinate(bool horizontal, std::int64_t value);
    InvalidRect object_rect() const;
    void invalidate(const EventPlace &place, InvalidRect r, bool erase) const;

    Shape shape_;
    std::int32_t kind_ = 0;
    std::int32_t one_shot_ticks_ = 0;
    double step_ = -1.0;
    double start_delay_;
    double speed_;
    double steps_per_pass_ = 1.0;
    InvalidRect start_{};
    Point from_{}, to_{};
    std::int32_t direction_;
    std::int32_t start_tick_ = 0, pass_interval_ = 0;
    bool finished_ = false;
    std::int32_t repeat_;
    bool blink_;
    bool text_hidden_ = false;
    bool started_ = false;
    double blink_interval_;
    std::int32_t blink_ticks_ = 0, blink_counter_ = 0;
    std::int32_t *x_ = nullptr, *y_ = nullptr, *width_ = nullptr, *height_ = nullptr;
    std::string text_;
    char *display_ = nullptr;
    std::int32_t text_width_ = 0, text_height_ = 0;
    std::uint32_t window_ = 0, message_ = 0;
    std::uint64_t wparam_ = 0;
    std::int64_t lparam_ = 0;
    std::int32_t delay_ms_ = 0;
};

} // namespace timer_lib
