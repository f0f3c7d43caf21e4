// Small character tests shared by the readers of messages, formatting lines and slot names.
#pragma once

#include <cstring>

inline bool is_decimal_digit(char c) {
    return c >= '0' && c <= '9';
}

inline bool has_prefix(const char *text, const char *prefix) {
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}
