// Share modes have no POSIX counterpart and are accepted without effect; access decides the
// open mode.
#include "dataio/io_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Passing neither access flag falls to O_RDONLY, so access 0 still opens a file for reading.
int open_flags(std::uint32_t access) {
    const bool r = access & kGenericRead, w = access & kGenericWrite;
    if (r && w) return O_RDWR;
    return w ? O_WRONLY : O_RDONLY;
}

} // namespace

CIOFile::~CIOFile() {
    Close();
}

bool CIOFile::Attach(int fd) {
    // F_GETFD probes the descriptor without disturbing it, and runs before Close so that a refusal
    // keeps the present file.
    if (fd < 0 || fcntl(fd, F_GETFD) == -1) return false;
    Close();
    fd_ = fd;
    attached_ = true;
    // The stream begins where the owner left the descriptor. A pipe fails here, which switches
    // buffering off.
    const off_t at = ::lseek(fd, 0, SEEK_CUR);
    seekable_ = at >= 0;
    bufferStart_ = seekable_ ? at : 0;
    return true;
}

int CIOFile::Create(const char *name, std::uint32_t access, int kind) {
    if (!name) return 0;
    int flags = open_flags(access) | O_CLOEXEC;
    switch (kind) {
    case 1:
        flags |= O_CREAT | O_EXCL;
        break;
    case 2:
        break;
    case 4:
        flags |= O_CREAT | O_TRUNC;
        break;
    default:
        return 0;
    }
    // A null name or unknown kind has returned by now with the current file still open; a failed
    // open below leaves the stream closed.
    Close();
    int fd;
    do {
        fd = ::open(name, flags, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return 0;
    fd_ = fd;
    attached_ = false;
    seekable_ = ::lseek(fd, 0, SEEK_CUR) == 0;
    return 1;
}

int CIOFile::Open(const char *name, std::uint32_t access, std::uint32_t) {
    return Create(name, access, 2);
}

void CIOFile::Close() {
    // An attached descriptor goes back to its owner at the position the stream reached.
    if (attached_) drop_buffer();
    if (fd_ >= 0 && !attached_) ::close(fd_);
    fd_ = kInvalidFileHandle;
    attached_ = false;
    // Only the bookkeeping is reset: the memory behind buffer_ stays allocated for the next file.
    bufferStart_ = 0;
    bufferLength_ = bufferAt_ = 0;
}

int CIOFile::IsValid() {
    return fd_ >= 0;
}

bool CIOFile::drop_buffer() {
    if (!bufferLength_) return true;
    // The descriptor stands at the buffer's end. If 1000 bytes were buffered from offset 0 and 10
    // consumed, this moves it from 1000 back to 10.
    const off_t at = ::lseek(fd_, bufferStart_ + bufferAt_, SEEK_SET);
    if (at < 0) return false;
    bufferStart_ = at;
    bufferLength_ = bufferAt_ = 0;
    return true;
}

// Called with the buffer used up, when the descriptor stands at the stream position.
bool CIOFile::fill_buffer() {
    if (!buffer_) buffer_.reset(new (std::nothrow) unsigned char[kBufferSize]);
    if (!buffer_) return false;
    // The end of the used-up buffer is the descriptor's offset, so a full buffer that began at 0
    // makes the next one begin at 32768.
    bufferStart_ += bufferLength_;
    bufferLength_ = bufferAt_ = 0;
    std::uint32_t got = 0;
    const int ok = read_descriptor(buffer_.get(), kBufferSize, &got);
    bufferLength_ = got;
    return ok;
}

// One read system call (retried when interrupted); 0 on an error.
int CIOFile::read_descriptor(void *buffer, std::uint32_t count, std::uint32_t *got) {
    ssize_t n;
    do {
        n = ::read(fd_, buffer, count);
    } while (n < 0 && errno == EINTR);
    *got = n > 0 ? static_cast<std::uint32_t>(n) : 0;
    return n >= 0;
}

int CIOFile::Seek(int origin, std::int64_t distance) {
    static const int whence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    if (fd_ < 0 || origin < 0 || origin > 2) return 0;
    // While the buffer is empty the descriptor stands at the stream position, so the system can
    // resolve all three origins itself.
    if (!bufferLength_) {
        const off_t at = ::lseek(fd_, distance, whence[origin]);
        if (at >= 0) bufferStart_ = at;
        return at >= 0;
    }
    // With data buffered, a relative seek must count from the stream position, since the
    // descriptor is further on. A sum that overflows is refused.
    std::int64_t target = distance;
    if (origin == kSeekCurrent &&
        __builtin_add_overflow(bufferStart_ + bufferAt_, distance, &target))
        return 0;
    // A target equal to the buffer's end is accepted too: bufferAt_ then equals bufferLength_ and
    // the next read refills. Seeks from the end go to lseek because the file's size is not kept.
    if (origin != kSeekEnd && target >= bufferStart_ &&
        target <= bufferStart_ + std::int64_t(bufferLength_)) {
        bufferAt_ = static_cast<std::uint32_t>(target - bufferStart_);
        return 1;
    }
    // A failed seek leaves the descriptor, and so the buffer, as they were.
    const off_t at =
        origin == kSeekEnd ? ::lseek(fd_, distance, SEEK_END) : ::lseek(fd_, target, SEEK_SET);
    if (at < 0) return 0;
    bufferStart_ = at;
    bufferLength_ = bufferAt_ = 0;
    return 1;
}

int CIOFile::Read(void *buffer, std::uint32_t count, std::uint32_t *read) {
    if (read) *read = 0;
    if (fd_ < 0 || (!buffer && count)) return 0;
    auto *out = static_cast<unsigned char *>(buffer);
    std::uint32_t got = 0;
    // Short reads do not end the loop, so a pipe is read until count bytes have arrived or its
    // writers have closed.
    while (got < count) {
        if (bufferAt_ < bufferLength_) {
            const std::uint32_t n = std::min(count - got, bufferLength_ - bufferAt_);
            std::memcpy(out + got, buffer_.get() + bufferAt_, n);
            bufferAt_ += n;
            got += n;
            continue;
        }
        std::uint32_t n = 0;
        if (count - got >= kBufferSize || !seekable_) { // large reads bypass the buffer
            bufferStart_ += bufferLength_;
            bufferLength_ = bufferAt_ = 0;
            if (!read_descriptor(out + got, count - got, &n)) return 0;
            bufferStart_ += n;
            got += n;
        } else {
            if (!fill_buffer()) return 0;
            // Zero here means end of file, since an error has already returned. Otherwise the next
            // round copies from the new buffer.
            n = bufferLength_;
        }
        if (n == 0) break;
    }
    if (read) *read = got;
    return 1;
}

int CIOFile::Write(const void *buffer, std::uint32_t count, std::uint32_t *written) {
    if (written) *written = 0;
    // After drop_buffer, bufferStart_ alone is the stream position, which lets the line after the
    // loop advance it directly.
    if (fd_ < 0 || (!buffer && count) || !drop_buffer()) return 0;
    std::uint32_t put = 0;
    while (put < count) {
        const ssize_t n = ::write(fd_, static_cast<const char *>(buffer) + put, count - put);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        put += static_cast<std::uint32_t>(n);
    }
    // A partial write still moves the position by what was written and reports it in *written,
    // although the result is 0.
    bufferStart_ += put;
    if (written) *written = put;
    return put == count;
}

std::int64_t CIOFile::Tell() {
    if (fd_ < 0) return -1;
    if (!seekable_) return ::lseek(fd_, 0, SEEK_CUR);
    return bufferStart_ + bufferAt_;
}

int CIOFile::GetSize(std::uint64_t *size) {
    struct stat st;
    // Writes are never held in the buffer, so fstat already sees them.
    if (fd_ < 0 || !size || ::fstat(fd_, &st) != 0) return 0;
    *size = static_cast<std::uint64_t>(st.st_size);
    return 1;
}
