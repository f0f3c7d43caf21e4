/*
 * Writes spans, rectangles and single pixels into the caller's buffer in one of three pixel
 * layouts. Each layout struct packs, stores and blends one pixel, and the PixelDevice template
 * builds its drawing on those operations, most of it passing through weigh. Span ends arrive in
 * 1/32 pixel, while the gradient and bitmap steps in a FillStyle are 16.16 fixed point per whole
 * pixel. Fill colours arrive already packed, so a style has to be prepared by a device of the same
 * depth as the one that draws it.
 */
#include "pixel_devices.h"

#include "bitmap.h"

#include <algorithm>
#include <cmath>

namespace swf {

namespace {

// Blend of colour c into pixel p with weight a (0 to 255), field by field under mask m.
inline uint32_t blend_field(uint32_t c, uint32_t p, int a, uint32_t m) {
    // Signed 64-bit values let the difference go negative and leave room for the shift. The final
    // mask drops fraction bits that slide into the field below: c = 0xF800 over p = 0 at weight
    // 128 gives 0x7C00, masked to 0x7800.
    int64_t cf = c & m, pf = p & m;
    return uint32_t((((cf - pf) * a) + (pf << 8)) >> 8) & m;
}

// The three masks do not overlap, so the separately blended fields can be joined with OR.
inline uint32_t blend_fields(uint32_t c, uint32_t p, int a, const uint32_t (&masks)[3]) {
    return blend_field(c, p, a, masks[0]) | blend_field(c, p, a, masks[1]) |
           blend_field(c, p, a, masks[2]);
}

constexpr uint32_t kMasks565[3] = {0xF800, 0x07E0, 0x001F};
constexpr uint32_t kMasks888[3] = {0xFF0000, 0xFF00, 0xFF};

struct Rgb565 {
    static constexpr int kBytes = 2;
    // Low bits are cut, not rounded: (255, 128, 8) becomes 31, 32 and 1, packed as 0xFC01.
    static uint32_t pack(Color c) {
        return uint32_t((c.r >> 3) << 11 | (c.g >> 2) << 5 | c.b >> 3);
    }
    static void put(uint8_t *p, uint32_t v) {
        p[0] = uint8_t(v);
        p[1] = uint8_t(v >> 8);
    }
    static void blend(uint8_t *p, uint32_t c, int a) {
        uint32_t old = uint32_t(p[0] | p[1] << 8);
        put(p, blend_fields(c, old, a, kMasks565));
    }
};

struct Bgr24 {
    static constexpr int kBytes = 3;
    static uint32_t pack(Color c) { return uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b; }
    static void put(uint8_t *p, uint32_t v) {
        p[0] = uint8_t(v);
        p[1] = uint8_t(v >> 8);
        p[2] = uint8_t(v >> 16);
    }
    // The sum equals cv * a + pv * (256 - a), so for weights 0 to 255 it stays within 0 to 255 *
    // 256 and the shifted result fits a byte.
    static void blend(uint8_t *p, uint32_t c, int a) {
        for (int i = 0; i < 3; ++i) {
            int cv = int(c >> (8 * i)) & 0xFF, pv = p[i];
            p[i] = uint8_t(((cv - pv) * a + pv * 256) >> 8);
        }
    }
};

struct Xrgb32 {
    static constexpr int kBytes = 4;
    static uint32_t pack(Color c) { return uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b; }
    static void put(uint8_t *p, uint32_t v) {
        p[0] = uint8_t(v);
        p[1] = uint8_t(v >> 8);
        p[2] = uint8_t(v >> 16);
        // The fourth byte is written as zero on blends too, because blend stores through put; the
        // buffer gets no alpha from here.
        p[3] = 0;
    }
    static void blend(uint8_t *p, uint32_t c, int a) {
        uint32_t old = uint32_t(p[0] | p[1] << 8 | p[2] << 16);
        put(p, blend_fields(c, old, a, kMasks888));
    }
};

// The % operator keeps the sign of v, so -1 modulo 65536 would be -1; adding m turns it into
// 65535, which makes tiling continue left of and above the origin.
inline int64_t positive_mod(int64_t v, int64_t m) {
    int64_t r = v % m;
    return r < 0 ? r + m : r;
}

template <class Px> class PixelDevice final : public GraphicDevice {
public:
    using GraphicDevice::GraphicDevice;
    uint32_t pack(Color c) const override { return Px::pack(c); }

protected:
    // Nothing is checked here: x and y have to lie inside the buffer before this is called.
    uint8_t *at(int x, int y) {
        return target_.pixels + size_t(y) * size_t(target_.bytes_per_line) + size_t(x) * Px::kBytes;
    }

    // Clips x only; the caller answers for the row. A weight of 255 or more stores the colour
    // outright, since blending divides by 256 and would leave a trace of the old pixel.
    void weigh(int x, int row, uint32_t packed, int w) {
        if (x < 0 || x >= width() || w <= 0) return;
        if (w >= 255)
            Px::put(at(x, row), packed);
        else
            Px::blend(at(x, row), packed, w);
    }

    // The right and bottom limits are exclusive, and the rectangle has to be clipped to the buffer
    // beforehand.
    void fill_rect(int left, int top, int right, int bottom, uint32_t packed) override {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                Px::put(at(x, y), packed);
    }

    // Walks the pixels of a span; colour(x) gives the packed colour and its alpha. With aa the
    // end pixels are weighted by their coverage.
    template <class ColourAt>
    void shade(int row, int64_t x1, int64_t x2, bool aa, ColourAt colour) {
        // The shift rounds down and the mask keeps the remainder, for negative positions too: x1 =
        // 70 is pixel 2 with fraction 6.
        int64_t p1 = x1 >> 5, p2 = x2 >> 5;
        int f1 = int(x1 & 31), f2 = int(x2 & 31);
        auto put = [&](int64_t x, int coverage) {
            uint32_t packed;
            int alpha;
            colour(x, packed, alpha);
            // Partial coverage scales a translucent alpha, so 128 with 128 gives 64. Full coverage
            // uses the alpha unchanged, avoiding the small loss from dividing by 256.
            int w = alpha < 255 ? coverage * alpha / 256 : coverage;
            if (coverage >= 255) w = alpha;
            weigh(int(x), row, packed, w);
        };
        // Pixel p2 is left out, so a span that starts where this one ends does not blend the
        // shared pixel twice.
        if (!aa) {
            for (int64_t x = std::max<int64_t>(p1, 0); x < p2 && x < width(); ++x)
                put(x, 255);
            return;
        }
        // Both ends fall in one pixel, so the coverage is the distance between them: 40 to 56
        // gives fractions 8 and 24, hence 128.
        if (p1 == p2) {
            put(p1, (f2 - f1) * 8);
            return;
        }
        // A start on a pixel border has f1 = 0 and leaves that pixel to the full-coverage loop; f1
        // = 8 gives coverage 191.
        if (f1) {
            put(p1, 255 - f1 * 8);
            ++p1;
        }
        for (int64_t x = std::max<int64_t>(p1, 0); x < p2 && x < width(); ++x)
            put(x, 255);
        // With f2 = 0 the span stops exactly at the border and pixel p2 must stay untouched.
        if (f2) put(p2, f2 * 8);
    }

    void span_solid(int row, int64_t x1, int64_t x2, const FillStyle &f, bool aa) override {
        shade(row, x1, x2, aa, [&f](int64_t, uint32_t &packed, int &alpha) {
            packed = f.packed;
            alpha = f.color.a;
        });
    }

    void span_linear(int row, int64_t x1, int64_t x2, const FillStyle &f, bool aa) override {
        if (f.ramp_packed.size() != 256) return;
        // A ramp with any translucent stop is drawn without end weighting, so adjoining spans do
        // not both blend into their common pixel.
        shade(row, x1, x2, aa && !f.ramp_transparent,
              [&f, row](int64_t x, uint32_t &packed, int &alpha) {
                  int64_t u = x * f.inv[0] + row * f.inv[1] + f.inv[4];
                  // Positions outside the ramp take its first or last colour.
                  int64_t i = std::clamp<int64_t>(u >> 16, 0, 255);
                  packed = f.ramp_packed[size_t(i)];
                  alpha = f.ramp[size_t(i)].a;
              });
    }

    void span_radial(int row, int64_t x1, int64_t x2, const FillStyle &f, bool aa) override {
        if (f.ramp_packed.size() != 256) return;
        shade(row, x1, x2, aa && !f.ramp_transparent,
              [&f, row](int64_t x, uint32_t &packed, int &alpha) {
                  int64_t u = (x * f.inv[0] + row * f.inv[1] + f.inv[4]) >> 16;
                  int64_t v = (x * f.inv[2] + row * f.inv[3] + f.inv[5]) >> 16;
                  int64_t i = 255;
                  // Pixels beyond the radius keep entry 255. The range tests come before the
                  // squares so that large distances cannot overflow them; u = 30, v = 40 selects
                  // entry 50.
                  if (std::abs(u) < 256 && std::abs(v) < 256 && u * u + v * v < 65536)
                      i = int64_t(std::sqrt(double(u * u + v * v)));
                  packed = f.ramp_packed[size_t(i)];
                  alpha = f.ramp[size_t(i)].a;
              });
    }

    void span_bitmap(int row, int64_t x1, int64_t x2, const FillStyle &f) override {
        const Bitmap &bm = *f.bitmap;
        // The palette size test also rejects a style that prepare_bitmap has not filled in.
        if (bm.width <= 0 || bm.height <= 0 || f.palette_packed.size() < 256) return;
        const int64_t w16 = int64_t(bm.width) << 16, h16 = int64_t(bm.height) << 16;
        const bool wrap = f.kind == kFillBitmapRepeat;
        for (int64_t x = std::max<int64_t>(x1 >> 5, 0); x < (x2 >> 5) && x < width(); ++x) {
            int64_t u = x * f.inv[0] + row * f.inv[1] + f.inv[4];
            int64_t v = x * f.inv[2] + row * f.inv[3] + f.inv[5];
            if (wrap) {
                u = positive_mod(u, w16);
                v = positive_mod(v, h16);
            } else {
                // Without repeat, positions outside the bitmap reuse its border pixels; the upper
                // limit is one fraction short of the width so that u >> 16 stays a valid column.
                u = std::clamp<int64_t>(u, 0, w16 - 1);
                v = std::clamp<int64_t>(v, 0, h16 - 1);
            }
            size_t index = size_t(bm.stride) * size_t(v >> 16) + size_t(u >> 16);
            uint8_t entry = bm.pixels[index];
            int alpha = f.palette_alpha[entry];
            // A separate alpha plane replaces the palette's alpha and shares the pixel index. The
            // table is filled only when a colour transform applies; otherwise the plane's value is
            // used as it is.
            if (!bm.alpha.empty()) {
                alpha = bm.alpha[index];
                if (!f.alpha_table.empty()) alpha = f.alpha_table[size_t(alpha)];
            }
            weigh(int(x), row, f.palette_packed[entry], alpha);
        }
    }

    void plot(int x, int y, Color c) override { weigh(x, y, Px::pack(c), c.a); }
};

} // namespace

using GraphicDevice16 = PixelDevice<Rgb565>;
using GraphicDevice24 = PixelDevice<Bgr24>;
using GraphicDevice32 = PixelDevice<Xrgb32>;

std::unique_ptr<GraphicDevice> make_graphic_device(SnapshotTarget &target) {
    switch (target.bytes_per_pixel) {
    case 2:
        return std::make_unique<GraphicDevice16>(target);
    case 3:
        return std::make_unique<GraphicDevice24>(target);
    case 4:
        return std::make_unique<GraphicDevice32>(target);
    default:
        return nullptr;
    }
}

} // namespace swf
