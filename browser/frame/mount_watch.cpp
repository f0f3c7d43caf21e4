/*
 * Keeps the set of mount points read from a mount table and reports what was added or removed
 * between two readings. The constructor opens the file and takes the first reading as the
 * baseline; from then on the notifier calls Check, which reads the same descriptor again, compares
 * the sets and hands the differences to the callback. Parsing stands apart from watching, so
 * MountPointsOfMountInfo works on any text.
 */
#include "browser/frame/mount_watch.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>
#include <sstream>

namespace {

// "\040" and the other three-digit octal escapes the kernel writes for blanks and backslashes.
std::string decoded(const std::string &field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // A backslash with fewer than three characters after it, or with other than octal digits
        // there, is copied as it stands.
        const bool escape = field[i] == '\\' && i + 3 < field.size() &&
                            std::all_of(field.begin() + long(i) + 1, field.begin() + long(i) + 4,
                                        [](char c) { return c >= '0' && c <= '7'; });
        if (!escape) {
            out += field[i];
            continue;
        }
        // Three bits a digit: "\040" gives 0, 4 << 3 and 0, which is 32, a blank.
        out +=
            char(((field[i + 1] - '0') << 6) | ((field[i + 2] - '0') << 3) | (field[i + 3] - '0'));
        i += 3;
    }
    return out;
}

} // namespace

std::set<std::string> MountPointsOfMountInfo(const std::string &text) {
    std::set<std::string> points;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string field;
        int index = 0;
        while (index < 5 && fields >> field)
            ++index;
        // The fifth field is the mount point; a line with fewer fields is skipped. Two mounts on
        // one point make one entry, so removing one of them shows no change.
        if (index == 5) points.insert(decoded(field));
    }
    return points;
}

MountWatch::MountWatch(Changed changed, const std::string &path, QObject *parent)
    : QObject(parent), changed_(std::move(changed)) {
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) return;
    std::string text;
    if (ReadAll(text)) mounts_ = MountPointsOfMountInfo(text);
    // A changed mount table shows as an exceptional condition (POLLPRI) on the open file.
    notifier_ = new QSocketNotifier(qintptr(fd_), QSocketNotifier::Exception, this);
    connect(notifier_, &QSocketNotifier::activated, this, &MountWatch::Check);
}

MountWatch::~MountWatch() {
    // Deleted by hand, before the descriptor it listens on is closed; as a child object it would
    // otherwise outlive the close.
    delete notifier_;
    if (fd_ >= 0) ::close(fd_);
}

bool MountWatch::ReadAll(std::string &text) const {
    text.clear();
    // The descriptor stays open between readings, so each one has to go back to the start.
    if (::lseek(fd_, 0, SEEK_SET) < 0) return false;
    char block[4096];
    for (;;) {
        const ssize_t got = ::read(fd_, block, sizeof block);
        if (got == 0) return true;
        if (got < 0) return false;
        text.append(block, std::size_t(got));
    }
}

void MountWatch::Check() {
    std::string text;
    // A reading cut short would look like mounts gone.
    if (fd_ < 0 || !ReadAll(text)) return;
    const std::set<std::string> now = MountPointsOfMountInfo(text);
    std::set<std::string> added, removed;
    std::set_difference(now.begin(), now.end(), mounts_.begin(), mounts_.end(),
                        std::inserter(added, added.end()));
    std::set_difference(mounts_.begin(), mounts_.end(), now.begin(), now.end(),
                        std::inserter(removed, removed.end()));
    // Stored before the callback runs, so the next comparison starts from this reading.
    mounts_ = now;
    if ((!added.empty() || !removed.empty()) && changed_) changed_(added, removed);
}
