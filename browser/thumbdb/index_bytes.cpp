#include "browser/thumbdb/index_bytes.h"

#include <algorithm>
#include <cstring>

bool IndexReader::Seek(std::size_t position) {
    if (position > Size()) return false;
    position_ = position;
    return true;
}

bool IndexReader::Take(std::size_t count, const unsigned char *&at) {
    if (count > Size() || position_ > Size() - count) return false;
    at = reinterpret_cast<const unsigned char *>(bytes_->data()) + position_;
    position_ += count;
    return true;
}

bool IndexReader::ReadU8(std::uint8_t &value) {
    const unsigned char *at = nullptr;
    if (!Take(1, at)) return false;
    value = at[0];
    return true;
}

bool IndexReader::ReadU16(std::uint16_t &value) {
    const unsigned char *at = nullptr;
    if (!Take(2, at)) return false;
    value = LittleU16(at);
    return true;
}

bool IndexReader::ReadU32(std::uint32_t &value) {
    const unsigned char *at = nullptr;
    if (!Take(4, at)) return false;
    value = LittleU32(at);
    return true;
}

bool IndexReader::ReadString(std::string &text, std::size_t limit) {
    if (position_ >= Size()) return false;
    const char *at = bytes_->data() + position_;
    const std::size_t room = std::min(Size() - position_, limit + 1);
    const void *end = std::memchr(at, 0, room);
    if (!end) return false;
    const std::size_t length = std::size_t(static_cast<const char *>(end) - at);
    text.assign(at, length);
    position_ += length + 1;
    return true;
}

void AppendU8(std::string &out, std::uint8_t value) {
    out.push_back(char(value));
}

void AppendU16(std::string &out, std::uint16_t value) {
    out.push_back(char(value & 0xFF));
    out.push_back(char(value >> 8));
}

void AppendU32(std::string &out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(char((value >> shift) & 0xFF));
}

void PutU32(std::string &out, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out[at + std::size_t(i)] = char((value >> (8 * i)) & 0xFF);
}

void AppendString(std::string &out, const std::string &text) {
    out += text;
    out.push_back('\0');
}
