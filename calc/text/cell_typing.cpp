#include "calc/text/cell_typing.h"

#include "engine/kelgen.h"
#include "engine/symbol_types.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>

namespace {
// An optional "\", "+" and "-", then decimal digits only (none reads as 0), within the int
// range.
bool read_cell_int(const char *s, std::int32_t *n) {
    if (*s == '\\') ++s;
    if (*s == '+') ++s;
    bool negative = false;
    if (*s == '-') {
        negative = true;
        ++s;
    }
    long long value = 0;
    for (; *s; ++s) {
        if (*s < '0' || *s > '9') return false;
        value = value * 10 + (*s - '0');
        if (value > 2147483647LL) return false;
    }
    *n = std::int32_t(negative ? -value : value);
    return true;
}

// After an optional "\", one floating-point number followed by nothing but white space.
bool read_cell_float(const char *s, double *x) {
    if (*s == '\\') ++s;
    // Where the radix is ".", a numeral that is the whole text reads the same, exactly rounded,
    // without the C library's multi-precision reading; every other form goes through strtod.
    if (std::strcmp(nl_langinfo(RADIXCHAR), ".") == 0) {
        const char *whole = s + std::strlen(s);
        auto [at, error] = std::from_chars(s, whole, *x);
        if (error == std::errc() && at == whole) return true;
        // Only blanks or a plus sign begin a number that strtod reads and from_chars does not.
        if (at == s && *s != '+' && !std::isspace(static_cast<unsigned char>(*s))) return false;
    }
    char *end = nullptr;
    *x = std::strtod(s, &end);
    if (end == s) return false;
    while (std::isspace(static_cast<unsigned char>(*end)))
        ++end;
    return *end == '\0';
}
} // namespace

Symbol *TypeCellText(const char *text, bool logical_words) {
    if (!text || !*text) return make_char("");
    std::int32_t n = 0;
    if (read_cell_int(text, &n)) return make_int(n);
    double x = 0;
    if (read_cell_float(text, &x)) return make_float(x);
    if (logical_words) {
        if (std::strcmp(text, "yes") == 0) return YESSYM;
        if (std::strcmp(text, "no") == 0) return NOSYM;
        if (std::strcmp(text, "unknown") == 0) return MUSYM;
    }
    return make_char(text);
}
