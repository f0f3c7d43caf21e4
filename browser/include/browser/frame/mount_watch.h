// The mounts of the system as /proc/self/mountinfo lists them, watched: the kernel marks the
// file with an exceptional condition whenever a mount comes or goes, and the watch then tells
// which mount points were added and which were removed.
#pragma once

#include <QObject>

#include <functional>
#include <set>
#include <string>

class QSocketNotifier;

// The mount points of a mountinfo text, each line's fifth field with its octal escapes ("\040"
// for a space) decoded; a line with fewer fields is skipped.
std::set<std::string> MountPointsOfMountInfo(const std::string &text);

class MountWatch : public QObject {
public:
    using Changed = std::function<void(const std::set<std::string> &added,
                                       const std::set<std::string> &removed)>;

    // Watches the file (the system's mountinfo unless another is named); a file that cannot be
    // opened leaves the watch without mounts and silent.
    explicit MountWatch(Changed changed, const std::string &path = "/proc/self/mountinfo",
                        QObject *parent = nullptr);
    ~MountWatch() override;
    MountWatch(const MountWatch &) = delete;
    MountWatch &operator=(const MountWatch &) = delete;

    const std::set<std::string> &Mounts() const { return mounts_; }
    // Reads the file again and tells what changed since the last reading; nothing when nothing did.
    void Check();

private:
    // The whole file from its start; false when a read fails.
    bool ReadAll(std::string &text) const;

    Changed changed_;
    int fd_ = -1;
    QSocketNotifier *notifier_ = nullptr;
    std::set<std::string> mounts_;
};
