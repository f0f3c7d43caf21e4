// A small TrueType font the tests write: every printable character one box, with the name
// records they ask for.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace box_font {

using ByteList = std::vector<std::uint8_t>;

struct NameRecord {
    int platform, nameId;
    std::string text;                  // as stored
    std::uint32_t offset = 0xFFFFFFFF; // else where the record says its text lies
};

// A UTF-16 big-endian text of Latin letters.
std::string Utf16(const std::string &latin);
// A TrueType font whose every printable character is one box 600 units wide, 700 high, on an em
// of 1000 with ascent 800 and descent 200: a cell of exactly the em.
ByteList BoxFont(const std::vector<NameRecord> &names, std::uint32_t version = 0x00010000);

} // namespace box_font
