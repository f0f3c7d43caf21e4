#include "effects/hsl.h"

#include <algorithm>
#include <cmath>

namespace zarn_effects {

namespace {

// v / 255.0 for every byte: the same doubles without a division per channel.
struct UnitTable {
    double v[256];
    UnitTable() {
        for (int i = 0; i < 256; ++i)
            v[i] = i / 255.0;
    }
};

const UnitTable kUnit;

} // namespace

Hsl RgbToHsl(std::uint8_t R, std::uint8_t G, std::uint8_t B) {
    // Maximum and minimum are found on the bytes, which order as their fractions do.
    const int MX = std::max({R, G, B}), MN = std::min({R, G, B});
    const double r = kUnit.v[R], g = kUnit.v[G], b = kUnit.v[B];
    const double mx = kUnit.v[MX], mn = kUnit.v[MN];
    Hsl c{0, 0, (mx + mn) / 2};
    const double delta = mx - mn;
    if (c.l <= 0 || delta <= 0) return c;
    c.s = c.l <= 0.5 ? delta / (mx + mn) : delta / (2 - mx - mn);
    double h;
    if (R == MX)
        h = G == MN ? 5 + (mx - b) / delta : 1 - (mx - g) / delta;
    else if (G == MX)
        h = B == MN ? 1 + (mx - r) / delta : 3 - (mx - b) / delta;
    else
        h = R == MN ? 3 + (mx - g) / delta : 5 - (mx - r) / delta;
    c.h = h / 6;
    return c;
}

// std::floor through an integer conversion where that is exact, as the baseline instruction
// set has no rounding instruction and the library call costs more than the rest.
static double floor_of(double x) {
    if (!(x > -1e15 && x < 1e15)) return std::floor(x);
    const double t = double(std::int64_t(x));
    return t > x ? t - 1 : t;
}

// floor(v × 255 + 0.5) clamped to 0..255: inside that range the integer conversion is the
// floor, and outside it the clamp decides, so no rounding call is needed.
static std::uint8_t to_byte(double v) {
    return std::uint8_t(int(std::min(std::max(v * 255 + 0.5, 0.0), 255.0)));
}

void HslToRgb(const Hsl &c, std::uint8_t &r, std::uint8_t &g, std::uint8_t &b) {
    const double m2 = c.l <= 0.5 ? c.l * (1 + c.s) : c.l + c.s - c.l * c.s;
    if (!(m2 > 0)) {
        r = g = b = 0;
        return;
    }
    const double h6 = (c.h == 1 ? 0 : c.h) * 6;
    const double whole = floor_of(h6);
    const int sextant = std::clamp(int(whole), 0, 5);
    const double f = h6 - whole;
    const double m1 = 2 * c.l - m2;
    const double rise = m1 + (m2 - m1) * f, fall = m2 - (m2 - m1) * f;
    // Sextants 0 to 5: (m2, rise, m1), (fall, m2, m1), (m1, m2, rise), (m1, fall, m2),
    // (rise, m1, m2), (m2, m1, fall).
    const double top = sextant == 1 ? fall : sextant == 4 ? rise : m2;
    const double mid = sextant == 0 ? rise : sextant == 3 ? fall : m2;
    const double low = sextant == 2 ? rise : sextant == 5 ? fall : m2;
    r = to_byte(sextant == 2 || sextant == 3 ? m1 : top);
    g = to_byte(sextant == 4 || sextant == 5 ? m1 : mid);
    b = to_byte(sextant == 0 || sextant == 1 ? m1 : low);
}

} // namespace zarn_effects
