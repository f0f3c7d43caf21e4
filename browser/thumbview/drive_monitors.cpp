// The monitor threads: poll on the mount's inotify descriptor and the stop eventfd, drain the
// folder events, settle, post one notice.
#include "browser/thumbview/drive_monitors.h"

#include <cerrno>
#include <cstdint>

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

constexpr std::uint32_t FOLDER_EVENTS =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF;

// Reads what the descriptor holds; true when a folder was made, deleted or renamed (or events
// were lost, which may have been such).
bool drain_folder_events(int inotify) {
    alignas(inotify_event) char buffer[16384];
    bool folder = false;
    for (;;) {
        const ssize_t got = ::read(inotify, buffer, sizeof buffer);
        if (got <= 0) return folder;
        for (ssize_t at = 0; at + ssize_t(sizeof(inotify_event)) <= got;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
            if ((event->mask & (IN_ISDIR | IN_DELETE_SELF | IN_MOVE_SELF | IN_Q_OVERFLOW)) &&
                !(event->mask & IN_IGNORED))
                folder = true;
            at += ssize_t(sizeof(inotify_event)) + event->len;
        }
    }
}

enum class Wait { CHANGE, QUIET, STOP };

// Waits for a folder change or the stop, `timeout` ms at most (-1: without end). A failed
// wait is taken as the stop, so that a broken descriptor ends the thread.
Wait wait_for_change(int inotify, int stop, int timeout) {
    for (;;) {
        pollfd fds[2] = {{inotify, POLLIN, 0}, {stop, POLLIN, 0}};
        const int ready = ::poll(fds, 2, timeout);
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0 || fds[1].revents) return Wait::STOP;
        if (ready == 0) return Wait::QUIET;
        if (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) return Wait::STOP;
        if (drain_folder_events(inotify)) return Wait::CHANGE;
        // Only files changed: go on waiting, the settling's time not started again.
    }
}

int monitor_proc(int drive, int inotify, int stop, int settleMs,
                 const DriveMonitors::Notice &notice) {
    for (;;) {
        if (wait_for_change(inotify, stop, -1) != Wait::CHANGE) return 0;
        Wait settled;
        while ((settled = wait_for_change(inotify, stop, settleMs)) == Wait::CHANGE) {
        }
        if (settled == Wait::STOP) return 0;
        notice(drive);
    }
}

} // namespace

DriveMonitors::DriveMonitors(Notice notice, int settleMs)
    : notice_(std::move(notice)), settleMs_(settleMs),
      stop_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

DriveMonitors::~DriveMonitors() {
    Stop();
    for (const auto &monitor : monitors_)
        if (monitor->inotify >= 0) ::close(monitor->inotify);
    if (stop_ >= 0) ::close(stop_);
}

bool DriveMonitors::IsMonitored(int drive) const {
    for (const auto &monitor : monitors_)
        if (monitor->drive.index == drive) return true;
    return false;
}

int DriveMonitors::ExitCode(int drive) const {
    for (const auto &monitor : monitors_)
        if (monitor->drive.index == drive) return monitor->exitCode;
    return -1;
}

void DriveMonitors::Start(const ShellDrive &drive) {
    if (stopped_ || stop_ < 0 || IsMonitored(drive.index) || Count() >= MAX_MONITORS) return;
    auto monitor = std::make_unique<Monitor>();
    monitor->drive = drive;
    monitor->inotify = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    Monitor *started = monitor.get();
    monitors_.push_back(std::move(monitor));
    // The thread holds copies only; it ends with 1 when the root cannot be watched, and the
    // drive keeps its entry so that it is not tried again.
    started->thread = std::thread([started, stop = stop_, settle = settleMs_, notice = notice_] {
        const int inotify = started->inotify;
        if (inotify < 0 || ::inotify_add_watch(inotify, started->drive.root.c_str(),
                                               FOLDER_EVENTS | IN_ONLYDIR) < 0) {
            started->exitCode = 1;
            return;
        }
        started->exitCode = monitor_proc(started->drive.index, inotify, stop, settle, notice);
    });
}

int DriveMonitors::WatchFolders(const std::vector<std::string> &folders) {
    int set = 0;
    const std::vector<ShellDrive> drives = shell_drives();
    for (const std::string &folder : folders) {
        ShellDrive drive;
        if (!DriveOfPath(folder, drives, drive)) continue;
        for (const auto &monitor : monitors_) {
            if (monitor->drive.root != drive.root || monitor->inotify < 0) continue;
            if (::inotify_add_watch(monitor->inotify, folder.c_str(), FOLDER_EVENTS | IN_ONLYDIR) >=
                0)
                ++set;
            break;
        }
    }
    return set;
}

void DriveMonitors::Stop() {
    stopped_ = true;
    if (stop_ >= 0) {
        const std::uint64_t one = 1;
        // The count stays above 0 as no thread reads it: one write wakes them all.
        [[maybe_unused]] const ssize_t written = ::write(stop_, &one, sizeof one);
    }
    for (const auto &monitor : monitors_)
        if (monitor->thread.joinable()) monitor->thread.join();
}
