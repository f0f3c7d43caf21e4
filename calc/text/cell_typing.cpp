#include "calc/text/cell_typing.h"

#include "engine/kelgen.h"
#include "engine/symbol_types.h"

#include <cctype>
#include <charconv>
#include <cstdint>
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

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// The whole text as [-]digits[.digits][(e|E)[+|-]digits] with at most 19 significant digits of
// value up to 2^53 and a power of ten up to 10^22 either way: both are exact doubles, so their
// one correctly rounded product or quotient is the nearest double, as the C library reads it.
// False for any other text, which is then read the general way.
bool read_short_decimal(const char *s, double *x) {
    constexpr double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                 1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr int max_power = 22;
    const bool negative = *s == '-';
    if (negative) ++s;
    std::uint64_t mantissa = 0;
    int significant = 0, digits = 0, fraction = 0;
    auto take = [&](char c) {
        ++digits;
        if (mantissa == 0 && c == '0') return;
        mantissa = mantissa * 10 + std::uint64_t(c - '0');
        ++significant;
    };
    for (; is_digit(*s) && significant < 19; ++s)
        take(*s);
    if (*s == '.')
        for (++s; is_digit(*s) && significant < 19; ++s, ++fraction)
            take(*s);
    if (digits == 0 || mantissa > (std::uint64_t(1) << 53)) return false;
    int exponent = 0;
    if (*s == 'e' || *s == 'E') {
        ++s;
        const bool below = *s == '-';
        if (*s == '+' || *s == '-') ++s;
        if (!is_digit(*s)) return false;
        for (; is_digit(*s) && exponent <= 2 * max_power; ++s)
            exponent = exponent * 10 + (*s - '0');
        if (below) exponent = -exponent;
    }
    if (*s) return false;
    const int power = exponent - fraction;
    if (mantissa != 0 && (power > max_power || power < -max_power)) return false;
    double value = double(mantissa);
    if (mantissa != 0) value = power >= 0 ? value * powers[power] : value / powers[-power];
    *x = negative ? -value : value;
    return true;
}

// Only these begin a number that from_chars reads; strtod also reads leading blanks and "+".
bool may_begin_number(char c) {
    return is_digit(c) || c == '-' || c == '.' || c == 'i' || c == 'I' || c == 'n' || c == 'N';
}

// After an optional "\", one floating-point number followed by nothing but white space.
bool read_cell_float(const char *s, double *x) {
    if (*s == '\\') ++s;
    // Where the radix is ".", a numeral that is the whole text reads the same, exactly rounded,
    // without the C library's multi-precision reading; every other form goes through strtod.
    if (std::strcmp(nl_langinfo(RADIXCHAR), ".") == 0) {
        if (!may_begin_number(*s) && *s != '+' && !std::isspace(static_cast<unsigned char>(*s)))
            return false;
        if (read_short_decimal(s, x)) return true;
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
