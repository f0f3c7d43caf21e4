// Reading the text forms of the packs' dialogs and menus, a line at a time.
#pragma once

#include <cstddef>
#include <string_view>

// Splits off the next blank-separated word of the line and the one blank after it.
inline std::string_view next_word(std::string_view &line) {
    const std::size_t start = line.find_first_not_of(' ');
    if (start == std::string_view::npos) {
        line = {};
        return {};
    }
    line.remove_prefix(start);
    const std::size_t end = line.find(' ');
    const std::string_view word = line.substr(0, end);
    line.remove_prefix(end == std::string_view::npos ? line.size() : end + 1);
    return word;
}

// Splits off the next line of the text (without its line end, "\r\n" or "\n") and counts it.
inline std::string_view next_line(std::string_view &text, int &number) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++number;
    if (line.ends_with('\r')) line.remove_suffix(1);
    return line;
}
