// The X BitMap reader: the text of an X11 (8-bit data bytes) or X10 (16-bit data words) XBM
// file into the rows of a monochrome bitmap. Every line is checked against the line limit
// and every value against the image's size before anything is allocated for it.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// A line this long or longer ends the reading as a failure.
constexpr std::size_t XBM_LINE_LIMIT = 127;

struct XbmBitmap {
    int width = 0;
    int height = 0;
    // Rows padded to 16 bits, leftmost pixel in the top bit; foreground pixels are 0 and
    // background pixels 1.
    std::vector<std::uint8_t> rows;
};

// Nothing when a line is too long, the bits come before the width and height, a data value
// does not read or the data ends early.
std::optional<XbmBitmap> ReadXbm(std::string_view text);
