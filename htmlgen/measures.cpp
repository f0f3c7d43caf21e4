/*
 * Measures texts through KelGetTextSize with a cache in front, and turns pixel sizes, font specs,
 * Roman numerals and points into numbers or CSS text. MeasureText goes through MeasureTextSize, so
 * both share the cache held in save_state().text_sizes. FormatCssLengthText takes its value from
 * ConvertLength and adds only the unit and the number format. The remaining functions keep no
 * state and depend on their arguments alone.
 */
#include "htmlgen/measures.h"

#include "htmlgen/host_exports.h"
#include "htmlgen/save_state.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {
constexpr float PIXELS_PER_POINT = 1.3333334f;
constexpr int NO_LIMIT = 32767;
// A bound on the cache, for runs of very many different texts.
constexpr std::size_t MAX_MEASURED_TEXTS = 1 << 16;
// The longest 32-bit int, "-2147483648", has 11 characters.
constexpr std::size_t NUMBER_DIGITS = 11;

void append_number(std::string &out, int value) {
    char digits[NUMBER_DIGITS + 1];
    auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}
} // namespace

void MeasureTextSize(const char *text, const char *font_spec, int *width, int *height) {
    // A null text or spec has no length to build a key from, so the call goes straight through and
    // nothing is cached.
    if (!text || !font_spec) {
        KelGetTextSize(text, font_spec, width, height);
        return;
    }
    auto &sizes = save_state().text_sizes;
    const std::size_t spec_length = std::strlen(font_spec), text_length = std::strlen(text);
    // One buffer for every key asked: most are found, and need no text of their own.
    static std::string key;
    key.clear();
    // The key is spec, \x01, width, comma, height, \x01, text. The box belongs in it because the
    // same text may break differently in another box.
    key.append(font_spec, spec_length).push_back('\x01');
    append_number(key, *width);
    key.push_back(',');
    append_number(key, *height);
    key.push_back('\x01');
    key.append(text, text_length);
    if (auto known = sizes.find(key); known != sizes.end()) {
        *width = known->second.first;
        *height = known->second.second;
        return;
    }
    // The call overwrites the box with the measured size, so the key has to be built before it.
    KelGetTextSize(text, font_spec, width, height);
    // A full cache is emptied as a whole; later texts are simply measured again.
    if (sizes.size() >= MAX_MEASURED_TEXTS) sizes.clear();
    sizes.emplace(key, std::make_pair(*width, *height));
}

// A measured width of 1 gives 0, while 0 gives the fallback 6, since only a negative result is
// replaced.
void MeasureText(const char *text, const char *font_spec, int *width, int *height) {
    int w = NO_LIMIT, h = NO_LIMIT;
    MeasureTextSize(text, font_spec, &w, &h);
    *width = w - 1 < 0 ? 6 : w - 1;
    *height = h - 1 < 0 ? 8 : h - 1;
}

// "Arial#12" gives 12 and a bare "12" gives 12. "Arial" has no leading number, so strtol stops at
// its start and the result is 10.
int FontSizeFromSpec(std::string_view font_spec) {
    std::size_t hash = font_spec.find('#');
    std::string digits(hash == std::string_view::npos ? font_spec : font_spec.substr(hash + 1));
    if (digits.empty()) return 10;
    char *end = nullptr;
    long size = std::strtol(digits.c_str(), &end, 10);
    if (end == digits.c_str()) return 10;
    return static_cast<int>(size);
}

// A digit larger than the one before it takes back what that one added, twice: XIV runs 10, 11,
// then 11 + 5 - 2 = 14. The order of digits is not checked, so IIII gives 4, and an empty text
// gives 0.
int RomanToInt(std::string_view text) {
    int total = 0, previous = 0;
    for (char c : text) {
        int value = 0;
        switch (c) {
        case 'C':
        case 'c':
            value = 100;
            break;
        case 'D':
        case 'd':
            value = 500;
            break;
        case 'I':
        case 'i':
            value = 1;
            break;
        case 'L':
        case 'l':
            value = 50;
            break;
        case 'M':
        case 'm':
            value = 1000;
            break;
        case 'V':
        case 'v':
            value = 5;
            break;
        case 'X':
        case 'x':
            value = 10;
            break;
        default:
            return -1;
        }
        total += value > previous ? value - 2 * previous : value;
        previous = value;
    }
    return total;
}

// The angle is in radians, from -pi/2 up to 3pi/2. atan alone covers the right half, so points
// with negative x are turned by pi: (-1, -1) gives 0.785 + 3.142 = 3.927.
double PointAngle(double x, double y) {
    if (x == 0) return y < 0 ? -1.57079635 : 1.57079635;
    double angle = std::atan(y / x);
    return x < 0 ? angle + 3.1415927 : angle;
}

// For em the base is a font size in points: 32 pixels at base 12 are 32 / 16 = 2em. For per cent
// it is the pixel length that counts as 100. A zero base gives 0 instead of a division by zero.
double ConvertLength(int pixels, int unit, int base) {
    switch (unit) {
    case UNIT_EM:
        return base ? pixels / (base * PIXELS_PER_POINT) : 0.0;
    case UNIT_PC:
        return base ? pixels * 100.0 / base : 0.0;
    case UNIT_PT:
        return pixels / PIXELS_PER_POINT;
    default:
        return pixels;
    }
}

std::string FormatCssLengthText(int pixels, int unit, int base, bool padded) {
    char text[64];
    double v = ConvertLength(pixels, unit, base);
    switch (unit) {
    case UNIT_EM:
        std::snprintf(text, sizeof text, padded ? "%6.2fem" : "%.2fem", v);
        break;
    case UNIT_PC:
        std::snprintf(text, sizeof text, padded ? "%7.2f%%" : "%.2f%%", v);
        break;
    case UNIT_PT:
        std::snprintf(text, sizeof text, padded ? "%7.2fpt" : "%.2fpt", v);
        break;
    default:
        // Prints the int itself, as %d cannot take the double in v.
        std::snprintf(text, sizeof text, padded ? "%4dpx" : "%dpx", pixels);
        break;
    }
    return text;
}

std::string FormatCssDeclarationText(std::string_view name, std::string_view value, bool pretty) {
    constexpr std::size_t NAME_WIDTH = 16;
    std::string padded(name);
    // Only shorter names are padded; resize would cut a longer one.
    if (padded.size() < NAME_WIDTH) padded.resize(NAME_WIDTH, ' ');
    std::string out = pretty ? "\n\t" + padded + ": " : padded + ":";
    out.append(value);
    out += ';';
    return out;
}
