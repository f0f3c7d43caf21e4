/*
 * Hands ticks to the registered client on the caller's own thread, so tests decide when time
 * passes. The mutex guards the state but is not held while the client runs.
 */
#include "manual_timer.h"

std::uint32_t ManualTimer::start(std::uint32_t period_ms, timer_lib::TimerClient &client) {
    std::lock_guard lock(mutex_);
    client_ = &client;
    period_ = period_ms;
    ++starts_;
    // Fresh ids let a late tick of a stopped timer be told from the current one.
    id_ = ++last_id_;
    return id_;
}

void ManualTimer::stop(std::uint32_t timer_id) {
    std::lock_guard lock(mutex_);
    if (id_ == timer_id) id_ = 0;
}

bool ManualTimer::fire() {
    std::uint32_t id;
    timer_lib::TimerClient *client;
    {
        std::lock_guard lock(mutex_);
        if (id_ == 0) return false;
        id = id_;
        client = client_;
    }
    client->on_tick(id); // outside the lock: the tick may stop this timer
    std::lock_guard lock(mutex_);
    // Counted after the tick returns, so a thread that sees the new count knows the tick is done.
    ++delivered_;
    return true;
}

// Does not ask whether a timer runs; it needs an earlier start, which set client_.
void ManualTimer::deliver_late(std::uint32_t id) {
    timer_lib::TimerClient *client;
    {
        std::lock_guard lock(mutex_);
        client = client_;
    }
    client->on_tick(id);
}

std::uint32_t ManualTimer::last_id() const {
    std::lock_guard lock(mutex_);
    return last_id_;
}

int ManualTimer::delivered() const {
    std::lock_guard lock(mutex_);
    return delivered_;
}

int ManualTimer::fire(int count) {
    int ran = 0;
    for (int i = 0; i < count; ++i)
        ran += fire() ? 1 : 0;
    return ran;
}

bool ManualTimer::running() const {
    std::lock_guard lock(mutex_);
    return id_ != 0;
}

std::uint32_t ManualTimer::started_period() const {
    std::lock_guard lock(mutex_);
    return period_;
}

int ManualTimer::starts() const {
    std::lock_guard lock(mutex_);
    return starts_;
}
