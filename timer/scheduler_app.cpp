/*
 * Keeps a table of schedules and drives them all from one shared timer. The methods that create,
 * find, start and stop schedules expect the caller to hold the mutex, while on_tick and
 * install_device take it themselves. timer_id_ carries the whole timer state: a device id while
 * ticks run, or a negative value for none or paused. Ticks arrive through on_tick, which steps
 * each schedule in the table.
 */
#include "timer/scheduler_app.h"

#include "platform/base/window_invalidate.h"
#include "timer/slot_table.h"
#include "timer/steady_clock_timer.h"
#include "timer/tick_period.h"

namespace timer_lib {

SchedulerApp::SchedulerApp()
    : device_(std::make_unique<SteadyClockTimer>()),
      tick_period_(tick_period_for(device_->smallest_period())) {}

SchedulerApp::~SchedulerApp() {
    {
        std::lock_guard guard(mutex_);
        kill_timer(kNoTimer);
        table_.clear();
    }
    // Joins the timer's thread; a tick it still delivers finds no timer and leaves.
    device_.reset();
}

Schedule *SchedulerApp::find(std::int32_t handle) {
    return slot_at(table_, handle);
}

std::int32_t SchedulerApp::CreateSched(std::uint32_t host) {
    return store_in_free_slot(table_, std::make_unique<Schedule>(host));
}

bool SchedulerApp::DeleteSched(std::int32_t handle) {
    if (!find(handle)) return false;
    // The slot is emptied, not erased, so the other handles keep their meaning; after deleting 1
    // of 0, 1 and 2, the next CreateSched returns 1.
    table_[static_cast<std::size_t>(handle)].reset();
    return true;
}

bool SchedulerApp::DeleteAllScheds() {
    if (table_.empty()) return false;
    // The timer is left alone here; the next tick finds no schedule and kills it.
    table_.clear();
    return true;
}

bool SchedulerApp::StartSched(Schedule &s, std::int32_t duration_ms) {
    if (s.running()) return false;
    s.Start(tick_period_, duration_ms);
    return timer_id_ == kNoTimer && create_timer();
}

bool SchedulerApp::ContinueSched(Schedule &s) {
    if (timer_id_ != kPaused) return false;
    s.set_running(true);
    return create_timer();
}

bool SchedulerApp::StopSched(Schedule &s) {
    if (timer_id_ == kNoTimer) return false;
    kill_timer(kNoTimer);
    s.End();
    return true;
}

bool SchedulerApp::PauseSched(Schedule &s) {
    if (timer_id_ == kNoTimer) return false;
    kill_timer(kPaused);
    s.set_running(false);
    return true;
}

void SchedulerApp::on_tick(std::uint32_t timer_id) {
    try {
        std::lock_guard guard(mutex_);
        // A tick that was under way when its timer was killed.
        if (timer_id_ != std::int64_t{timer_id}) return;
        bool any = false;
        for (auto &s : table_) {
            if (!s) continue;
            any = true;
            // The loop goes on after a finished schedule, so later ones still get this tick; a
            // second kill_timer finds a negative id and only sets the state again.
            if (s->Tick(tick_period_)) {
                kill_timer(kNoTimer);
                s->End();
                platform_post_invalidate_window(s->host());
            }
        }
        if (!any) kill_timer(kNoTimer);
    } catch (...) {
        // Nothing may leave the timer's thread; the next tick tries again.
    }
}

void SchedulerApp::install_device(std::unique_ptr<TimerDevice> device) {
    {
        std::lock_guard guard(mutex_);
        kill_timer(kNoTimer);
        device_.swap(device);
        tick_period_ = tick_period_for(device_->smallest_period());
    }
    device.reset(); // the old one, outside the lock: it may join a thread waiting for it
}

bool SchedulerApp::create_timer() {
    const std::uint32_t id = device_->start(static_cast<std::uint32_t>(tick_period_), *this);
    if (id == 0) return false;
    timer_id_ = id;
    return true;
}

// Device ids are unsigned 32-bit, so in 64 bits even 4294967295 stays positive and cannot be
// mistaken for -1 or -2.
void SchedulerApp::kill_timer(std::int64_t next_state) {
    if (timer_id_ >= 0) device_->stop(static_cast<std::uint32_t>(timer_id_));
    timer_id_ = next_state;
}

SchedulerApp &scheduler_app() {
    static SchedulerApp app;
    return app;
}

} // namespace timer_lib
