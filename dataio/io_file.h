// CIOFile: a file stream over a POSIX descriptor. A descriptor taken by Attach belongs to its
// owner: Close and the destructor leave it open.
#pragma once

#include "dataio/io_parent.h"

// The value that stands for "no file".
constexpr int kInvalidFileHandle = -1;

class CIOFile : public CIOParent {
public:
    CIOFile() = default;
    ~CIOFile() override;
    CIOFile(const CIOFile &) = delete;
    CIOFile &operator=(const CIOFile &) = delete;

    // Takes an open descriptor; false (and the stream unchanged) for one that is not open.
    bool Attach(int fd);
    // Creates or opens by creation kind (1 new, 2 existing, 4 create or truncate).
    int Create(const char *name, std::uint32_t access, int kind);

    int Seek(int origin, std::int64_t distance) override;
    int Read(void *buffer, std::uint32_t count, std::uint32_t *read) override;
    int Write(const void *buffer, std::uint32_t count, std::uint32_t *written) override;
    std::int64_t Tell() override;
    int GetSize(std::uint64_t *size) override;
    int Open(const char *name, std::uint32_t access, std::uint32_t share) override;
    void Close() override;
    int IsValid() override;

private:
    int fd_ = kInvalidFileHandle;
    bool attached_ = false;
};
