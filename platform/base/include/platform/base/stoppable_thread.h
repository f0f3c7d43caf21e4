// One worker thread at a time that is asked to stop, never killed. A worker that does not stop
// within the wait is let go: it runs on detached, its flag stays raised, so whatever it hands
// over afterwards can be refused by asking IsStopRequested() from the worker itself.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>

class StoppableThread {
public:
    StoppableThread() = default;
    StoppableThread(const StoppableThread &) = delete;
    StoppableThread &operator=(const StoppableThread &) = delete;
    ~StoppableThread();

    // Stops the running worker first (with the last wait given to Stop), then starts `work`.
    void Start(std::function<void()> work);
    // True when no worker runs or it ended within the wait; `before_stop` runs first, and only,
    // when a worker is still at work.
    bool Stop(const std::function<void()> &before_stop = {});
    // Asked from a worker: its own flag. Asked from elsewhere: the current worker's.
    bool IsStopRequested() const;
    bool IsRunning() const;

    std::chrono::milliseconds stop_wait{10000};

private:
    struct Worker;
    mutable std::mutex m_lock;
    std::shared_ptr<Worker> m_worker;
};
