// Little-endian byte and bit reader over one bounded block (a tag, a record, a shape).
// Every read is checked against the block: reading past its end yields 0, sets the overrun
// flag and leaves the cursor at the end, so a damaged tag can never reach beyond itself.
#pragma once

#include "geometry.h"

#include <cstddef>
#include <cstdint>

namespace swf {

class BitParser {
public:
    BitParser() = default;
    BitParser(const uint8_t *data, size_t size) { set(data, size); }

    void set(const uint8_t *data, size_t size, size_t pos = 0);

    uint8_t u8();
    uint16_t u16();
    uint32_t u32();
    int16_t s16() { return int16_t(u16()); }
    uint32_t ubits(int n);
    int32_t sbits(int n);
    void align() { bits_ = 0; }

    size_t pos() const { return pos_; }
    size_t size() const { return size_; }
    size_t left() const { return size_ - pos_; }
    const uint8_t *data() const { return data_; }
    void seek(size_t pos);
    bool skip(size_t n);
    // A NUL-terminated string inside the block, or null (and overrun) when it has no NUL.
    const char *string();
    // n bytes at the cursor, or null (and overrun) when fewer are left.
    const uint8_t *bytes(size_t n);

    Box rect();
    Matrix matrix();
    Cxform cxform(bool alpha);

    bool overrun() const { return overrun_; }

private:
    bool need(size_t n);

    const uint8_t *data_ = nullptr;
    size_t size_ = 0, pos_ = 0;
    uint32_t bitbuf_ = 0;
    int bits_ = 0;
    bool overrun_ = false;
};

} // namespace swf
