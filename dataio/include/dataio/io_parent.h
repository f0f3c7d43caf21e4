// CIOParent: the abstract random-access stream. Results follow the stream interface: non-zero
// for success; Tell gives -1 on failure. Deleting a stream closes it.
#pragma once

#include <cstdint>

// Access and share flags as the callers pass them.
constexpr std::uint32_t kGenericRead = 0x80000000u;
constexpr std::uint32_t kGenericWrite = 0x40000000u;
constexpr std::uint32_t kFileShareRead = 0x1;
constexpr std::uint32_t kFileShareWrite = 0x2;

// Seek origins.
constexpr int kSeekBegin = 0;
constexpr int kSeekCurrent = 1;
constexpr int kSeekEnd = 2;

class CIOParent {
public:
    virtual ~CIOParent() = default;

    virtual int Seek(int origin, std::int64_t distance) = 0;
    virtual int Read(void *buffer, std::uint32_t count, std::uint32_t *read) = 0;
    virtual int Write(const void *buffer, std::uint32_t count, std::uint32_t *written) = 0;
    virtual std::int64_t Tell() = 0;
    virtual int GetSize(std::uint64_t *size) = 0;
    virtual int Open(const char *name, std::uint32_t access, std::uint32_t share) = 0;
    virtual void Close() = 0;
    virtual int IsValid() = 0;
};
