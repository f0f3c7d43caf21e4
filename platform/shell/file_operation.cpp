/*
 * Carries out copy, move, delete and rename requests on the file system while a monitor shows
 * progress, answers questions and may cancel. Run first expands the sources into absolute paths
 * that exist, then hands them to the routine for the requested function. Copying and moving
 * measure the whole tree before the first change, then walk it entry by entry. New files and links
 * are built out of sight in the target's folder and get their final name only when whole. The
 * first error or a cancel is kept in shared state, which the loops check before going on, and
 * becomes the return value.
 */
#include "platform/shell/file_operation.h"

#include "platform/base/result_codes.h"
#include "platform/shell/trash.h"
#include "shell_paths.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <vector>

namespace {

// Between two chunks the monitor sees the progress and may cancel.
constexpr std::size_t COPY_CHUNK = 16u << 20;
// Without the kernel's copy, a step is at most this large, so progress is reported more often than
// with COPY_CHUNK.
constexpr std::size_t FALLBACK_BUFFER = 1u << 20;

bool is_absolute(const std::string &path) {
    return !path.empty() && path[0] == '/';
}

bool is_wildcard(const std::string &path) {
    const std::string name = last_component(path);
    return name == "*" || name == "*.*";
}

// The entries of a folder by name, "." and ".." left out.
std::vector<std::string> folder_entries(const std::string &folder, int &error) {
    // The names are read in full before the caller touches an entry, so removing or renaming
    // entries does not disturb the directory stream. `error` is 0 or the errno of opendir.
    std::vector<std::string> names;
    DIR *dir = ::opendir(folder.c_str());
    error = dir ? 0 : errno;
    if (!dir) return names;
    while (const dirent *e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

// The path itself or a place inside it.
bool is_within(const std::string &path, const std::string &folder) {
    // The character after the prefix must be a slash: "/a/bc" starts with "/a/b" but is not inside
    // it. A folder that ends in a slash, such as "/", needs no further one.
    return path == folder ||
           (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
            (folder.back() == '/' || path[folder.size()] == '/'));
}

// A path that cannot be resolved, for instance because it does not exist, comes back unchanged.
std::string real_path(const std::string &path) {
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

// "a.jpg" taken gives "a (2).jpg", then "a (3).jpg".
std::string unused_name(const std::string &path) {
    const std::string folder = parent_path(path), name = last_component(path);
    const std::size_t dot = name.find_last_of('.');
    // A leading dot starts no extension: ".profile" gives ".profile (2)", while "a.tar.gz" gives
    // "a.tar (2).gz".
    const bool has_extension = dot != std::string::npos && dot > 0;
    const std::string stem = has_extension ? name.substr(0, dot) : name;
    const std::string extension = has_extension ? name.substr(dot) : std::string();
    for (int n = 2;; ++n) {
        const std::string candidate =
            join_path(folder, stem + " (" + std::to_string(n) + ")" + extension);
        struct stat st {};
        // lstat, so a link that points nowhere still counts as taken. The name is free only at
        // this moment; the caller must still create it without replacing.
        if (::lstat(candidate.c_str(), &st) != 0) return candidate;
    }
}

// A new name beside the target, hidden, for writing before the rename into place.
std::string temporary_beside(const std::string &target) {
    // The same folder means the same file system, which the final rename needs. mkostemp fills in
    // the X characters.
    return join_path(parent_path(target), ".tessary-part-XXXXXX");
}

// Holds the state of one request and is meant for a single Run, since nothing resets the counters
// and flags. The bool methods return true for done or skipped. They return false after fail or
// cancel, which have by then set `result_` and `stopped_`, so a caller may ignore the false and
// look at `stopped_` instead.
class FileOperationRun {
public:
    FileOperationRun(FileOperationRequest &request, FileOperationMonitor &monitor)
        : request_(request), monitor_(monitor) {}

    int Run();

private:
    bool expand_sources();
    bool measure(const std::string &path);
    bool copy_or_move_all();
    bool target_of(std::size_t source, std::string &target);
    // `fresh`: the target's folder was made by this run, so nothing in it is taken.
    bool copy_entry(const std::string &from, std::string to, bool remove_source, bool top,
                    bool fresh = false);
    bool move_entry(const std::string &from, std::string to, bool top);
    bool copy_children(const std::string &from, const std::string &to, bool remove_source,
                       bool fresh);
    bool copy_file(const std::string &from, const std::string &to, const struct stat &st,
                   bool replace);
    bool copy_data(int in, int out, const struct stat &st, const std::string &to);
    bool copy_range(int in, int out, off_t from, off_t length, const std::string &to);
    bool copy_link(const std::string &from, const std::string &to, const struct stat &st,
                   bool replace);
    bool place(const std::string &temporary, const std::string &to, bool replace);
    bool link_unnamed(int file, const std::string &to, bool replace);
    bool delete_all();
    bool remove_tree(const std::string &path);
    bool rename_one();

    // What to do about a taken target: 1 replace, 0 skip, -1 stop.
    int ask_replace(const std::string &to, const std::string &from);
    bool fail(const std::string &path, std::uint32_t error, const std::string &message);
    bool fail_errno(const std::string &path, int error) {
        return fail(path, system_error_of(error), std::strerror(error));
    }
    bool cancel();
    // cancel returns false, so a refusal by the monitor is recorded and passed on in one
    // expression.
    bool progress(const std::string &path) { return monitor_.Progress(path, done_) || cancel(); }

    FileOperationRequest &request_;
    FileOperationMonitor &monitor_;
    std::vector<std::string> sources_;
    // Set once a source was a wildcard. Even a single match then needs a target folder, not a new
    // name.
    bool wildcard_ = false;
    // `bytes_` is the total found by measure; `done_` grows towards it as data is copied or
    // renamed.
    std::int64_t bytes_ = 0, done_ = 0;
    int files_ = 0;
    bool yes_to_all_ = false;
    // At least one entry was left out at the user's wish; Run turns this into ERROR_CANCELLED if
    // nothing else failed.
    bool skipped_ = false;
    bool stopped_ = false;
    std::uint32_t result_ = ERROR_SUCCESS;
    // Sized when the fallback copy first needs it, then reused for later files.
    std::vector<char> buffer_;
    // Numbers the hidden names within this run, see link_unnamed.
    unsigned temporaries_ = 0;
};

// Keeps the first error, so a later one cannot hide the cause. FOF_NOERRORUI silences the message
// only; the run stops either way. Returns false so that callers can fail and return in one
// statement.
bool FileOperationRun::fail(const std::string &path, std::uint32_t error,
                            const std::string &message) {
    if (result_ == ERROR_SUCCESS) result_ = error;
    stopped_ = true;
    if (!(request_.flags & FOF_NOERRORUI)) monitor_.Error(path, message);
    return false;
}

// Unlike fail, this also tells the caller of the request that something was aborted. An earlier
// error code is kept.
bool FileOperationRun::cancel() {
    if (result_ == ERROR_SUCCESS) result_ = ERROR_CANCELLED;
    request_.anyOperationsAborted = true;
    stopped_ = true;
    return false;
}

// "Yes to all" holds for the rest of the run, while "No" covers just this target. An answer
// outside the three known ones cancels.
int FileOperationRun::ask_replace(const std::string &to, const std::string &from) {
    if (yes_to_all_ || (request_.flags & FOF_NOCONFIRMATION)) return 1;
    switch (monitor_.AskOverwrite(to, from)) {
    case OVERWRITE_YES:
        return 1;
    case OVERWRITE_YES_ALL:
        yes_to_all_ = true;
        return 1;
    case OVERWRITE_NO:
        skipped_ = true;
        request_.anyOperationsAborted = true;
        return 0;
    default:
        cancel();
        return -1;
    }
}

bool FileOperationRun::expand_sources() {
    for (const std::string &from : request_.from) {
        if (!is_absolute(from))
            return fail(from, ERROR_INVALID_PARAMETER, "The path is not absolute.");
        if (!is_wildcard(from)) {
            struct stat st {};
            // lstat looks at the entry itself, so a link whose target is gone is still a valid
            // source.
            if (::lstat(from.c_str(), &st) != 0) return fail_errno(from, errno);
            sources_.push_back(from);
            continue;
        }
        wildcard_ = true;
        int error = 0;
        const std::string folder = parent_path(from);
        for (const std::string &name : folder_entries(folder, error))
            sources_.push_back(join_path(folder, name));
        // On failure the list is empty and the loop does nothing, so the error can be checked
        // after it.
        if (error) return fail_errno(folder, error);
    }
    return true;
}

// Folders count as entries too: a folder holding files of 10 and 20 bytes adds 3 to `files_` and
// 30 to `bytes_`. Links are counted but not followed.
bool FileOperationRun::measure(const std::string &path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return fail_errno(path, errno);
    ++files_;
    if (S_ISREG(st.st_mode)) bytes_ += st.st_size;
    if (!S_ISDIR(st.st_mode)) return true;
    int error = 0;
    for (const std::string &name : folder_entries(path, error))
        if (!measure(join_path(path, name))) return false;
    return error ? fail_errno(path, error) : true;
}

// Works out the full target path of one source. With /a/x.txt as the only source, an existing
// folder /b gives /b/x.txt, and a missing /b/y.txt is taken as the new name itself. With several
// sources or a wildcard a missing target is created as a folder, one level deep; later sources
// then find it existing.
bool FileOperationRun::target_of(std::size_t source, std::string &target) {
    const std::string &from = sources_[source];
    if (request_.flags & FOF_MULTIDESTFILES) {
        // The number of matches of a wildcard is not known to whoever lists the targets, so
        // pairing them by index is refused.
        if (wildcard_ || request_.to.size() != sources_.size())
            return fail(from, ERROR_INVALID_PARAMETER, "Each source needs its own target.");
        target = request_.to[source];
    } else {
        if (request_.to.size() != 1)
            return fail(from, ERROR_INVALID_PARAMETER, "The operation needs one target folder.");
        const std::string &folder = request_.to[0];
        struct stat st {};
        // stat follows links, so a link to a folder works as a target folder.
        if (::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
            target = join_path(folder, last_component(from));
        else if (sources_.size() == 1 && !wildcard_)
            target = folder;
        else if (::mkdir(folder.c_str(), 0777) == 0)
            target = join_path(folder, last_component(from));
        else
            return fail_errno(folder, errno);
    }
    if (!is_absolute(target))
        return fail(target, ERROR_INVALID_PARAMETER, "The path is not absolute.");
    struct stat st {};
    // Copying /a to /a/b would find the new b among the entries of /a and descend without end. The
    // second test resolves links that hide such a nesting; it uses the target's parent because the
    // target itself may not exist yet. An equal source and target is left to copy_entry and
    // move_entry.
    if (::lstat(from.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && target != from &&
        (is_within(target, from) || is_within(real_path(parent_path(target)), real_path(from))))
        return fail(target, ERROR_INVALID_PARAMETER,
                    "The destination folder is inside the source folder.");
    return true;
}

// Gives a finished temporary its final name. It takes over the temporary: on failure the file is
// removed here, and callers need not do it.
bool FileOperationRun::place(const std::string &temporary, const std::string &to, bool replace) {
    const int placed =
        replace ? ::rename(temporary.c_str(), to.c_str()) : rename_without_replacing(temporary, to);
    if (placed == 0) return true;
    // Saved first, because unlink may overwrite errno.
    const int error = errno;
    ::unlink(temporary.c_str());
    return fail_errno(to, error);
}

// Copies the bytes at the same offsets in both files. Offsets are passed explicitly, so the files'
// own positions play no part and holes keep their place.
bool FileOperationRun::copy_range(int in, int out, off_t from, off_t length,
                                  const std::string &to) {
    off_t in_at = from, out_at = from;
    bool kernel_copy = true;
    while (length > 0) {
        const std::size_t want = std::size_t(std::min<off_t>(length, COPY_CHUNK));
        ssize_t n = -1;
        if (kernel_copy) {
            n = ::copy_file_range(in, &in_at, out, &out_at, want, 0);
            if (n < 0 && (errno == EXDEV || errno == EINVAL || errno == ENOSYS ||
                          errno == EOPNOTSUPP || errno == EBADF)) {
                // These errors mean that this pair of files cannot be copied in the kernel. The
                // failed call moved no offset, so the same chunk is tried again through the
                // buffer.
                kernel_copy = false;
                continue;
            }
        } else {
            if (buffer_.empty()) buffer_.resize(FALLBACK_BUFFER);
            n = ::pread(in, buffer_.data(), std::min(want, buffer_.size()), in_at);
            // pwrite may take fewer bytes than offered, so the rest is written in further rounds.
            for (ssize_t written = 0; n > 0 && written < n;) {
                const ssize_t w = ::pwrite(out, buffer_.data() + written, std::size_t(n - written),
                                           out_at + written);
                if (w <= 0) {
                    n = -1;
                    break;
                }
                written += w;
            }
            // copy_file_range advances the offsets itself; pread and pwrite do not.
            if (n > 0) in_at += n, out_at += n;
        }
        if (n < 0) return fail_errno(to, errno);
        if (n == 0) break; // the source became shorter while we read it
        length -= n;
        done_ += n;
        if (!progress(to)) return false;
    }
    return true;
}

// Copies only the stretches that hold data. Take a file of 1048576 bytes with data in the first
// 4096: the first round copies 0 to 4096, the second finds no more data and leaves the loop, and
// ftruncate sets the full size.
bool FileOperationRun::copy_data(int in, int out, const struct stat &st, const std::string &to) {
    // Only a file with fewer blocks than bytes can hold holes; those stay holes.
    bool holes = off_t(st.st_blocks) * 512 < st.st_size;
    for (off_t at = 0; at < st.st_size;) {
        off_t data = at, hole = st.st_size;
        if (holes) {
            data = ::lseek(in, at, SEEK_DATA);
            if (data < 0 && errno == ENXIO) break; // a hole to the end
            if (data < 0) {
                // The file system cannot report holes, so everything from here on is copied as
                // data.
                holes = false;
                data = at;
            } else {
                hole = std::min<off_t>(::lseek(in, data, SEEK_HOLE), st.st_size);
                // A failed SEEK_HOLE gives -1, which lands here; the rest then counts as data.
                if (hole < data) hole = st.st_size;
            }
        }
        if (!copy_range(in, out, data, hole - data, to)) return false;
        at = hole;
    }
    // A hole at the end was never written, so the size has to be set explicitly.
    if (::ftruncate(out, st.st_size) != 0) return fail_errno(to, errno);
    return true;
}

// Copies one regular file: data first, then mode and times, then the name. `replace` must be true
// only if replacing the target has been agreed; otherwise a target that turned up meanwhile makes
// the copy fail.
bool FileOperationRun::copy_file(const std::string &from, const std::string &to,
                                 const struct stat &st, bool replace) {
    // O_NOFOLLOW makes the open fail if a link has taken the file's place since lstat.
    const int in = ::open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (in < 0) return fail_errno(from, errno);
    // An unnamed file in the target's folder gets its name only once it is whole; where the
    // file system has none, a hidden temporary name serves.
    std::string temporary;
    // Mode 0600 keeps the unfinished copy private until fchmod sets the real mode.
    int out = ::open(parent_path(to).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (out < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        temporary = temporary_beside(to);
        // Writes the chosen name into `temporary`. From here on, an empty `temporary` means the
        // unnamed route.
        out = ::mkostemp(temporary.data(), O_CLOEXEC);
    }
    if (out < 0) {
        const int error = errno;
        ::close(in);
        return fail_errno(to, error);
    }
    bool copied = copy_data(in, out, st, to);
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    // After the data, because writing changes the modification time.
    if (copied && (::fchmod(out, st.st_mode & 07777) != 0 || ::futimens(out, times) != 0))
        copied = fail_errno(to, errno);
    ::close(in);
    // Must come before close: an unnamed file vanishes with its last descriptor.
    if (copied && temporary.empty()) copied = link_unnamed(out, to, replace);
    // close may report a write error that came late. On the unnamed route the target already has
    // its name by then and is taken away again.
    if (::close(out) != 0 && copied) {
        copied = fail_errno(to, errno);
        if (temporary.empty()) ::unlink(to.c_str());
    }
    // A failed unnamed copy is gone with the close, so only the named route has something to
    // remove.
    if (temporary.empty()) return copied;
    if (!copied) {
        ::unlink(temporary.c_str());
        return false;
    }
    return place(temporary, to, replace);
}

// Names the open file through its /proc entry; AT_SYMLINK_FOLLOW makes linkat link the file behind
// that entry. linkat never replaces an existing name, which is just what is wanted without
// `replace`.
bool FileOperationRun::link_unnamed(int file, const std::string &to, bool replace) {
    const std::string self = "/proc/self/fd/" + std::to_string(file);
    if (!replace) {
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, to.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return true;
        return fail_errno(to, errno);
    }
    // Replacing: a hidden name first, then the rename over the old file.
    for (int attempt = 0;; ++attempt) {
        // Process id and counter make names such as ".tessary-part-4711-1".
        const std::string temporary =
            join_path(parent_path(to), ".tessary-part-" + std::to_string(::getpid()) + "-" +
                                           std::to_string(++temporaries_));
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return place(temporary, to, true);
        // A name already taken leads to the next number, for up to 102 tries; other errors end it
        // at once.
        if (errno != EEXIST || attempt > 100) return fail_errno(to, errno);
    }
}

// Copies the link itself, with its text unchanged, so it makes no difference whether its target
// exists.
bool FileOperationRun::copy_link(const std::string &from, const std::string &to,
                                 const struct stat &st, bool replace) {
    std::string target(std::size_t(st.st_size) + 1, '\0');
    const ssize_t got = ::readlink(from.c_str(), target.data(), target.size());
    if (got < 0) return fail_errno(from, errno);
    // The buffer has one byte to spare. For a text of 5 bytes it holds 6; if all 6 are filled, the
    // link has grown since lstat and the text may be cut off.
    if (std::size_t(got) >= target.size()) return fail_errno(from, EOVERFLOW);
    target.resize(std::size_t(got));
    // A fresh hidden name: take one from a temporary file, then put the link in its place.
    std::string temporary = temporary_beside(to);
    const int reserved = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (reserved < 0) return fail_errno(to, errno);
    ::close(reserved);
    ::unlink(temporary.c_str());
    if (::symlink(target.c_str(), temporary.c_str()) != 0) return fail_errno(to, errno);
    // The result of setting the times is not checked; a link without its old times still counts as
    // copied.
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    ::utimensat(AT_FDCWD, temporary.c_str(), times, AT_SYMLINK_NOFOLLOW);
    return place(temporary, to, replace);
}

bool FileOperationRun::copy_children(const std::string &from, const std::string &to,
                                     bool remove_source, bool fresh) {
    int error = 0;
    for (const std::string &name : folder_entries(from, error)) {
        if (stopped_) return false;
        // The return value is not needed: a failure sets `stopped_`, and a skipped entry should
        // not end the loop.
        copy_entry(join_path(from, name), join_path(to, name), remove_source, false, fresh);
    }
    if (error) return fail_errno(from, error);
    return !stopped_;
}

// Copies one entry of whatever kind and, with `remove_source`, deletes the original afterwards. An
// existing folder is merged with, an existing file is asked about. `top` marks the entries named
// by the request; only these get a new name on collision, so a merged tree keeps its inner names.
bool FileOperationRun::copy_entry(const std::string &from, std::string to, bool remove_source,
                                  bool top, bool fresh) {
    struct stat st {
    }, existing{};
    if (::lstat(from.c_str(), &st) != 0) return fail_errno(from, errno);
    if (!progress(to)) return false;
    bool exists = !fresh && ::lstat(to.c_str(), &existing) == 0;
    bool replace = false;
    if (exists && top && (request_.flags & FOF_RENAMEONCOLLISION)) {
        to = unused_name(to);
        exists = false;
    }
    // Tested after the renaming above, so copying a file into its own folder with
    // FOF_RENAMEONCOLLISION gives "a (2).jpg" and no error.
    if (exists && to == from)
        return fail(to, ERROR_ALREADY_EXISTS, "A file cannot be copied onto itself.");
    const bool folder = S_ISDIR(st.st_mode);
    if (exists && folder != S_ISDIR(existing.st_mode))
        return fail(to, ERROR_ALREADY_EXISTS,
                    "A file and a folder of the same name cannot replace each other.");
    if (exists && !folder) {
        const int answer = ask_replace(to, from);
        // 0 is a skip and counts as success; the source stays in place even in a move.
        if (answer <= 0) return answer == 0;
        replace = true;
    }
    if (folder) {
        // Created with 0700 so that it can be filled even if the source's mode forbids writing.
        if (!exists && ::mkdir(to.c_str(), 0700) != 0) return fail_errno(to, errno);
        if (!copy_children(from, to, remove_source, !exists)) return false;
        // Set after the children: adding them changes the folder's time, and a mode such as 0555
        // would keep them from being created.
        const struct timespec times[2] = {st.st_atim, st.st_mtim};
        if (::chmod(to.c_str(), st.st_mode & 07777) != 0 ||
            ::utimensat(AT_FDCWD, to.c_str(), times, 0) != 0)
            return fail_errno(to, errno);
        // A folder that still holds a skipped entry stays.
        if (remove_source && ::rmdir(from.c_str()) != 0 && errno != ENOTEMPTY && errno != EEXIST)
            return fail_errno(from, errno);
        return true;
    }
    bool copied;
    if (S_ISLNK(st.st_mode))
        copied = copy_link(from, to, st, replace);
    else if (S_ISREG(st.st_mode))
        copied = copy_file(from, to, st, replace);
    else
        return fail(from, ERROR_NOT_SUPPORTED, "Only files, folders and links can be copied.");
    // The source goes only once the copy has its final name.
    if (copied && remove_source && ::unlink(from.c_str()) != 0) return fail_errno(from, errno);
    return copied;
}

// Moves by renaming and copies only across file systems. A folder that meets an existing folder is
// merged with it.
bool FileOperationRun::move_entry(const std::string &from, std::string to, bool top) {
    struct stat st {
    }, existing{};
    if (::lstat(from.c_str(), &st) != 0) return fail_errno(from, errno);
    if (!progress(to)) return false;
    bool exists = ::lstat(to.c_str(), &existing) == 0;
    if (exists && top && (request_.flags & FOF_RENAMEONCOLLISION)) {
        to = unused_name(to);
        exists = false;
    }
    // Here a move onto itself is a success, whereas copy_entry reports it as an error.
    if (exists && to == from) return true; // already there
    if (!exists) {
        if (rename_without_replacing(from, to) == 0) {
            if (S_ISREG(st.st_mode)) done_ += st.st_size;
            return true;
        }
        if (errno != EXDEV) return fail_errno(to, errno);
        // `to` is final by now, so `top` is false and no second new name is sought.
        return copy_entry(from, to, true, false);
    }
    const bool folder = S_ISDIR(st.st_mode);
    if (folder != S_ISDIR(existing.st_mode))
        return fail(to, ERROR_ALREADY_EXISTS,
                    "A file and a folder of the same name cannot replace each other.");
    // A rename cannot replace a folder that has entries, so they move one by one. If /s/d holds a
    // and b and /t/d holds b, a moves at once and b is asked about; when b is skipped, /s/d stays
    // with b in it.
    if (folder) {
        int error = 0;
        for (const std::string &name : folder_entries(from, error)) {
            if (stopped_) return false;
            move_entry(join_path(from, name), join_path(to, name), false);
        }
        if (error) return fail_errno(from, error);
        if (stopped_) return false;
        if (::rmdir(from.c_str()) != 0 && errno != ENOTEMPTY && errno != EEXIST)
            return fail_errno(from, errno);
        return true;
    }
    const int answer = ask_replace(to, from);
    if (answer <= 0) return answer == 0;
    if (::rename(from.c_str(), to.c_str()) == 0) {
        if (S_ISREG(st.st_mode)) done_ += st.st_size;
        return true;
    }
    if (errno != EXDEV) return fail_errno(to, errno);
    // Calls the copy routines directly, since copy_entry would ask about the same target again.
    const bool copied =
        S_ISLNK(st.st_mode) ? copy_link(from, to, st, true) : copy_file(from, to, st, true);
    if (copied && ::unlink(from.c_str()) != 0) return fail_errno(from, errno);
    return copied;
}

// All sources are measured first because the monitor needs the totals at Begin. If measuring
// fails, nothing has been changed and Begin is not called.
bool FileOperationRun::copy_or_move_all() {
    for (const std::string &source : sources_)
        if (!measure(source)) return false;
    monitor_.Begin(request_, bytes_, files_);
    // Results of single entries are dropped; `stopped_` ends the loop.
    for (std::size_t i = 0; i < sources_.size() && !stopped_; ++i) {
        std::string target;
        if (!target_of(i, target)) return false;
        if (request_.function == FO_COPY)
            copy_entry(sources_[i], target, false, true);
        else
            move_entry(sources_[i], target, true);
    }
    return !stopped_;
}

// Entries go before their folder, since rmdir needs it empty. Links are removed, not followed. The
// monitor is not asked in here, so a cancel takes effect only between two sources.
bool FileOperationRun::remove_tree(const std::string &path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return fail_errno(path, errno);
    if (S_ISDIR(st.st_mode)) {
        int error = 0;
        for (const std::string &name : folder_entries(path, error))
            if (!remove_tree(join_path(path, name))) return false;
        if (error) return fail_errno(path, error);
        if (::rmdir(path.c_str()) != 0) return fail_errno(path, errno);
    } else if (::unlink(path.c_str()) != 0) {
        return fail_errno(path, errno);
    }
    return true;
}

bool FileOperationRun::delete_all() {
    const bool to_trash = request_.flags & FOF_ALLOWUNDO;
    // No byte total is given, so progress can go only by the number of sources.
    monitor_.Begin(request_, 0, int(sources_.size()));
    if (!(request_.flags & FOF_NOCONFIRMATION) && !monitor_.ConfirmDelete(sources_, to_trash))
        return cancel();
    for (const std::string &path : sources_) {
        if (!progress(path)) return false;
        if (to_trash && !MoveToTrash(path))
            return fail(path, ERROR_ACCESS_DENIED, "The file cannot be moved to the trash.");
        if (!to_trash && !remove_tree(path)) return false;
        // A trash entry deleted for good leaves no description of itself behind.
        if (!to_trash && IsInTrash(path)) {
            const std::string described = TrashInfoPath(path);
            if (!described.empty()) ::unlink(described.c_str());
        }
    }
    return true;
}

// Accepts a bare name or a full path. For /a/x.txt, "y.txt" becomes /a/y.txt, while "/b/y.txt" is
// refused because it would leave the folder.
bool FileOperationRun::rename_one() {
    if (sources_.size() != 1 || request_.to.size() != 1)
        return fail(request_.from.empty() ? std::string() : request_.from[0],
                    ERROR_INVALID_PARAMETER, "A rename takes one path and its new name.");
    const std::string &from = sources_[0];
    const std::string &given = request_.to[0];
    const std::string to =
        given.find('/') == std::string::npos ? join_path(parent_path(from), given) : given;
    if (!ItemNameFitsKind(ItemKind::File, last_component(to)) ||
        parent_path(to) != parent_path(from))
        return fail(to, ERROR_INVALID_NAME, "A rename keeps the item in its folder.");
    monitor_.Begin(request_, 0, 1);
    if (!progress(to)) return false;
    if (rename_without_replacing(from, to) != 0) return fail_errno(to, errno);
    return true;
}

// Returns ERROR_SUCCESS or the first error. The routines' own results are ignored because fail and
// cancel have already set `result_`.
int FileOperationRun::Run() {
    if (expand_sources()) {
        switch (request_.function) {
        case FO_COPY:
        case FO_MOVE:
            copy_or_move_all();
            break;
        case FO_DELETE:
            delete_all();
            break;
        case FO_RENAME:
            rename_one();
            break;
        default:
            fail(std::string(), ERROR_INVALID_PARAMETER, "Unknown file operation.");
        }
    }
    if (skipped_ && result_ == ERROR_SUCCESS) result_ = ERROR_CANCELLED;
    // Reached after failures as well, so a monitor must accept End without a Begin before it.
    monitor_.End();
    return int(result_);
}

} // namespace

// Clears the flag first, so a request used again does not keep the answer of its last run.
int ShellFileOperation(FileOperationRequest &request, FileOperationMonitor &monitor) {
    request.anyOperationsAborted = false;
    return FileOperationRun(request, monitor).Run();
}
