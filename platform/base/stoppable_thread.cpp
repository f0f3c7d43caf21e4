#include "platform/base/stoppable_thread.h"

#include <atomic>
#include <condition_variable>
#include <thread>
#include <utility>

struct StoppableThread::Worker {
    std::atomic<bool> stop{false};
    std::mutex lock;
    std::condition_variable ended_signal;
    bool ended = false;
    std::thread thread;
};

namespace {
// The worker a worker thread runs, for its questions about itself.
thread_local std::shared_ptr<const void> this_thread_worker;
} // namespace

StoppableThread::~StoppableThread() {
    Stop();
}

void StoppableThread::Start(std::function<void()> work) {
    Stop();
    auto worker = std::make_shared<Worker>();
    // The handle is stored under the lock, so a stop from another thread sees it whole.
    std::lock_guard<std::mutex> hold(m_lock);
    m_worker = worker;
    worker->thread = std::thread([worker, work = std::move(work)] {
        this_thread_worker = worker;
        work();
        std::lock_guard<std::mutex> state(worker->lock);
        worker->ended = true;
        worker->ended_signal.notify_all();
    });
}

bool StoppableThread::Stop(const std::function<void()> &before_stop) {
    std::shared_ptr<Worker> worker;
    std::chrono::milliseconds wait;
    {
        // Taken out at once: two stops never both join one thread.
        std::lock_guard<std::mutex> hold(m_lock);
        worker = std::move(m_worker);
        wait = stop_wait;
    }
    if (!worker) return true;
    bool ended;
    {
        std::lock_guard<std::mutex> state(worker->lock);
        ended = worker->ended;
    }
    if (!ended) {
        if (before_stop) before_stop();
        worker->stop = true;
        std::unique_lock<std::mutex> state(worker->lock);
        ended = worker->ended_signal.wait_for(state, wait, [&] { return worker->ended; });
    }
    if (ended)
        worker->thread.join();
    else
        worker->thread.detach(); // let go: it stops at its next look at its flag
    return ended;
}

bool StoppableThread::IsStopRequested() const {
    if (this_thread_worker) return static_cast<const Worker *>(this_thread_worker.get())->stop;
    std::lock_guard<std::mutex> hold(m_lock);
    return m_worker && m_worker->stop;
}

bool StoppableThread::IsRunning() const {
    std::lock_guard<std::mutex> hold(m_lock);
    if (!m_worker) return false;
    std::lock_guard<std::mutex> state(m_worker->lock);
    return !m_worker->ended;
}
