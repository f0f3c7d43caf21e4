/*
 * Reads and appends the little-endian numbers and zero-terminated strings of the index, with reads
 * that report failure instead of running past the end.
 */
#include "browser/thumbdb/index_bytes.h"

bool IndexReader::Seek(std::size_t position) {
    // A position equal to the size is allowed; the next read then fails.
    if (position > Size()) return false;
    position_ = position;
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
    std::size_t length = 0;
    if (!StringLength(limit, length)) return false;
    text.assign(bytes_->data() + position_, length);
    // The extra one steps over the terminating zero.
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

// Lowest byte first: 0x01020304 is appended as 04 03 02 01.
void AppendU32(std::string &out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(char((value >> shift) & 0xFF));
}

// Overwrites four bytes that must already exist, as when an offset becomes known only later.
void PutU32(std::string &out, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out[at + std::size_t(i)] = char((value >> (8 * i)) & 0xFF);
}

void AppendString(std::string &out, const std::string &text) {
    out += text;
    out.push_back('\0');
}
