#include "timer/schedule.h"

#include "platform/base/window_query.h"
#include "timer/slot_table.h"

namespace timer_lib {
namespace {
constexpr std::size_t kInitialEventSlots = 400;
} // namespace

Schedule::Schedule(std::uint32_t host) : host_(host), events_(kInitialEventSlots) {}

Schedule::~Schedule() {
    // Deleting a schedule must not leave a blinking text blank in the caller's buffer.
    for (auto &e : events_)
        if (e) e->RestoreObject(place());
}

void Schedule::set_page_offset(std::int32_t x, std::int32_t y) {
    offset_x_ = x;
    offset_y_ = y;
}

bool Schedule::Init(std::int32_t tick_period_ms, std::int32_t page_width,
                    std::int32_t page_height) {
    if (page_width > 0 && page_height > 0) {
        page_width_ = page_width;
        page_height_ = page_height;
    } else {
        platform_window_client_size(host_, &page_width_, &page_height_);
    }
    if (events_.empty()) return false;
    for (auto &e : events_)
        if (e) e->Layout(tick_period_ms, page_width_, page_height_);
    return true;
}

std::int32_t Schedule::AddEvent(std::unique_ptr<ScheduleEvent> event) {
    return store_in_free_slot(events_, std::move(event));
}

ScheduleEvent *Schedule::event(std::int32_t index) {
    return slot_at(events_, index);
}

bool Schedule::DeleteEvent(std::int32_t index) {
    ScheduleEvent *e = event(index);
    if (!e) return false;
    e->RestoreObject(place());
    events_[static_cast<std::size_t>(index)].reset();
    return true;
}

bool Schedule::DeleteAllEvents() {
    if (events_.empty()) return false;
    for (std::size_t i = 0; i < events_.size(); ++i)
        DeleteEvent(static_cast<std::int32_t>(i));
    events_.clear();
    return true;
}

void Schedule::Start(std::int32_t tick_length_ms, std::int32_t duration_ms) {
    running_ = true;
    tick_length_ = tick_length_ms;
    duration_ = duration_ms;
    ticks_ = 0;
    duration_counter_ = 0;
}

void Schedule::End() {
    duration_counter_ = 0;
    for (auto &e : events_)
        if (e) e->RestoreObject(place());
    running_ = false;
}

void Schedule::Reset() {
    duration_counter_ = 0;
    for (auto &e : events_)
        if (e) e->Reset();
}

bool Schedule::Tick(std::int32_t tick_period_ms) {
    if (!running_) return false;
    ++ticks_;
    if (!platform_window_exists(host_)) return false;
    for (std::size_t i = 0; i < events_.size(); ++i) {
        ScheduleEvent *e = events_[i].get();
        if (!e) continue;
        const bool finished = e->Step(place(), tick_period_ms);
        if (!finished && running_) {
            if (e->kind() == ScheduleEvent::kMoving) {
                if (e->CheckDone(ticks_)) e->RepeatMoveEvent(place(), ticks_);
            } else if (e->kind() == ScheduleEvent::kOneShot) {
                e->CountOneShotTick();
            }
        } else if (e->kind() == ScheduleEvent::kOneShot) {
            // Once the schedule stops, every later one-shot event of this tick fires too.
            running_ = false;
            e->PostEventMessage();
            DeleteEvent(static_cast<std::int32_t>(i));
        }
    }
    if (duration_ != 0) {
        if (std::int64_t{duration_} < std::int64_t{duration_counter_} * tick_length_) return true;
        ++duration_counter_;
    }
    return false;
}

} // namespace timer_lib
