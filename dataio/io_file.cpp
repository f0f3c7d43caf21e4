// Share modes have no POSIX counterpart and are accepted without effect; access decides the
// open mode.
#include "dataio/io_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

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
    if (fd < 0 || fcntl(fd, F_GETFD) == -1) return false;
    Close();
    fd_ = fd;
    attached_ = true;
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
    Close();
    int fd;
    do {
        fd = ::open(name, flags, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return 0;
    fd_ = fd;
    attached_ = false;
    return 1;
}

int CIOFile::Open(const char *name, std::uint32_t access, std::uint32_t) {
    return Create(name, access, 2);
}

void CIOFile::Close() {
    if (fd_ >= 0 && !attached_) ::close(fd_);
    fd_ = kInvalidFileHandle;
    attached_ = false;
}

int CIOFile::IsValid() {
    return fd_ >= 0;
}

int CIOFile::Seek(int origin, std::int64_t distance) {
    static const int whence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    if (fd_ < 0 || origin < 0 || origin > 2) return 0;
    return ::lseek(fd_, distance, whence[origin]) >= 0;
}

int CIOFile::Read(void *buffer, std::uint32_t count, std::uint32_t *read) {
    if (read) *read = 0;
    if (fd_ < 0 || (!buffer && count)) return 0;
    std::uint32_t got = 0;
    while (got < count) {
        const ssize_t n = ::read(fd_, static_cast<char *>(buffer) + got, count - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return 0;
        if (n == 0) break;
        got += static_cast<std::uint32_t>(n);
    }
    if (read) *read = got;
    return 1;
}

int CIOFile::Write(const void *buffer, std::uint32_t count, std::uint32_t *written) {
    if (written) *written = 0;
    if (fd_ < 0 || (!buffer && count)) return 0;
    std::uint32_t put = 0;
    while (put < count) {
        const ssize_t n = ::write(fd_, static_cast<const char *>(buffer) + put, count - put);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        put += static_cast<std::uint32_t>(n);
    }
    if (written) *written = put;
    return put == count;
}

std::int64_t CIOFile::Tell() {
    if (fd_ < 0) return -1;
    return ::lseek(fd_, 0, SEEK_CUR);
}

int CIOFile::GetSize(std::uint64_t *size) {
    struct stat st;
    if (fd_ < 0 || !size || ::fstat(fd_, &st) != 0) return 0;
    *size = static_cast<std::uint64_t>(st.st_size);
    return 1;
}
