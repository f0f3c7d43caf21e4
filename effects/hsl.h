// The double-hexcone hue, saturation and lightness model; hue is a fraction of a turn.
#pragma once

#include <cstdint>

namespace zarn_effects {

struct Hsl {
    double h, s, l;
};

Hsl RgbToHsl(std::uint8_t r, std::uint8_t g, std::uint8_t b);
void HslToRgb(const Hsl &c, std::uint8_t &r, std::uint8_t &g, std::uint8_t &b);

} // namespace zarn_effects
