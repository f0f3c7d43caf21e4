// Brightness, contrast and gamma change red, green and blue through a 256-entry map, so every
// depth shares one walk: the pixels of 16, 24 and 32-bit images, the colour table of the
// others. Alpha, padding and palette indexes never change.
#include "effects/tone.h"

#include "effects/locked_image.h"
#include "effects/zarn_effects.h"

#include <algorithm>
#include <cmath>

namespace zarn_effects {

namespace {

// Gamma 1.5, 2.0, 2.5 and 3.0: entry i = round(255 × (i / 255)^(1/g)), halves up.
struct GammaTables {
    std::uint8_t t[4][256];
    GammaTables() {
        const double g[4] = {1.5, 2.0, 2.5, 3.0};
        for (int k = 0; k < 4; ++k)
            for (int i = 0; i < 256; ++i)
                t[k][i] = std::uint8_t(std::floor(255.0 * std::pow(i / 255.0, 1.0 / g[k]) + 0.5));
    }
};

// The tables are built on the first call and kept for the life of the program, so the 1,024 powers
// are computed once.
const GammaTables &gamma_tables() {
    static const GammaTables tables;
    return tables;
}

struct ToneMap {
    std::uint8_t lut[256];
};

// One map serves all three bytes, so their order does not matter here.
void map_bgr(std::uint8_t *bgr, const ToneMap &m) {
    for (int i = 0; i < 3; ++i)
        bgr[i] = m.lut[bgr[i]];
}

// Applies the map to every pixel or table entry that the key spares not.
void apply_map(const LockedImage &img, const ToneMap &m) {
    const DibLayout &l = img.layout();
    KeyRule key = img.key();
    if (l.bits <= 8) {
        auto *table = reinterpret_cast<std::uint8_t *>(img.colour_table());
        for (std::uint32_t i = 0; i < l.colours; ++i)
            if (!key.is_key_bgr(table + 4 * i)) map_bgr(table + 4 * i, m);
        img.sync_header();
        return;
    }
    Channels16 c = channels16(img.block(), l);
    // The key holds red in its lowest byte, then green, then blue, which is the order unpack16
    // gives for a pixel.
    const std::uint8_t key_rgb[3] = {std::uint8_t(key.colorref), std::uint8_t(key.colorref >> 8),
                                     std::uint8_t(key.colorref >> 16)};
    std::uint8_t key16[3];
    // The key goes through the same packing as a stored pixel. Without this, a key with more
    // precision than the 16-bit format holds would not equal its own pixels, and they would be
    // recoloured.
    unpack16(pack16(key_rgb, c), c, key16);
    for (int y = 0; y < l.height; ++y) {
        unsigned char *row = img.row(y);
        for (int x = 0; x < l.width; ++x) {
            if (l.bits == 16) {
                auto *p = reinterpret_cast<std::uint16_t *>(row) + x;
                std::uint8_t rgb[3];
                unpack16(*p, c, rgb);
                if (key.has_key() && std::equal(rgb, rgb + 3, key16)) continue;
                for (auto &v : rgb)
                    v = m.lut[v];
                *p = pack16(rgb, c);
            } else {
                unsigned char *p = row + x * (l.bits / 8);
                if (!key.is_key_bgr(p)) map_bgr(p, m);
            }
        }
    }
}

// Shared frame of the three effects; the result is 1 when the map was applied and 0 when nothing
// changed. The build callback must fill all 256 entries, because the map starts uninitialised. It
// runs with the pixels locked, since contrast has to read them to find the mean.
template <class Build>
std::int32_t tone_effect(std::uint32_t image, bool tone_guard, Build &&build) {
    LockedImage img(image);
    if (!img.valid() || !img.record().pixels) return 0;
    if (tone_guard && (img.record().flags & kFlagsNoTone)) return 0;
    if (!img.lock_pixels()) return 0;
    ToneMap m;
    // A refusal leaves here before the display bitmap is released, so the image keeps both its
    // pixels and that bitmap.
    if (!build(img, m)) return 0;
    release_display_bitmap(img.record());
    apply_map(img, m);
    return 1;
}

} // namespace

// Negative k pulls a level towards the mean, positive k pushes it towards 0 or 255. With mean 100,
// level 50 at k = -50 gives 50 + 25 = 75, and level 150 at k = 20 gives 150 + 31 = 181. At k = 100
// levels up to the mean end at 0 and those above it at 255.
std::uint8_t ContrastValue(int c, int k, double mean) {
    double v;
    if (k == -100)
        v = mean;
    else if (k <= 0)
        v = c + (c - mean) / 100.0 * k;
    else if (c <= mean)
        v = c - mean / 100.0 * k;
    else
        v = c + (255.0 - mean) / 100.0 * k;
    // The fraction is cut off, not rounded, and the clamp must come before the cast because 305,
    // for example, would wrap in a byte.
    return std::uint8_t(std::clamp(std::trunc(v), 0.0, 255.0));
}

void MeanColor(const LockedImage &img, double mean[3]) {
    const DibLayout &l = img.layout();
    double sum[3] = {0, 0, 0}; // red, green, blue
    const auto *table = reinterpret_cast<const std::uint8_t *>(img.colour_table());
    Channels16 c = channels16(img.block(), l);
    for (int y = 0; y < l.height; ++y) {
        const unsigned char *row = img.row(y);
        for (int x = 0; x < l.width; ++x) {
            std::uint8_t rgb[3] = {0, 0, 0};
            if (l.bits <= 8) {
                unsigned i = get_index(row, x, l.bits);
                // An index past the end of the table adds black to the sums, yet its pixel still
                // counts in the divisor.
                if (i < l.colours)
                    rgb[0] = table[4 * i + 2], rgb[1] = table[4 * i + 1], rgb[2] = table[4 * i];
            } else if (l.bits == 16) {
                unpack16(reinterpret_cast<const std::uint16_t *>(row)[x], c, rgb);
            } else {
                const unsigned char *p = row + x * (l.bits / 8);
                rgb[0] = p[2], rgb[1] = p[1], rgb[2] = p[0];
            }
            for (int i = 0; i < 3; ++i)
                sum[i] += rgb[i];
        }
    }
    const double count = double(l.width) * double(l.height); // never 0 for a checked block
    for (int i = 0; i < 3; ++i)
        mean[i] = sum[i] / count;
}

// The setting is gamma in tenths, and values between two tables are mixed in tenths. For g = 17
// and i = 64, w is 4, lower is 101 (gamma 1.5) and upper is 128 (gamma 2.0), so the result is (512
// + 606 + 5) / 10 = 112. Below 15 the lower curve is the level itself. The early returns keep g
// within 11 to 29, so both table indexes stay valid.
int GammaCurveValue(int g, int i) {
    const auto &t = gamma_tables().t;
    if (g >= 30) return t[3][i];
    if (g <= 10) return i;
    const int w = 2 * (g % 5);
    const int lower = g < 15 ? i : t[g / 5 - 3][i];
    const int upper = t[g / 5 - 2][i];
    return (w * upper + (10 - w) * lower + 5) / 10;
}

void BuildGammaLut(std::uint8_t table[256], int setting) {
    for (int i = 255; i >= 0; --i)
        table[i] = std::uint8_t(GammaCurveValue(setting, i));
}

} // namespace zarn_effects

