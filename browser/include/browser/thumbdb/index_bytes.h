// The byte form of the thumbnail cache's index: a bounded little-endian cursor over the bytes of
// an index file read whole, and the appending writer of a new one. Every read checks that the
// bytes are there; a failed read leaves the position where it was.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

using IndexBytes = std::shared_ptr<const std::string>;

class IndexReader {
public:
    explicit IndexReader(IndexBytes bytes, std::size_t position = 0)
        : bytes_(std::move(bytes)), position_(position) {}

    std::size_t Position() const { return position_; }
    std::size_t Size() const { return bytes_ ? bytes_->size() : 0; }
    // False, position kept, past the end.
    bool Seek(std::size_t position);
    bool ReadU8(std::uint8_t &value) {
        const unsigned char *at = nullptr;
        if (!Take(1, at)) return false;
        value = at[0];
        return true;
    }
    bool ReadU16(std::uint16_t &value);
    bool ReadU32(std::uint32_t &value);
    // `count` bytes at once, their address in `at`.
    bool ReadBytes(std::size_t count, const unsigned char *&at) { return Take(count, at); }
    // Characters up to a 0 byte; false past the end or when `limit` characters come without one.
    bool ReadString(std::string &text, std::size_t limit);
    // Past such characters and their 0 byte, as ReadString, keeping nothing.
    bool SkipString(std::size_t limit) {
        std::size_t length = 0;
        if (!StringLength(limit, length)) return false;
        position_ += length + 1;
        return true;
    }

private:
    // Inline with the readers above: a folder's whole block is walked through with them.
    bool Take(std::size_t count, const unsigned char *&at) {
        if (count > Size() || position_ > Size() - count) return false;
        at = reinterpret_cast<const unsigned char *>(bytes_->data()) + position_;
        position_ += count;
        return true;
    }
    // The characters before the next 0 byte, at most `limit`; false without one.
    bool StringLength(std::size_t limit, std::size_t &length) const {
        if (position_ >= Size()) return false;
        const char *at = bytes_->data() + position_;
        const std::size_t room = std::min(Size() - position_, limit + 1);
        for (std::size_t n = 0; n < room; ++n) {
            if (at[n] == 0) {
                length = n;
                return true;
            }
        }
        return false;
    }

    IndexBytes bytes_;
    std::size_t position_;
};

inline std::uint16_t LittleU16(const unsigned char *at) {
    return std::uint16_t(at[0] | (at[1] << 8));
}
inline std::uint32_t LittleU32(const unsigned char *at) {
    return std::uint32_t(at[0]) | (std::uint32_t(at[1]) << 8) | (std::uint32_t(at[2]) << 16) |
           (std::uint32_t(at[3]) << 24);
}

void AppendU8(std::string &out, std::uint8_t value);
void AppendU16(std::string &out, std::uint16_t value);
void AppendU32(std::string &out, std::uint32_t value);
void PutU32(std::string &out, std::size_t at, std::uint32_t value);
// The characters and a 0 byte.
void AppendString(std::string &out, const std::string &text);
