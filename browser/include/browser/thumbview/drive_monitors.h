// The watches that keep the folder tree up to date when other programs make, delete or rename
// folders on a fixed or RAM mount. inotify watches single folders (a whole-disk watch needs
// privileges), so a mount's monitor watches its root and the folders the browser shows on it.
// Each mount has one thread in poll on its inotify descriptor and the shared stop eventfd; a
// burst of changes gives one notice once 1500 ms passed without another. Mounts and paths
// compare exactly, case and all.
#pragma once

#include "platform/shell/shell_drives.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class DriveMonitors {
public:
    static constexpr int MAX_MONITORS = 64;
    static constexpr int SETTLE_MS = 1500;
    // Called on a monitor's thread with the drive's index; it must only post.
    using Notice = std::function<void(int drive)>;

    explicit DriveMonitors(Notice notice, int settleMs = SETTLE_MS);
    ~DriveMonitors();
    DriveMonitors(const DriveMonitors &) = delete;
    DriveMonitors &operator=(const DriveMonitors &) = delete;

    // A monitor for the drive unless one was started for it, the stop came or 64 run.
    void Start(const ShellDrive &drive);
    int Count() const { return int(monitors_.size()); }
    bool IsMonitored(int drive) const;
    // How the drive's thread ended: 1 when its root could not be watched, 0 after the stop,
    // -1 while it runs or without a monitor.
    int ExitCode(int drive) const;
    // Adds watches for the folders that lie on monitored mounts; the number of watches set.
    int WatchFolders(const std::vector<std::string> &folders);
    // Wakes every thread through the stop eventfd and joins them; no monitor starts after.
    void Stop();

private:
    struct Monitor {
        ShellDrive drive;
        int inotify = -1;
        std::atomic<int> exitCode{-1};
        std::thread thread;
    };
    Notice notice_;
    int settleMs_;
    int stop_ = -1;
    bool stopped_ = false;
    std::vector<std::unique_ptr<Monitor>> monitors_;
};