using namespace zarn_effects;

std::int32_t ImgBrightness(std::uint32_t image, std::int32_t delta) {
    return tone_effect(image, true, [delta](const LockedImage &, ToneMap &m) {
        // The sum is made in 64 bits, so a delta near the limits of its type cannot overflow
        // before the clamp.
        for (int i = 0; i < 256; ++i)
            m.lut[i] = std::uint8_t(std::clamp<std::int64_t>(std::int64_t(i) + delta, 0, 255));
        return true;
    });
}

// Contrast passes false for the guard, so images flagged kFlagsNoTone are accepted here, unlike in
// the other two effects.
std::int32_t ImgContrast(std::uint32_t image, std::int32_t contrast) {
    return tone_effect(image, false, [contrast](const LockedImage &img, ToneMap &m) {
        if (img.layout().bits == 1) return false;
        double rgb[3];
        MeanColor(img, rgb);
        // These are the usual luma weights; they add up to 1, so the mean stays within 0 to 255.
        const double mean = 0.299 * rgb[0] + 0.587 * rgb[1] + 0.114 * rgb[2];
        for (int i = 0; i < 256; ++i)
            m.lut[i] = ContrastValue(i, contrast, mean);
        return true;
    });
}

// A setting of 10 or less builds an identity map, and the call still reports 1.
std::int32_t ImgGamma(std::uint32_t image, std::int32_t setting) {
    return tone_effect(image, true, [setting](const LockedImage &, ToneMap &m) {
        BuildGammaLut(m.lut, setting);
        return true;
    });
}
