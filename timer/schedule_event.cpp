// Coordinates come from the caller and may be anything: sums are formed in 64 bits and
// narrowed with saturation, and every double becomes an integer through truncate_to_int, so
// no tick overflows or converts a NaN.
#include "timer/schedule_event.h"

#include "platform/base/window_post.h"
#include "timer/caller_memory.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace timer_lib {
namespace {

std::int32_t clamp32(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

std::int32_t truncate_to_int(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    if (v <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}

// How a direction moves the object: along which axis, and whether the coordinate grows.
struct Motion {
    bool horizontal;
    bool growing;
};

std::optional<Motion> motion_of(std::int32_t direction) {
    switch (direction) {
    case 1:
    case 5:
    case 10:
        return Motion{true, true};
    case 2:
    case 6:
    case 9:
        return Motion{true, false};
    case 3:
    case 7:
    case 12:
        return Motion{false, true};
    case 4:
    case 8:
    case 11:
        return Motion{false, false};
    default:
        return std::nullopt;
    }
}

} // namespace

ScheduleEvent::ScheduleEvent(Shape shape, std::int32_t direction, double start_delay, double speed,
                             std::int32_t repeat, bool blink, double blink_interval)
    : shape_(shape), start_delay_(start_delay), speed_(speed), direction_(direction),
      repeat_(repeat), blink_(blink), blink_interval_(blink_interval) {}

std::unique_ptr<ScheduleEvent>
ScheduleEvent::InitRectEvent(std::int32_t *x, std::int32_t *y, std::int32_t *width,
                             std::int32_t *height, std::int32_t direction, double start_delay,
                             double speed, std::int32_t repeat, bool blink, double blink_interval) {
    std::unique_ptr<ScheduleEvent> e(new ScheduleEvent(Shape::rect, direction, start_delay,
                                                       speed > 0 ? speed : 5.0, repeat, blink,
                                                       blink_interval > 0 ? blink_interval : 1.0));
    e->x_ = x;
    e->y_ = y;
    e->width_ = width;
    e->height_ = height;
    e->start_ = e->object_rect();
    e->from_ = e->to_ = {e->start_.left, e->start_.top};
    return e;
}

std::unique_ptr<ScheduleEvent>
ScheduleEvent::InitPointsEvent(const SchedPoint *points, std::int32_t count, std::int32_t direction,
                               double start_delay, double speed, std::int32_t repeat, bool blink,
                               double blink_interval) {
    std::unique_ptr<ScheduleEvent> e(new ScheduleEvent(Shape::points, direction, start_delay, speed,
                                                       repeat, blink, blink_interval));
    if (points && count > 0) {
        InvalidRect box{points[0].x, points[0].y, points[0].x, points[0].y};
        for (std::int32_t i = 1; i < count; ++i) {
            box.left = std::min(box.left, points[i].x);
            box.top = std::min(box.top, points[i].y);
            box.right = std::max(box.right, points[i].x);
            box.bottom = std::max(box.bottom, points[i].y);
        }
        e->start_ = box;
    }
    e->from_ = e->to_ = {e->start_.left, e->start_.top};
    return e;
}

std::unique_ptr<ScheduleEvent>
ScheduleEvent::InitOneShotEvent(std::uint32_t window, std::uint32_t message, std::uint64_t wparam,
                                std::int64_t lparam, std::int32_t delay_ms) {
    std::unique_ptr<ScheduleEvent> e(
        new ScheduleEvent(Shape::one_shot, 0, 0.0, 0.0, 0, false, 0.0));
    e->kind_ = kOneShot;
    e->window_ = window;
    e->message_ = message;
    e->wparam_ = wparam;
    e->lparam_ = lparam;
    e->delay_ms_ = std::max<std::int32_t>(delay_ms, 200);
    return e;
}

ScheduleEvent::~ScheduleEvent() {
    Reset();
}

void ScheduleEvent::AttachText(char *text, const std::int32_t *size) {
    text_ = read_caller_text(text);
    display_ = text;
    kind_ = kMoving;
    if (!size) return;
    if (direction_ == 1) text_width_ = size[0];
    if (direction_ == 3) text_height_ = size[1];
}

void ScheduleEvent::Layout(std::int32_t tick_period_ms, std::int32_t page_width,
                           std::int32_t page_height) {
    const double ticks_per_second = 1000.0 / tick_period_ms;
    const std::int64_t l = start_.left, t = start_.top, r = start_.right, b = start_.bottom;
    const std::int64_t w = r - l, h = b - t;
    struct Pass {
        std::int64_t from_x, from_y, to_x, to_y;
    };
    std::optional<Pass> pass;
    switch (direction_) {
    case 1:
        pass = Pass{l, t, r - text_width_, t};
        break;
    case 2:
        pass = Pass{r, t, l, t};
        break;
    case 3:
        pass = Pass{l, t, l, b - text_height_};
        break;
    case 4:
        pass = Pass{l, b, l, t};
        break;
    case 5:
        pass = Pass{-(w + 1), t, l, t};
        break;
    case 6:
        pass = Pass{std::int64_t{page_width} + 1, t, l, t};
        break;
    case 7:
        pass = Pass{l, -(h + 1), l, t};
        break;
    case 8:
        pass = Pass{l, std::int64_t{page_height} + 1, l, t};
        break;
    case 9:
        pass = Pass{l, t, -(w + 1), t};
        break;
    case 10:
        pass = Pass{l, t, std::int64_t{page_width} + 1, t};
        break;
    case 11:
        pass = Pass{l, t, l, -(h + 1)};
        break;
    case 12:
        pass = Pass{l, t, l, std::int64_t{page_height} + 1};
        break;
    default:
        break;
    }
    if (pass) {
        from_ = {clamp32(pass->from_x), clamp32(pass->from_y)};
        to_ = {clamp32(pass->to_x), clamp32(pass->to_y)};
        if (direction_ <= 8) {
            write_caller_int(x_, from_.x);
            write_caller_int(y_, from_.y);
        }
        const bool horizontal = motion_of(direction_)->horizontal;
        const double d = horizontal ? double(to_.x) - from_.x : double(to_.y) - from_.y;
        const double ticks_per_pass = ticks_per_second * speed_;
        // From and to at one place: no step, and no division by it.
        step_ = d == 0 || ticks_per_pass == 0 ? 0.0 : std::fabs(d / ticks_per_pass);
        steps_per_pass_ = step_ == 0 ? 0.0 : std::fabs(d / step_);
    }
    if (blink_) blink_ticks_ = truncate_to_int(ticks_per_second * blink_interval_);
    start_tick_ = pass_interval_ = truncate_to_int(ticks_per_second * start_delay_);
}

bool ScheduleEvent::Step(const EventPlace &place, std::int32_t tick_period_ms) {
    if (finished_) return true;
    if (kind_ == kMoving) return StepMoveEvent(place);
    if (kind_ == kOneShot) return StepOneShotEvent(tick_period_ms);
    return false;
}

bool ScheduleEvent::StepMoveEvent(const EventPlace &place) {
    const std::optional<Motion> motion = motion_of(direction_);
    if (shape_ != Shape::rect || !motion) return finished_;
    const std::int32_t s = truncate_to_int(step_);
    const std::int64_t at = read_caller_int(motion->horizontal ? x_ : y_);
    const std::int64_t to = motion->horizontal ? to_.x : to_.y;
    if (motion->growing ? at < to - s : at > to + s) return finished_;

    if (repeat_ != kEndless && repeat_ != std::numeric_limits<std::int32_t>::min()) --repeat_;
    InvalidRect r = object_rect();
    if (motion->horizontal)
        r.right = clamp32(std::int64_t{r.right} + 2 * std::int64_t{s});
    else
        r.bottom = clamp32(std::int64_t{r.bottom} + 2 * std::int64_t{s});
    invalidate(place, r, true);
    if (repeat_ == -1) {
        finished_ = true;
    } else {
        set_moving_coordinate(motion->horizontal, motion->horizontal ? from_.x : from_.y);
        start_tick_ = clamp32(std::int64_t{start_tick_} + pass_interval_);
    }
    if (finished_ && blink_) UpdateText(place, true);
    return finished_;
}

bool ScheduleEvent::StepOneShotEvent(std::int32_t tick_period_ms) {
    finished_ = std::int64_t{tick_period_ms} * one_shot_ticks_ > delay_ms_;
    return finished_;
}

bool ScheduleEvent::CheckDone(std::int32_t ticks) {
    if (ticks > start_tick_) started_ = true;
    return started_;
}

void ScheduleEvent::RepeatMoveEvent(const EventPlace &place, std::int32_t ticks) {
    if (shape_ != Shape::rect || text_.empty()) return;
    if (const std::optional<Motion> motion = motion_of(direction_)) {
        std::int32_t offset = 0;
        if (steps_per_pass_ > 0) {
            const double g = (double(ticks) - start_tick_) / steps_per_pass_;
            const double f = g - std::trunc(g);
            offset = truncate_to_int(f * (steps_per_pass_ + 1.0) * step_);
        }
        const std::int64_t from = motion->horizontal ? from_.x : from_.y;
        set_moving_coordinate(motion->horizontal, motion->growing ? from + offset : from - offset);

        const std::int64_t s = truncate_to_int(step_);
        const std::int64_t trail = truncate_to_int(2 * step_);
        InvalidRect r = object_rect();
        if (motion->horizontal) {
            r.left = clamp32(r.left - trail);
            r.right = clamp32(r.right + s);
        } else {
            r.top = clamp32(r.top - trail);
            r.bottom = clamp32(r.bottom + s + trail);
        }
        invalidate(place, r, false);
    }
    if (blink_) BlinkText(place);
}

void ScheduleEvent::BlinkText(const EventPlace &place) {
    if (blink_counter_ <= blink_ticks_) {
        ++blink_counter_;
        return;
    }
    blink_counter_ = 0;
    UpdateText(place, text_hidden_);
}

void ScheduleEvent::UpdateText(const EventPlace &place, bool show) {
    if (!display_) return;
    if (show)
        show_caller_text(display_, text_);
    else
        hide_caller_text(display_);
    text_hidden_ = !show;
    invalidate(place, object_rect(), false);
}

void ScheduleEvent::Reset() {
    write_caller_int(x_, start_.left);
    write_caller_int(y_, start_.top);
}

void ScheduleEvent::RestoreObject(const EventPlace &place) {
    if (text_hidden_) UpdateText(place, true);
    finished_ = true;
}

void ScheduleEvent::PostEventMessage() const {
    platform_post_window_message(window_, message_, wparam_, lparam_);
}

void ScheduleEvent::set_moving_coordinate(bool horizontal, std::int64_t value) {
    write_caller_int(horizontal ? x_ : y_, clamp32(value));
}

InvalidRect ScheduleEvent::object_rect() const {
    if (shape_ != Shape::rect) return start_;
    const std::int32_t x = read_caller_int(x_), y = read_caller_int(y_);
    return {x, y, clamp32(std::int64_t{x} + read_caller_int(width_)),
            clamp32(std::int64_t{y} + read_caller_int(height_))};
}

void ScheduleEvent::invalidate(const EventPlace &place, InvalidRect r, bool erase) const {
    r.left = clamp32(std::int64_t{r.left} + place.offset_x);
    r.right = clamp32(std::int64_t{r.right} + place.offset_x);
    r.top = clamp32(std::int64_t{r.top} + place.offset_y);
    r.bottom = clamp32(std::int64_t{r.bottom} + place.offset_y);
    platform_post_invalidate_rect(place.host, r, erase);
}

} // namespace timer_lib
