// Header lines are read one at a time up to the bits declaration; the data values then run on
// from the line after it. Each value needs at least three characters ("0x" and a digit), so
// an image the remaining text cannot fill is refused before its rows are allocated.
#include "imaging/bitmaps/xbm_reader.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

enum class XbmForm { none, x10, x11 };

constexpr std::size_t XBM_NAME_BUFFER = XBM_LINE_LIMIT + 1;
constexpr std::size_t XBM_SHORTEST_VALUE = 3;

// The part of a C name after its last '_', or the whole name.
const char *xbm_name_tail(const char *name) {
    const char *underscore = std::strrchr(name, '_');
    return underscore ? underscore + 1 : name;
}

XbmForm xbm_bits_form(const char *line) {
    char name[XBM_NAME_BUFFER];
    XbmForm form = XbmForm::none;
    if (std::sscanf(line, "static short %127s = {", name) == 1)
        form = XbmForm::x10;
    else if (std::sscanf(line, "static unsigned char %127s = {", name) == 1 ||
             std::sscanf(line, "static char %127s = {", name) == 1)
        form = XbmForm::x11;
    if (form != XbmForm::none && std::strcmp(xbm_name_tail(name), "bits[]") != 0)
        form = XbmForm::none;
    return form;
}

// One data value: blanks, "0x", hex digits, then any of ",}" and any blanks or newlines.
bool read_xbm_value(std::string_view text, std::size_t &at, std::uint16_t &value) {
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
    if (text.substr(at, 2) != "0x") return false;
    at += 2;
    std::uint32_t number = 0;
    std::size_t digits = 0;
    while (at < text.size() && std::isxdigit(static_cast<unsigned char>(text[at]))) {
        const char c = char(std::tolower(static_cast<unsigned char>(text[at])));
        number = (number << 4 | std::uint32_t(c <= '9' ? c - '0' : c - 'a' + 10)) & 0xFFFF;
        ++at, ++digits;
    }
    if (digits == 0) return false;
    value = std::uint16_t(number);
    while (at < text.size() && (text[at] == ',' || text[at] == '}'))
        ++at;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\n'))
        ++at;
    return true;
}

// The data values (bytes or words per row, least significant bit leftmost) into rows of 16
// bits with the leftmost pixel in the top bit and the foreground as 0.
std::optional<XbmBitmap> read_xbm_data(std::string_view text, std::size_t at, int width, int height,
                                       XbmForm form) {
    const int unit_bits = form == XbmForm::x10 ? 16 : 8;
    const std::size_t units_per_row = std::size_t(width + unit_bits - 1) / std::size_t(unit_bits);
    const std::size_t needed = units_per_row * std::size_t(height);
    if (needed > (text.size() - at) / XBM_SHORTEST_VALUE) return std::nullopt;
    XbmBitmap bitmap;
    bitmap.width = width;
    bitmap.height = height;
    const std::size_t row_bytes = std::size_t(width + 15) / 16 * 2;
    bitmap.rows.assign(row_bytes * std::size_t(height), 0xFF);
    for (int y = 0; y < height; ++y) {
        std::uint8_t *row = bitmap.rows.data() + row_bytes * std::size_t(y);
        for (std::size_t unit = 0; unit < units_per_row; ++unit) {
            std::uint16_t value = 0;
            if (!read_xbm_value(text, at, value)) return std::nullopt;
            for (int bit = 0; bit < unit_bits; ++bit) {
                const std::size_t x = unit * std::size_t(unit_bits) + std::size_t(bit);
                if (x >= std::size_t(width) || !(value >> bit & 1)) continue;
                row[x / 8] &= std::uint8_t(~(0x80u >> (x % 8)));
            }
        }
    }
    return bitmap;
}

} // namespace

std::optional<XbmBitmap> ReadXbm(std::string_view text) {
    unsigned width = 0, height = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        const std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (end == std::string_view::npos) end = text.size();
        if (end - at >= XBM_LINE_LIMIT) return std::nullopt;
        const std::string line(text.substr(at, end - at));
        at = next;
        char name[XBM_NAME_BUFFER];
        unsigned short value = 0;
        if (std::sscanf(line.c_str(), "#define %127s %hu", name, &value) == 2) {
            const char *tail = xbm_name_tail(name);
            if (std::strcmp(tail, "width") == 0) width = value;
            if (std::strcmp(tail, "height") == 0) height = value;
            continue;
        }
        const XbmForm form = xbm_bits_form(line.c_str());
        if (form == XbmForm::none) continue;
        if (width == 0 || height == 0) return std::nullopt;
        return read_xbm_data(text, at, int(width), int(height), form);
    }
    return std::nullopt;
}
