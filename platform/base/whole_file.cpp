/*
 * Reads a file whole and replaces one so that readers find either the old content or the new. A
 * write first follows links to the real target, then fills a temporary file beside it, gives it
 * the old mode, syncs it and renames it over the target; the folder is synced last. A target with
 * several hard links is written in place instead, because a rename would split them. The steps
 * report failure by false, and the temporary is removed if the rename was not reached or failed.
 */
#include "platform/base/whole_file.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int link_hops_limit = 40;

// The file a path names once its symbolic links are followed (a missing final target is the
// file to create); "" for a loop of links.
std::string link_target(std::string path) {
    for (int hops = 0; hops < link_hops_limit; ++hops) {
        struct stat st {};
        // Also ends the walk when nothing is there, so a dangling link yields the file to create.
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        // One byte more than the link's length: if readlink fills it all, the link has grown since
        // lstat and the text may be cut, so it is refused.
        std::string target(static_cast<std::size_t>(st.st_size) + 1, '\0');
        ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n <= 0 || static_cast<std::size_t>(n) >= target.size()) return {};
        target.resize(static_cast<std::size_t>(n));
        // A relative target counts from the link's folder: "/a/link" pointing to "b" becomes
        // "/a/b".
        std::size_t slash = path.rfind('/');
        path = target[0] == '/' || slash == std::string::npos ? target
                                                              : path.substr(0, slash + 1) + target;
    }
    return {};
}

std::string folder_of(const std::string &path) {
    std::size_t slash = path.rfind('/');
    // "x" gives ".", "/a/x" gives "/a", and "/x" gives "/", where the slash at position 0 has to
    // be kept.
    return slash == std::string::npos ? "." : path.substr(0, slash ? slash : 1);
}

bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // The system may take only part of the bytes; the rest is offered again until nothing is
        // left.
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// A fresh name beside the target; O_EXCL makes two writers never share one.
int create_temporary(const std::string &target, std::string &temporary) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = target + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(++counter);
        int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a name already taken is worth another try; any other error is returned at once.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Syncing the folder makes the rename itself last through a crash, not just the file's data.
bool sync_folder(const std::string &path) {
    int fd = ::open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

// Keeps the same file behind the name, so its other hard links see the new bytes.
bool write_in_place(const std::string &target, std::string_view bytes) {
    int fd = ::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = write_all(fd, bytes) && ::fdatasync(fd) == 0;
    // The close comes first in the expression so that it runs even when the write failed.
    return ::close(fd) == 0 && ok;
}

} // namespace

bool write_file_whole(const std::string &path, std::string_view bytes) {
    const std::string target = link_target(path);
    if (target.empty()) return false;
    struct stat old_info {};
    const bool exists = ::stat(target.c_str(), &old_info) == 0;
    // A rename needs rights on the folder only, so without this check a write-protected file would
    // be replaced.
    if (exists && ::access(target.c_str(), W_OK) != 0) return false;
    if (exists && old_info.st_nlink > 1) return write_in_place(target, bytes);
    std::string temporary;
    int fd = create_temporary(target, temporary);
    if (fd < 0) return false;
    bool ok = write_all(fd, bytes);
    // The umask has trimmed the mode at creation; fchmod sets the old bits exactly.
    if (ok && exists) ok = ::fchmod(fd, old_info.st_mode & 07777) == 0;
    // The data must be on disk before the rename, or a crash could leave the target's name on an
    // incomplete file.
    ok = ok && ::fdatasync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    // After the rename the new content is in place, and the result tells only whether the folder
    // was synced.
    if (ok && ::rename(temporary.c_str(), target.c_str()) == 0) return sync_folder(target);
    ::unlink(temporary.c_str());
    return false;
}

bool read_file_whole(const std::string &path, std::string &bytes) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    // Cleared only after the open, so a file that cannot be opened leaves the caller's string as
    // it was.
    bytes.clear();
    char chunk[65536];
    bool ok = true;
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        // A read error ends the loop with false, and bytes then holds the part read so far.
        if (n < 0) ok = false;
        if (n <= 0) break;
        bytes.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return ok;
}
