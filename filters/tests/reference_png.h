// libpng's decode of a PNG file, converted the way the PNG reader delivers rows: BGR(A),
// 16-bit samples by their high byte, grey with alpha as grey, 2-bit pixels widened to 4 bits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace filter_test {

struct ReferencePng {
    std::uint32_t width = 0, height = 0;
    int colour_type = 0, depth = 0;
    std::vector<std::vector<std::uint8_t>> rows; // top-down, converted
    std::vector<std::uint8_t> palette;           // red, green, blue
};

// False when libpng refuses the file.
bool decode_with_libpng(const std::string &path, ReferencePng &out);

} // namespace filter_test
