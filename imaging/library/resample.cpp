// Resampling: a separable filter with fixed-point weights, a triangle as wide as the scale
// (area averaging when shrinking, linear when growing). Keyed pictures are sampled by nearest
// pixel instead, so that the key stays exact and no edge colour blends with it.
#include "imaging/library/image_store.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace zarn_img;

namespace {

constexpr int kWeightBits = 14;

struct Taps {
    std::vector<int> first, count, weights;
    int max_count = 0;
};

// Contributions of source pixels [from, from + span) to `out` pixels.
Taps make_taps(int from, int span, int out) {
    Taps t;
    const double scale = double(span) / out;
    const double support = std::max(scale, 1.0);
    t.max_count = int(std::ceil(support)) * 2 + 1;
    t.first.resize(out);
    t.count.resize(out);
    t.weights.assign(std::size_t(out) * t.max_count, 0);
    std::vector<double> w(t.max_count);
    for (int i = 0; i < out; ++i) {
        const double centre = (i + 0.5) * scale;
        const int lo = std::max(0, int(std::floor(centre - support)));
        const int hi = std::min(span, int(std::ceil(centre + support)));
        double total = 0;
        int n = 0;
        for (int s = lo; s < hi && n < t.max_count; ++s, ++n) {
            const double d = std::abs((s + 0.5 - centre) / support);
            w[n] = d < 1 ? 1 - d : 0;
            total += w[n];
        }
        t.first[i] = from + lo;
        t.count[i] = n;
        for (int k = 0; k < n; ++k)
            t.weights[std::size_t(i) * t.max_count + k] =
                total > 0 ? int(std::lround(w[k] / total * (1 << kWeightBits))) : 0;
    }
    return t;
}

std::uint8_t clamp8(int v) {
    v = (v + (1 << (kWeightBits - 1))) >> kWeightBits;
    return std::uint8_t(v < 0 ? 0 : v > 255 ? 255 : v);
}

// Filtered resampling of rows of `channels` (3 or 4) bytes a pixel; rows indexed from the top.
template <int channels> void filter(const DibRef &in, const ImgRect &crop, DibRef &out) {
    const int w = out.layout.width, h = out.layout.height;
    const Taps tx = make_taps(crop.left, crop.right - crop.left + 1, w);
    const Taps ty = make_taps(crop.top, crop.bottom - crop.top + 1, h);
    const int rows = crop.bottom - crop.top + 1;
    // Horizontal pass over the crop's rows, then vertical.
    std::vector<std::uint8_t> mid(std::size_t(rows) * w * channels);
    for (int y = 0; y < rows; ++y) {
        const unsigned char *src = in.row(crop.top + y);
        std::uint8_t *dst = mid.data() + std::size_t(y) * w * channels;
        for (int x = 0; x < w; ++x) {
            const int *wt = tx.weights.data() + std::size_t(x) * tx.max_count;
            const unsigned char *s = src + std::size_t(tx.first[x]) * channels;
            // Sums in registers: summed through memory, each tap waits for the one before.
            int a0 = 0, a1 = 0, a2 = 0, a3 = 0;
            for (int k = 0; k < tx.count[x]; ++k, s += channels) {
                const int weight = wt[k];
                a0 += s[0] * weight;
                a1 += s[1] * weight;
                a2 += s[2] * weight;
                if constexpr (channels == 4) a3 += s[3] * weight;
            }
            std::uint8_t *to = dst + x * channels;
            to[0] = clamp8(a0);
            to[1] = clamp8(a1);
            to[2] = clamp8(a2);
            if constexpr (channels == 4) to[3] = clamp8(a3);
        }
    }
    std::vector<int> acc(std::size_t(w) * channels);
    for (int y = 0; y < h; ++y) {
        std::fill(acc.begin(), acc.end(), 0);
        const int *wt = ty.weights.data() + std::size_t(y) * ty.max_count;
        for (int k = 0; k < ty.count[y]; ++k) {
            const std::uint8_t *s =
                mid.data() + std::size_t(ty.first[y] - crop.top + k) * w * channels;
            const int weight = wt[k];
            for (std::size_t i = 0; i < acc.size(); ++i)
                acc[i] += s[i] * weight;
        }
        unsigned char *dst = out.row(y);
        for (std::size_t i = 0; i < acc.size(); ++i)
            dst[i] = clamp8(acc[i]);
    }
}

void nearest(const DibRef &in, const ImgRect &crop, DibRef &out, int channels) {
    const int w = out.layout.width, h = out.layout.height;
    const std::int64_t span_x = crop.right - crop.left + 1, span_y = crop.bottom - crop.top + 1;
    for (int y = 0; y < h; ++y) {
        const unsigned char *src = in.row(int(crop.top + (2 * y + 1) * span_y / (2 * h)));
        unsigned char *dst = out.row(y);
        for (int x = 0; x < w; ++x) {
            const std::int64_t sx = crop.left + (2 * x + 1) * span_x / (2 * w);
            std::copy_n(src + sx * channels, channels, dst + std::size_t(x) * channels);
        }
    }
}

} // namespace

extern "C" std::uint32_t ImgResample(std::uint32_t image, std::int32_t width, std::int32_t height,
                                     const ImgRect *crop, std::int32_t) {
    if (!acceptable_size(width, height)) return 0;
    LockedPixels p(image);
    if (!p.valid()) return 0;
    const DibLayout &l = p.layout();
    ImgRect c = crop ? *crop : ImgRect{0, 0, l.width - 1, l.height - 1};
    if (c.left > c.right) std::swap(c.left, c.right);
    if (c.top > c.bottom) std::swap(c.top, c.bottom);
    c.left = std::max(c.left, 0);
    c.top = std::max(c.top, 0);
    c.right = std::min(c.right, l.width - 1);
    c.bottom = std::min(c.bottom, l.height - 1);
    if (c.left > c.right || c.top > c.bottom) return 0;
    // Palette and 16-bit pictures are resampled as 24 bits.
    const int bits = l.bits == 32 ? 32 : 24;
    MemHandle wide = 0;
    if (l.bits != bits) wide = expand_dib(p.dib(), bits);
    LockedDib expanded(wide);
    if (wide && !expanded.valid()) {
        mem_free(wide);
        return 0;
    }
    const DibRef in = wide ? expanded.dib() : p.dib();
    const MemHandle out = zarn_effects::new_plain_dib(width, height, bits, kMemMoveable);
    {
        LockedDib o(out);
        if (!o.valid()) {
            if (wide) mem_free(wide);
            mem_free(out);
            return 0;
        }
        DibRef target = o.dib();
        const ImageHandle &r = p.record();
        const bool keyed =
            r.transparencyMode != -1 && !(r.keyColor & zarn_effects::kAlphaTransparency);
        if (keyed)
            nearest(in, c, target, bits / 8);
        else if (bits == 32)
            filter<4>(in, c, target);
        else
            filter<3>(in, c, target);
    }
    if (wide) mem_free(wide);
    const MemHandle h = new_handle_like(out, &p.record());
    if (h) {
        ImageHandle *made = zarn_effects::LockImageHandle(h);
        if (made->transparencyMode > 0) made->transparencyMode = 0; // no palette index now
        made->baseWidth = width;
        made->baseHeight = height;
        mem_unlock(h);
    }
    return h;
}
