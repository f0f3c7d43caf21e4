#include "local_file.h"

#include "ftp_result.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int PartialDownload::open(const std::string &target) {
    discard();
    std::size_t slash = target.rfind('/');
    std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    if (name.empty()) return ftp_result::local_fault;
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string candidate = folder + "." + name + ".part" + std::to_string(::getpid()) + "-" +
                                std::to_string(counter++);
        // The ordinary creation mode, so the finished file gets the permissions of any new file.
        int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            fd_ = fd;
            target_ = target;
            temporary_ = candidate;
            return ftp_result::ok;
        }
        if (errno != EEXIST) break;
    }
    return ftp_result::local_fault;
}

int PartialDownload::write(const char *data, std::size_t size) {
    while (size > 0) {
        ssize_t written = ::write(fd_, data, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0)
            return errno == ENOSPC || errno == EDQUOT ? ftp_result::insufficient_storage
                                                      : ftp_result::local_fault;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return ftp_result::ok;
}

int PartialDownload::commit() {
    int fd = fd_;
    fd_ = -1;
    // Only a file that replaces another waits for the disk, so that a crash keeps the old file
    // or the whole new one; a new file has nothing to lose and goes through the page cache.
    struct stat existing;
    bool replaces = ::lstat(target_.c_str(), &existing) == 0;
    bool written = !replaces || ::fsync(fd) == 0;
    written = ::close(fd) == 0 && written;
    if (!written || ::rename(temporary_.c_str(), target_.c_str()) != 0) {
        ::unlink(temporary_.c_str());
        temporary_.clear();
        return ftp_result::local_fault;
    }
    temporary_.clear();
    return ftp_result::ok;
}

void PartialDownload::discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
}

void AsciiToWire::convert(const char *data, std::size_t size, std::string &out) {
    out.clear();
    out.reserve(size + size / 8);
    for (std::size_t i = 0; i < size; ++i) {
        // A line end that already is CR LF stays as it is.
        if (data[i] == '\n' && previous_ != '\r') out += '\r';
        out += data[i];
        previous_ = data[i];
    }
}

void AsciiFromWire::convert(const char *data, std::size_t size, std::string &out) {
    out.clear();
    out.reserve(size + 1);
    const char *end = data + size;
    while (data < end) {
        if (pending_cr_) {
            pending_cr_ = false;
            if (*data != '\n') out += '\r';
        }
        // Everything up to the next carriage return goes over as it is.
        const char *cr = static_cast<const char *>(std::memchr(data, '\r', end - data));
        out.append(data, cr ? cr : end);
        if (!cr) break;
        pending_cr_ = true;
        data = cr + 1;
    }
}

void AsciiFromWire::finish(std::string &out) {
    out.clear();
    if (pending_cr_) out += '\r';
    pending_cr_ = false;
}
