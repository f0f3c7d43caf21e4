// The bytes of a UTF-16 little-endian file with its byte order mark, as the tests write them.
#pragma once

#include <string>

inline std::string utf16le_file(const std::u16string &text) {
    std::string bytes = "\xFF\xFE";
    for (char16_t c : text) {
        bytes += char(c & 0xFF);
        bytes += char(c >> 8);
    }
    return bytes;
}
