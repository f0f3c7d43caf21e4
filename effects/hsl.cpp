#include "effects/hsl.h"

#include <algorithm>
#include <cmath>

namespace zarn_effects {

Hsl RgbToHsl(std::uint8_t R, std::uint8_t G, std::uint8_t B) {
    const double r = R / 255.0, g = G / 255.0, b = B / 255.0;
    const double mx = std::max({r, g, b}), mn = std::min({r, g, b});
    Hsl c{0, 0, (mx + mn) / 2};
    const double delta = mx - mn;
    if (c.l <= 0 || delta <= 0) return c;
    c.s = c.l <= 0.5 ? delta / (mx + mn) : delta / (2 - mx - mn);
    double h;
    if (r == mx)
        h = g == mn ? 5 + (mx - b) / delta : 1 - (mx - g) / delta;
    else if (g == mx)
        h = b == mn ? 1 + (mx - r) / delta : 3 - (mx - b) / delta;
    else
        h = r == mn ? 3 + (mx - g) / delta : 5 - (mx - r) / delta;
    c.h = h / 6;
    return c;
}

static std::uint8_t to_byte(double v) {
    return std::uint8_t(std::clamp(std::floor(v * 255 + 0.5), 0.0, 255.0));
}

void HslToRgb(const Hsl &c, std::uint8_t &r, std::uint8_t &g, std::uint8_t &b) {
    const double m2 = c.l <= 0.5 ? c.l * (1 + c.s) : c.l + c.s - c.l * c.s;
    if (!(m2 > 0)) {
        r = g = b = 0;
        return;
    }
    const double h6 = (c.h == 1 ? 0 : c.h) * 6;
    const int sextant = std::clamp(int(std::floor(h6)), 0, 5);
    const double f = h6 - std::floor(h6);
    const double m1 = 2 * c.l - m2;
    const double rise = m1 + (m2 - m1) * f, fall = m2 - (m2 - m1) * f;
    double v[6][3] = {{m2, rise, m1}, {fall, m2, m1}, {m1, m2, rise},
                      {m1, fall, m2}, {rise, m1, m2}, {m2, m1, fall}};
    r = to_byte(v[sextant][0]);
    g = to_byte(v[sextant][1]);
    b = to_byte(v[sextant][2]);
}

} // namespace zarn_effects
