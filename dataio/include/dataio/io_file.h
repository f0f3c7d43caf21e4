// CIOFile: a file stream over a POSIX descriptor. A descriptor taken by Attach belongs to its
// owner: Close and the destructor leave it open.
//
// Reads go through a buffer: small reads, Tell and seeks that land inside the buffer make no
// system call. The descriptor's own offset runs ahead of the stream's position while the
// buffer holds data; writes, seeks outside the buffer and closing an attached descriptor put
// it back first, so every caller sees the positions an unbuffered stream would give.
#pragma once

#include "dataio/io_parent.h"

#include <memory>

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

    static constexpr std::uint32_t kBufferSize = 32 * 1024;

private:
    // Moves the descriptor back to the stream position and empties the buffer; false when
    // the descriptor cannot be moved (the buffer is kept then).
    bool drop_buffer();
    bool fill_buffer();
    int read_descriptor(void *buffer, std::uint32_t count, std::uint32_t *got);

    int fd_ = kInvalidFileHandle;
    bool attached_ = false;
    bool seekable_ = false; // a descriptor without positions is read unbuffered
    std::unique_ptr<unsigned char[]> buffer_;
    std::int64_t bufferStart_ = 0; // file offset of buffer_[0], the descriptor's when empty
    std::uint32_t bufferLength_ = 0, bufferAt_ = 0;
};
