#include "browser/render/thumbnail_hand_over.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>
#include <deque>
#include <mutex>
#include <utility>

namespace {

struct PendingResult {
    std::weak_ptr<ThumbnailResultSink> sink;
    ThumbnailResult result;
};

// The results wait here under the queue's own lock; a counter file wakes the GUI thread's event
// loop, which then takes them. Nothing of the toolkit is shared with the builder.
std::mutex pending_lock;
std::deque<PendingResult> pending;
int wake_file = -1;

void TakePendingResults() {
    std::uint64_t count = 0;
    while (::read(wake_file, &count, sizeof count) == sizeof count) {
    }
    std::deque<PendingResult> taken;
    {
        std::lock_guard<std::mutex> hold(pending_lock);
        taken.swap(pending);
    }
    for (PendingResult &p : taken) {
        const std::shared_ptr<ThumbnailResultSink> sink = p.sink.lock();
        if (sink && sink->CurrentGeneration() == p.result.generation)
            sink->TakeThumbnail(std::move(p.result));
    }
}

} // namespace

bool PrepareThumbnailHandOver() {
    QCoreApplication *application = QCoreApplication::instance();
    if (wake_file >= 0) return true;
    if (!application) return false;
    const int file = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (file < 0) return false;
    auto *notifier = new QSocketNotifier(file, QSocketNotifier::Read, application);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] { TakePendingResults(); });
    std::lock_guard<std::mutex> hold(pending_lock);
    wake_file = file;
    return true;
}

void HandOverThumbnail(const std::weak_ptr<ThumbnailResultSink> &sink, ThumbnailResult result) {
    std::lock_guard<std::mutex> hold(pending_lock);
    if (wake_file < 0) return;
    pending.push_back({sink, std::move(result)});
    const std::uint64_t one = 1;
    // A full counter still wakes the loop: the results are taken all at once.
    (void)!::write(wake_file, &one, sizeof one);
}
