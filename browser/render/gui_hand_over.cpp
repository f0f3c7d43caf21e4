#include "browser/render/gui_hand_over.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>
#include <deque>
#include <mutex>
#include <utility>

namespace {

std::mutex pending_lock;
std::deque<std::function<void()>> pending;
int wake_file = -1;

void RunPendingWork() {
    std::uint64_t count = 0;
    while (::read(wake_file, &count, sizeof count) == sizeof count) {
    }
    std::deque<std::function<void()>> taken;
    {
        std::lock_guard<std::mutex> hold(pending_lock);
        taken.swap(pending);
    }
    for (std::function<void()> &work : taken)
        work();
}

} // namespace

bool PrepareGuiHandOver() {
    QCoreApplication *application = QCoreApplication::instance();
    if (wake_file >= 0) return true;
    if (!application) return false;
    const int file = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (file < 0) return false;
    auto *notifier = new QSocketNotifier(file, QSocketNotifier::Read, application);
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] { RunPendingWork(); });
    std::lock_guard<std::mutex> hold(pending_lock);
    wake_file = file;
    return true;
}

void HandOverToGui(std::function<void()> work) {
    std::lock_guard<std::mutex> hold(pending_lock);
    if (wake_file < 0) return;
    pending.push_back(std::move(work));
    const std::uint64_t one = 1;
    // A full counter still wakes the loop: the work is taken all at once.
    (void)!::write(wake_file, &one, sizeof one);
}
