// Error code and file I/O shared by the knowledge-base file layers.
#include "db.h"

#include "db_journal.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

// Reads and writes repeat until the whole range is done, and failures leave an errno value or a
// DB_ code in db_error. Both public writes go through write_at, which runs the hook, lets the
// journal refuse, writes, and then tells the journal the outcome; they differ only in the keep
// flag.
int db_error = 0;

namespace {
bool initialised = false;
DbWriteHook write_hook = nullptr;
} // namespace

void db_set_write_hook(DbWriteHook hook) {
    write_hook = hook;
}

void db_init() {
    if (initialised) return;
    initialised = true;
    db_error = 0;
}

bool db_read_at(int fd, void *buffer, std::size_t n, std::uint64_t offset) {
    auto *p = static_cast<unsigned char *>(buffer);
    while (n > 0) {
        ssize_t got = pread(fd, p, n, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            db_error = errno;
            return false;
        }
        // The file ended before n bytes were read, which counts as damage.
        if (got == 0) {
            db_error = DB_DAMAGED;
            return false;
        }
        p += got;
        n -= static_cast<std::size_t>(got);
        offset += static_cast<std::uint64_t>(got);
    }
    return true;
}

namespace {
bool write_at(int fd, const void *buffer, std::size_t n, std::uint64_t offset, bool keep) {
    if (write_hook) write_hook();
    if (!db_journal_before_write(fd, offset, n)) return false;
    auto *p = static_cast<const unsigned char *>(buffer);
    for (std::size_t left = n; left > 0;) {
        // After 200 of 452 bytes, the next call writes 252 at offset + 200.
        ssize_t put = pwrite(fd, p, left, static_cast<off_t>(offset + (n - left)));
        if (put < 0 && errno == EINTR) continue;
        // Writing nothing counts as a full disk; otherwise the loop might never end.
        if (put <= 0) {
            db_error = put < 0 ? errno : ENOSPC;
            // Part of the range may already be written, so the journal is told of failures too.
            db_journal_after_write(fd, offset, buffer, n, false, false);
            return false;
        }
        p += put;
        left -= static_cast<std::size_t>(put);
    }
    db_journal_after_write(fd, offset, buffer, n, true, keep);
    return true;
}
} // namespace

bool db_write_at(int fd, const void *buffer, std::size_t n, std::uint64_t offset) {
    return write_at(fd, buffer, n, offset, true);
}

bool db_write_data_at(int fd, const void *buffer, std::size_t n, std::uint64_t offset) {
    return write_at(fd, buffer, n, offset, false);
}

// Falls back to reading only when the file cannot be opened for writing; if both fail, db_error is
// from the second attempt.
int db_open_file(const char *path, bool *read_only) {
    int fd = open(path, O_RDWR | O_CLOEXEC);
    *read_only = false;
    if (fd < 0) {
        fd = open(path, O_RDONLY | O_CLOEXEC);
        *read_only = true;
    }
    if (fd < 0) db_error = errno;
    return fd;
}

void db_sync_file(int fd) {
    if (fd >= 0) fdatasync(fd);
}
