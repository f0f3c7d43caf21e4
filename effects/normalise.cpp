/*
 * Remaps the colour channels of an image in place through a 256-entry table derived from its
 * luminance histogram. NormaliseDib and Equalise share the same path: count luminance, build the
 * table, and let MapChannels write the pixels. The table is indexed by luminance when built but
 * applied to red, green and blue separately. ImgNormalise and ImgEqualise hand these routines to
 * in_place_32, which supplies the image and its key rule.
 */
#include "effects/normalise.h"

#include "effects/zarn_effects.h"

#include <algorithm>
#include <cmath>

namespace zarn_effects {

namespace {

// The weights add up to 256, so white gives 255 * 256 >> 8 = 255 and the result always fits a
// 256-entry table.
unsigned luminance(std::uint32_t p) {
    return (77 * ((p >> 16) & 0xFF) + 150 * ((p >> 8) & 0xFF) + 29 * (p & 0xFF)) >> 8;
}

} // namespace

void LuminanceHistogram(const Image32 &img, std::uint64_t counts[256]) {
    // Four counter sets, one for each pixel of a group of four, so that neighbouring pixels
    // of the same level do not wait on one counter.
    std::uint32_t part[4][256] = {};
    std::fill(counts, counts + 256, 0);
    const std::size_t n = std::size_t(img.width) * img.height;
    // 32-bit counters stay exact below 2^32 pixels a set; larger images count in slices.
    constexpr std::size_t kSlice = std::size_t(1) << 32;
    for (std::size_t from = 0; from < n; from += kSlice) {
        const std::size_t to = std::min(n, from + kSlice);
        std::size_t i = from;
        for (; i + 4 <= to; i += 4) {
            ++part[0][luminance(img.pixels[i])];
            ++part[1][luminance(img.pixels[i + 1])];
            ++part[2][luminance(img.pixels[i + 2])];
            ++part[3][luminance(img.pixels[i + 3])];
        }
        for (; i < to; ++i)
            ++part[0][luminance(img.pixels[i])];
        for (int v = 0; v < 256; ++v) {
            // The first operand is widened so that the whole sum is done in 64 bits; the sets are
            // then cleared for the next slice.
            counts[v] += std::uint64_t(part[0][v]) + part[1][v] + part[2][v] + part[3][v];
            part[0][v] = part[1][v] = part[2][v] = part[3][v] = 0;
        }
    }
}

void MapChannels(const Image32 &img, const KeyRule &key, const std::uint8_t lut[256]) {
    const std::size_t n = std::size_t(img.width) * img.height;
    const bool keyed = key.mode == KeyRule::Colour;
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t p = img.pixels[i];
        if (keyed && key.is_key32(p)) continue;
        const std::uint32_t alpha = keyed ? 0 : p & 0xFF000000;
        img.pixels[i] = alpha | std::uint32_t(lut[(p >> 16) & 0xFF]) << 16 |
                        std::uint32_t(lut[(p >> 8) & 0xFF]) << 8 | lut[p & 0xFF];
    }
}

namespace {

// Each end moves inwards until more than `threshold` pixels have been passed, so threshold 0 gives
// the darkest and brightest levels in use.
void range_points(const std::uint64_t counts[256], std::uint64_t threshold, int &lo, int &hi) {
    std::uint64_t sum = 0;
    for (lo = 0; lo < 255; ++lo)
        if ((sum += counts[lo]) > threshold) break;
    sum = 0;
    for (hi = 255; hi > 0; --hi)
        if ((sum += counts[hi]) > threshold) break;
}

} // namespace

bool NormaliseDib(const Image32 &img, const KeyRule &key) {
    if (!img.pixels || img.width <= 0 || img.height <= 0) return false;
    std::uint64_t counts[256];
    LuminanceHistogram(img, counts);
    int lo, hi;
    range_points(counts, std::uint64_t(img.width) * img.height / 100, lo, hi);
    // With 995 pixels at level 50 and 5 at 200, the threshold is 10 and both points land on 50.
    // The retry with 0 finds 50 and 200.
    if (lo == hi) range_points(counts, 0, lo, hi);
    if (lo == hi) return false;
    std::uint8_t lut[256];
    // With lo = 50 and hi = 200, level 125 becomes 75 * 254 / 150 = 127. lo differs from hi here,
    // so the divisor is not zero.
    for (int v = 0; v < 256; ++v)
        lut[v] = v < lo ? 0 : v > hi ? 254 : std::uint8_t((v - lo) * 254 / (hi - lo));
    MapChannels(img, key, lut);
    return true;
}

void Equalise(const Image32 &img, const KeyRule &key) {
    if (img.width < 5 || img.height < 5) return;
    std::uint64_t counts[256], c[256];
    LuminanceHistogram(img, counts);
    std::uint64_t run = 0;
    for (int i = 0; i < 256; ++i)
        c[i] = run += counts[i];
    if (c[255] == 0) return;
    // Pixels at level 0 are left out of the total. If all are there, d becomes 1 to avoid dividing
    // by zero.
    std::uint64_t d = c[255] - c[0];
    if (d < 2) d = 1;
    std::uint8_t lut[256];
    // With 20 pixels at level 0, 40 at 100 and 40 at 200, d is 80: level 100 maps to 127 and level
    // 200 to 255.
    for (int i = 0; i < 256; ++i)
        lut[i] = std::uint8_t(std::trunc(double(c[i] - c[0]) * 255.0 / double(d)));
    MapChannels(img, key, lut);
}

} // namespace zarn_effects

using namespace zarn_effects;

std::int32_t ImgEqualise(std::uint32_t image) {
    return in_place_32(image, Equalise);
}

std::int32_t ImgNormalise(std::uint32_t image) {
    return in_place_32(image,
                       [](const Image32 &img, const KeyRule &key) { NormaliseDib(img, key); });
}
