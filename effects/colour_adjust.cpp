// Per-pixel colour changes of 32-bit images: RGB offsets, HSL shifts and the automatic
// contrast curve. Key pixels stay; adjusted pixels of a keyed image come out with alpha 0.
#include "effects/hsl.h"
#include "effects/locked_image.h"
#include "effects/zarn_effects.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>
#include <vector>

namespace zarn_effects {

namespace {

template <class Change>
void adjust_pixels(const Image32 &img, const KeyRule &key, Change &&change) {
    const bool keyed = key.mode == KeyRule::Colour;
    const std::size_t n = std::size_t(img.width) * img.height;
    for (std::size_t i = 0; i < n; ++i) {
        std::uint32_t &p = img.pixels[i];
        if (keyed && key.is_key32(p)) continue;
        std::uint8_t r = std::uint8_t(p >> 16), g = std::uint8_t(p >> 8), b = std::uint8_t(p);
        change(r, g, b);
        p = (keyed ? 0 : p & 0xFF000000) | std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | b;
    }
}

std::uint8_t offset(std::uint8_t v, int delta) {
    return std::uint8_t(std::clamp(v + delta, 0, 255));
}

double clamp01(double v) {
    return std::isnan(v) ? 0 : std::clamp(v, 0.0, 1.0);
}

} // namespace

} // namespace zarn_effects

using namespace zarn_effects;

std::int32_t ImgAdjustColorRGB(std::uint32_t image, std::int16_t red, std::int16_t green,
                               std::int16_t blue) {
    return in_place_32(image, [&](const Image32 &img, const KeyRule &key) {
        adjust_pixels(img, key, [&](std::uint8_t &r, std::uint8_t &g, std::uint8_t &b) {
            r = offset(r, red);
            g = offset(g, green);
            b = offset(b, blue);
        });
    });
}

std::int32_t ImgAdjustColorHSI(std::uint32_t image, double hue, double saturation,
                               double lightness) {
    return in_place_32(image, [&](const Image32 &img, const KeyRule &key) {
        if (!std::isfinite(hue) || !std::isfinite(saturation) || !std::isfinite(lightness)) return;
        adjust_pixels(img, key, [&](std::uint8_t &r, std::uint8_t &g, std::uint8_t &b) {
            Hsl c = RgbToHsl(r, g, b);
            c.l = clamp01(c.l + lightness);
            c.s = clamp01(c.s + saturation);
            c.h = c.h + hue;
            c.h -= std::floor(c.h); // wraps any change into one turn
            HslToRgb(c, r, g, b);
        });
    });
}

std::int32_t ImgAdjContrast(std::uint32_t image, std::int32_t direction) {
    const double d = direction ? 1.0 : -1.0;
    return in_place_32(image, [&](const Image32 &img, const KeyRule &key) {
        // The lightness, and so its new value, follows from the largest and smallest channel
        // alone: one sine for each such pair instead of one for each pixel.
        std::vector<double> lightness;
        try {
            lightness.resize(256 * 257 / 2);
        } catch (const std::bad_alloc &) {
            return; // no memory for the table
        }
        for (int mx = 0; mx < 256; ++mx)
            for (int mn = 0; mn <= mx; ++mn) {
                const double l = RgbToHsl(std::uint8_t(mx), std::uint8_t(mn), std::uint8_t(mn)).l;
                const double t = (std::sin((l - 0.5) * std::numbers::pi) + 1) / 2;
                lightness[std::size_t(mx) * (mx + 1) / 2 + mn] = clamp01(l + (t - l) * d * 0.5);
            }
        adjust_pixels(img, key, [&](std::uint8_t &r, std::uint8_t &g, std::uint8_t &b) {
            Hsl c = RgbToHsl(r, g, b);
            const unsigned mx = std::max({r, g, b}), mn = std::min({r, g, b});
            c.l = lightness[std::size_t(mx) * (mx + 1) / 2 + mn];
            HslToRgb(c, r, g, b);
        });
    });
}
