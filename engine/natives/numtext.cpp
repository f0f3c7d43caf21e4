// Number texts: the float form, the number tests and readers, and the money forms. The yen
// formats come from the message file; they are applied by our own code (one integer field
// between two literal texts), never handed to printf or scanf as formats.
#include "convert.h"

#include "kel_string.h"
#include "resource.h"
#include "value.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <langinfo.h>
#include <system_error>

namespace {

int precision = 14;
int fill = 0;
std::int32_t last_int_read = 0;

struct MoneyFormat {
    std::string before, after;
};

// A format with one integer conversion: the literal texts around it.
MoneyFormat parse_money_format(const std::string &format) {
    MoneyFormat f;
    std::size_t at = format.find('%');
    while (at != std::string::npos && at + 1 < format.size() && format[at + 1] == '%')
        at = format.find('%', at + 2);
    if (at == std::string::npos) {
        f.before = format;
        return f;
    }
    std::size_t end = at + 1;
    while (end < format.size() && std::strchr("-+ #0123456789.l", format[end]))
        ++end;
    f.before = format.substr(0, at);
    f.after = end < format.size() ? format.substr(end + 1) : "";
    return f;
}

const MoneyFormat &yen_format() {
    static const MoneyFormat f = parse_money_format(message_text("jap", 2));
    return f;
}

const MoneyFormat &negative_yen_format() {
    static const MoneyFormat f = parse_money_format(message_text("jap", 3));
    return f;
}

std::string first_word(const char *s) {
    const char *p = s ? s : "";
    while (*p == ' ')
        ++p;
    const char *start = p;
    while (*p && *p != ' ')
        ++p;
    return std::string(start, p);
}

// A decimal float as scanf's %lf reads it, without the infinities, NaNs and hexadecimal forms
// of the C library: [blanks][sign]digits[.digits][e[sign]digits].
bool scan_float(const char *s, double &value, const char **end) {
    const char *p = s;
    while (std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    const char *start = p;
    if (*p == '+' || *p == '-') ++p;
    int digits = 0;
    while (std::isdigit(static_cast<unsigned char>(*p)))
        ++p, ++digits;
    if (*p == '.') {
        ++p;
        while (std::isdigit(static_cast<unsigned char>(*p)))
            ++p, ++digits;
    }
    if (digits == 0) return false;
    if (*p == 'e' || *p == 'E') {
        const char *q = p + 1;
        if (*q == '+' || *q == '-') ++q;
        if (std::isdigit(static_cast<unsigned char>(*q))) {
            while (std::isdigit(static_cast<unsigned char>(*q)))
                ++q;
            p = q;
        }
    }
    // strtod reads more forms than this (hexadecimal, "0x..."): only when it stops where the
    // scan stopped is its value the scanned text's, else it reads a copy of just that text.
    char *read_to = nullptr;
    value = std::strtod(start, &read_to);
    if (read_to != p) value = std::strtod(std::string(start, p).c_str(), nullptr);
    *end = p;
    return true;
}

// Nothing but blanks follows (what a trailing %s failing to match means).
bool only_blanks(const char *p) {
    while (std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    return *p == 0;
}

const char *skip_backslash(const char *s) {
    return s && *s == '\\' ? s + 1 : s;
}

// Reads "<before><integer><after>" at the start of word; answers the position after it.
bool scan_yen(const std::string &word, long &amount, std::size_t &used) {
    const MoneyFormat &f = yen_format();
    if (word.compare(0, f.before.size(), f.before) != 0) return false;
    const char *p = word.c_str() + f.before.size();
    while (std::isspace(static_cast<unsigned char>(*p)))
        ++p;
    char *end = nullptr;
    errno = 0;
    long v = std::strtol(p, &end, 10);
    if (end == p || errno == ERANGE || v > INT_MAX || v < INT_MIN) return false;
    std::string rest(end);
    if (rest.compare(0, f.after.size(), f.after) != 0) return false;
    amount = v;
    used = word.size() - rest.size() + f.after.size();
    return true;
}

} // namespace

double round_to_cents(double x) {
    return std::floor((x + 0.005) * 100) / 100;
}

int float_precision() {
    return precision;
}
void set_float_precision(int digits) {
    precision = digits;
}
int float_fill() {
    return fill;
}
void set_float_fill(int character) {
    fill = character;
}

namespace {

// "%.*g" of a value that is the nearest double to a decimal of at most the precision's digits,
// found as a whole number n below 10 to the precision with n / 10^k equal to it (both exact,
// the division correctly rounded). That decimal lies within half a unit in the last place of
// the value, while with 15 digits or fewer half a unit of the last printed digit is more than
// four times as wide, so rounding to the precision gives that decimal. Else false.
bool print_general_exactly(char (&text)[512], double value) {
    static constexpr double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (precision < 1 || precision > 15 || !std::isfinite(value)) return false;
    const double magnitude = std::fabs(value);
    const double limit = powers[precision];
    std::uint64_t n = 0;
    int scale = 0;
    for (;; ++scale) {
        if (scale == int(std::size(powers))) return false;
        const double scaled = magnitude * powers[scale];
        if (!(scaled < limit)) return false;
        // Only a guess, which the exact test below proves or refutes.
        n = std::uint64_t(scaled + 0.5);
        if (double(n) / powers[scale] == magnitude) break;
    }
    while (n != 0 && n % 10 == 0) {
        n /= 10;
        --scale;
    }
    char digits[24];
    const int count = int(std::to_chars(digits, digits + sizeof digits, n).ptr - digits);
    if (count > precision) return false;
    const int exponent = count - 1 - scale;
    char *out = text;
    if (std::signbit(value)) *out++ = '-';
    if (exponent < -4 || exponent >= precision) {
        *out++ = digits[0];
        if (count > 1) {
            *out++ = '.';
            for (int i = 1; i < count; ++i)
                *out++ = digits[i];
        }
        *out++ = 'e';
        *out++ = exponent < 0 ? '-' : '+';
        const int shown = exponent < 0 ? -exponent : exponent;
        if (shown < 10) *out++ = '0';
        out = std::to_chars(out, text + sizeof text - 1, shown).ptr;
    } else if (exponent >= 0) {
        for (int i = 0; i <= exponent; ++i)
            *out++ = i < count ? digits[i] : '0';
        if (count > exponent + 1) {
            *out++ = '.';
            for (int i = exponent + 1; i < count; ++i)
                *out++ = digits[i];
        }
    } else {
        *out++ = '0';
        *out++ = '.';
        for (int i = -1; i > exponent; --i)
            *out++ = '0';
        for (int i = 0; i < count; ++i)
            *out++ = digits[i];
    }
    *out = 0;
    return true;
}

// value as "%.*g" writes it. Where the decimal point is "." std::to_chars gives the very same
// text, without the multi-precision printing of the C library (the bulk of formatting a
// number); a text too long for the buffer, or another decimal point, goes through snprintf.
void print_general(char (&text)[512], double value) {
    // The locale's radix straight from its table: localeconv fills a whole record each call.
    if (std::strcmp(nl_langinfo(RADIXCHAR), ".") == 0) {
        if (print_general_exactly(text, value)) return;
        auto [end, error] = std::to_chars(text, text + sizeof text - 1, value,
                                          std::chars_format::general, precision);
        if (error == std::errc()) {
            *end = 0;
            return;
        }
    }
    std::snprintf(text, sizeof text, "%.*g", precision, value);
}

} // namespace

std::string format_float(double value) {
    char text[512];
    print_general(text, value);
    if (std::strchr(text, 'e')) return text;
    std::string out = text;
    if (!std::strchr(text, '.')) out += ".0";
    // A precision below 1 (the status accepts one) pads nothing.
    if (fill && precision > 0) {
        auto significant = [&] { return out.size() - (out.find('.') != std::string::npos); };
        while (significant() < static_cast<std::size_t>(precision))
            out += static_cast<char>(fill);
    }
    return out;
}

std::string format_float_text(double value) {
    char text[512];
    std::snprintf(text, sizeof text, "%lf", value);
    return text;
}

std::string format_dollar(double amount, bool sign_after) {
    char text[512];
    if (sign_after && amount < 0)
        std::snprintf(text, sizeof text, "$%.2lf-", -amount);
    else
        std::snprintf(text, sizeof text, "$%.2lf", amount);
    return text;
}

std::string format_yen(std::int32_t amount, bool negative_form) {
    bool negative = negative_form && amount < 0;
    const MoneyFormat &f = negative ? negative_yen_format() : yen_format();
    long long shown = negative ? -static_cast<long long>(amount) : amount;
    return f.before + std::to_string(shown) + f.after;
}

int text_is_int(const char *s) {
    if (!s) return 0;
    const char *p = skip_backslash(s);
    if (*p == '+') ++p;
    bool negative = *p == '-';
    if (negative) ++p;
    long long v = 0;
    for (; *p; ++p) {
        if (!std::isdigit(static_cast<unsigned char>(*p))) return 0;
        v = v * 10 + (*p - '0');
        if (v > INT_MAX) return 0;
    }
    last_int_read = static_cast<std::int32_t>(negative ? -v : v);
    return 1;
}

int text_is_float(const char *s) {
    double v;
    return text_float_value(s, v);
}

int text_float_value(const char *s, double &value) {
    if (!s) return 0;
    const char *end;
    return scan_float(skip_backslash(s), value, &end) && only_blanks(end);
}

int text_is_dollar(const char *s) {
    std::string word = first_word(s);
    double v;
    const char *end;
    return word.size() > 1 && word[0] == '$' && scan_float(word.c_str() + 1, v, &end) && !*end;
}

int text_is_yen(const char *s) {
    std::string word = first_word(s);
    long amount;
    std::size_t used;
    return scan_yen(word, amount, used) && used == word.size();
}

Symbol *read_char_value(const char *s) {
    return new_char_value(nullptr, s);
}
Symbol *read_text_value(const char *s) {
    return new_text_value(nullptr, s);
}
Symbol *read_int_value(const char *) {
    return new_int_value(nullptr, last_int_read);
}

Symbol *parse_float_value(const char *s) {
    double v = 0;
    const char *end;
    if (s) scan_float(skip_backslash(s), v, &end);
    return new_float_value(nullptr, v);
}

Symbol *read_dollar_value(const char *s) {
    std::string word = first_word(s);
    double v = 0;
    const char *end;
    if (word.size() > 1 && word[0] == '$') scan_float(word.c_str() + 1, v, &end);
    return new_dollar_value(nullptr, round_to_cents(v));
}

Symbol *read_yen_value(const char *s) {
    long amount = 0;
    std::size_t used;
    scan_yen(first_word(s), amount, used);
    return new_yen_value(nullptr, static_cast<std::int32_t>(amount));
}

Symbol *read_date_value(const char *s) {
    return new_date_value(nullptr, date_text_to_day_number(s));
}
Symbol *read_time_value(const char *s) {
    return new_time_value(nullptr, time_text_to_seconds(s));
}
