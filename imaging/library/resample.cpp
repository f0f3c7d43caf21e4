// Resampling: a separable filter with fixed-point weights, a triangle as wide as the scale
// (area averaging when shrinking, linear when growing). Keyed pictures are sampled by nearest
// pixel instead, so that the key stays exact and no edge colour blends with it.
#include "imaging/library/image_store.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

using namespace zarn_img;

namespace {

constexpr int kWeightBits = 14;

// Output i takes count[i] source pixels from first[i], with the weights at i * max_count;
// longest is the largest count.
struct Taps {
    std::vector<int> first, count, weights;
    int max_count = 0, longest = 0;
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
        std::vector<int> fixed(std::size_t(n), 0);
        for (int k = 0; k < n; ++k)
            fixed[k] = total > 0 ? int(std::lround(w[k] / total * (1 << kWeightBits))) : 0;
        // The triangle's ends weigh nothing: a tap of weight 0 adds nothing to a sum.
        int skip = 0;
        while (skip < n && fixed[skip] == 0)
            ++skip;
        while (n > skip && fixed[n - 1] == 0)
            --n;
        t.first[i] = from + lo + skip;
        t.count[i] = n - skip;
        std::copy(fixed.begin() + skip, fixed.begin() + n,
                  t.weights.begin() + std::ptrdiff_t(i) * t.max_count);
        t.longest = std::max(t.longest, n - skip);
    }
    return t;
}

std::uint8_t clamp8(int v) {
    v = (v + (1 << (kWeightBits - 1))) >> kWeightBits;
    return std::uint8_t(v < 0 ? 0 : v > 255 ? 255 : v);
}

#if defined(__SSE2__)
// A vector's own type, which std::vector cannot hold with its alignment attribute.
struct Lanes {
    __m128i v;
};

// Weights fit 16 bits (at most 1 << kWeightBits), so two taps at a time multiply and add in
// one step into 32-bit sums, the same sums as one tap at a time. Output i's pairs of weights,
// (w0, w1), (w2, w3) ..., the last beside 0 when its count is odd, lie at i * pairs_each.
struct WeightPairs {
    std::vector<Lanes> pairs;
    int pairs_each = 0;
};

WeightPairs weight_pairs(const Taps &t) {
    WeightPairs p;
    p.pairs_each = std::max(1, (t.longest + 1) / 2);
    const std::size_t out = t.count.size();
    p.pairs.assign(out * p.pairs_each, Lanes{_mm_setzero_si128()});
    for (std::size_t i = 0; i < out; ++i) {
        const int *wt = t.weights.data() + i * t.max_count;
        for (int k = 0; k < t.count[i]; k += 2) {
            const int second = k + 1 < t.count[i] ? wt[k + 1] : 0;
            p.pairs[i * p.pairs_each + k / 2].v =
                _mm_set1_epi32(int(std::uint32_t(second) << 16 | std::uint32_t(wt[k] & 0xFFFF)));
        }
    }
    return p;
}

// Rounds 32-bit sums to 16-bit words, saturating; the bytes packed from them are clamped as
// clamp8 clamps.
__m128i rounded_words(__m128i a, __m128i b) {
    const __m128i half = _mm_set1_epi32(1 << (kWeightBits - 1));
    a = _mm_srai_epi32(_mm_add_epi32(a, half), kWeightBits);
    b = _mm_srai_epi32(_mm_add_epi32(b, half), kWeightBits);
    return _mm_packs_epi32(a, b);
}

// Eight sums as eight bytes, twice over.
__m128i rounded_bytes(__m128i a, __m128i b) {
    const __m128i words = rounded_words(a, b);
    return _mm_packus_epi16(words, words);
}

// The n pixels of a row as 16-bit words into `wide`, sixteen bytes at a time; the words past
// them stay as they are (zero).
void widen_row(const unsigned char *src, std::size_t bytes, std::uint16_t *wide) {
    const __m128i zero = _mm_setzero_si128();
    std::size_t i = 0;
    for (; i + 16 <= bytes; i += 16) {
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(src + i));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(wide + i), _mm_unpacklo_epi8(b, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(wide + i + 8), _mm_unpackhi_epi8(b, zero));
    }
    for (; i < bytes; ++i)
        wide[i] = src[i];
}

// The pixel at `words` beside the next one, channel by channel in 16-bit lanes: a pair of
// taps is one multiply-add. At 3 bytes a pixel the fourth lane holds the next pixel's first
// channel beside the one after, a sum nothing stores.
template <int channels> __m128i pixel_pair(const std::uint16_t *words) {
    const __m128i here = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(words));
    const __m128i next = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(words + channels));
    return _mm_unpacklo_epi16(here, next);
}

// The sum of output pixel x's pairs, from the row's words (pixel `left` first): each output
// sums the same number of pairs, those past its own taps weighted 0. With the number fixed (1
// to 8) the sums are unrolled; 0 takes the weights' own. Inlined, or the call costs more than
// the pairing saves.
template <int channels, int fixed_pairs>
[[gnu::always_inline]] inline __m128i pixel_sum(const std::uint16_t *wide, const int *first,
                                                int left, const Lanes *wp, int each, int x) {
    const std::uint16_t *p = wide + std::ptrdiff_t(first[x] - left) * channels;
    __m128i sum = _mm_madd_epi16(pixel_pair<channels>(p), wp[0].v);
#pragma GCC unroll 8
    for (int k = 1; k < (fixed_pairs ? fixed_pairs : each); ++k)
        sum =
            _mm_add_epi32(sum, _mm_madd_epi16(pixel_pair<channels>(p + 2 * k * channels), wp[k].v));
    return sum;
}

// Output pixels [0, w) of a row into out, two at a time sharing their rounding and packing.
// Four bytes a pixel at 3 a pixel: the next pixel, or the byte mid keeps spare, takes the
// fourth.
template <int channels, int fixed_pairs>
void sum_pairs(const std::uint16_t *wide, const int *first, int left, const WeightPairs &wx, int w,
               std::uint8_t *out) {
    const int each = fixed_pairs ? fixed_pairs : wx.pairs_each;
    const Lanes *wp = wx.pairs.data();
    int x = 0;
    for (; x + 2 <= w; x += 2, wp += 2 * each) {
        const __m128i a = pixel_sum<channels, fixed_pairs>(wide, first, left, wp, each, x);
        const __m128i b =
            pixel_sum<channels, fixed_pairs>(wide, first, left, wp + each, each, x + 1);
        const __m128i bytes = rounded_bytes(a, b);
        if constexpr (channels == 4) {
            _mm_storel_epi64(reinterpret_cast<__m128i *>(out + x * channels), bytes);
        } else {
            const std::uint32_t here = std::uint32_t(_mm_cvtsi128_si32(bytes));
            const std::uint32_t next = std::uint32_t(_mm_cvtsi128_si32(_mm_srli_si128(bytes, 4)));
            std::memcpy(out + x * channels, &here, 4);
            std::memcpy(out + (x + 1) * channels, &next, 4);
        }
    }
    if (x < w) {
        const __m128i a = pixel_sum<channels, fixed_pairs>(wide, first, left, wp, each, x);
        const std::uint32_t bytes = std::uint32_t(_mm_cvtsi128_si32(rounded_bytes(a, a)));
        std::memcpy(out + x * channels, &bytes, 4);
    }
}

using RowFilter = void (*)(const std::uint16_t *, const int *, int, const WeightPairs &, int,
                           std::uint8_t *);

template <int channels> RowFilter row_filter(int pairs_each) {
    constexpr RowFilter unrolled[] = {
        sum_pairs<channels, 0>, sum_pairs<channels, 1>, sum_pairs<channels, 2>,
        sum_pairs<channels, 3>, sum_pairs<channels, 4>, sum_pairs<channels, 5>,
        sum_pairs<channels, 6>, sum_pairs<channels, 7>, sum_pairs<channels, 8>};
    return pairs_each < 9 ? unrolled[pairs_each] : unrolled[0];
}
#endif

// One axis of a resampling: its taps and, for the vector sums, their weights in pairs.
struct Axis {
    Taps taps;
#if defined(__SSE2__)
    WeightPairs pairs;
#endif
};

Axis make_axis(int from, int span, int out) {
    Axis a;
    a.taps = make_taps(from, span, out);
#if defined(__SSE2__)
    a.pairs = weight_pairs(a.taps);
#endif
    return a;
}

// Both axes of a crop drawn at a size.
struct Plan {
    ImgRect crop{0, 0, -1, -1};
    int width = 0, height = 0;
    Axis across, down;
};

// Pictures are drawn at the same few sizes over and over (an item's icons, a view's zoom): a
// thread keeps the plans of its last few, whose taps each cost a division and a rounding. The
// plan given stays as it is until the thread's next call.
const Plan &plan_for(const ImgRect &crop, int width, int height) {
    thread_local std::array<Plan, 4> kept;
    thread_local std::size_t next = 0;
    for (const Plan &p : kept)
        if (p.width == width && p.height == height && p.crop.left == crop.left &&
            p.crop.top == crop.top && p.crop.right == crop.right && p.crop.bottom == crop.bottom)
            return p;
    Plan &p = kept[next];
    next = (next + 1) % kept.size();
    p.crop = crop;
    p.width = width;
    p.height = height;
    p.across = make_axis(crop.left, crop.right - crop.left + 1, width);
    p.down = make_axis(crop.top, crop.bottom - crop.top + 1, height);
    return p;
}

// The horizontal pass: the crop's rows, each filtered to w pixels, one after another in mid.
template <int channels>
void horizontal_pass(const DibRef &in, const ImgRect &crop, const Axis &across, int w,
                     std::uint8_t *mid) {
    const Taps &tx = across.taps;
#if defined(__SSE2__)
    const int span = crop.right - crop.left + 1;
    const WeightPairs &wx = across.pairs;
    const RowFilter filter_row = row_filter<channels>(wx.pairs_each);
    // The row's words, then zero words: the last pixel's neighbour, and the pairs of weight 0
    // past the last taps, read four words at a time.
    std::vector<std::uint16_t> wide(std::size_t(span + 2 * wx.pairs_each) * channels + 4, 0);
#endif
    for (int y = crop.top; y <= crop.bottom; ++y, mid += std::size_t(w) * channels) {
        const unsigned char *src = in.row(y) + std::size_t(crop.left) * channels;
#if defined(__SSE2__)
        widen_row(src, std::size_t(span) * channels, wide.data());
        filter_row(wide.data(), tx.first.data(), crop.left, wx, w, mid);
#else
        for (int x = 0; x < w; ++x) {
            const int *wt = tx.weights.data() + std::size_t(x) * tx.max_count;
            const unsigned char *s = src + std::size_t(tx.first[x] - crop.left) * channels;
            // Sums in registers: summed through memory, each tap waits for the one before.
            int a0 = 0, a1 = 0, a2 = 0, a3 = 0;
            for (int k = 0; k < tx.count[x]; ++k, s += channels) {
                a0 += s[0] * wt[k];
                a1 += s[1] * wt[k];
                a2 += s[2] * wt[k];
                if constexpr (channels == 4) a3 += s[3] * wt[k];
            }
            std::uint8_t *to = mid + x * channels;
            to[0] = clamp8(a0);
            to[1] = clamp8(a1);
            to[2] = clamp8(a2);
            if constexpr (channels == 4) to[3] = clamp8(a3);
        }
#endif
    }
}

// The vertical pass: output row y from the rows of mid its taps name, n bytes each.
void vertical_pass(const std::uint8_t *mid, std::size_t n, const ImgRect &crop, const Axis &down,
                   DibRef &out) {
    const Taps &ty = down.taps;
#if defined(__SSE2__)
    const WeightPairs &wy = down.pairs;
    const __m128i zero = _mm_setzero_si128();
#endif
    for (int y = 0; y < out.layout.height; ++y) {
        const std::uint8_t *rows = mid + std::size_t(ty.first[y] - crop.top) * n;
        const int *wt = ty.weights.data() + std::size_t(y) * ty.max_count;
        const int count = ty.count[y];
        unsigned char *dst = out.row(y);
        std::size_t i = 0;
#if defined(__SSE2__)
        const Lanes *wp = wy.pairs.data() + std::size_t(y) * wy.pairs_each;
        for (; i + 16 <= n; i += 16) {
            __m128i sums[4] = {zero, zero, zero, zero};
            for (int k = 0; k < count; k += 2) {
                const std::uint8_t *r = rows + std::size_t(k) * n + i;
                const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i *>(r));
                const __m128i second =
                    k + 1 < count ? _mm_loadu_si128(reinterpret_cast<const __m128i *>(r + n))
                                  : zero;
                const __m128i low[2] = {_mm_unpacklo_epi8(first, zero),
                                        _mm_unpacklo_epi8(second, zero)};
                const __m128i high[2] = {_mm_unpackhi_epi8(first, zero),
                                         _mm_unpackhi_epi8(second, zero)};
                const __m128i weights = wp[k / 2].v;
                sums[0] = _mm_add_epi32(
                    sums[0], _mm_madd_epi16(_mm_unpacklo_epi16(low[0], low[1]), weights));
                sums[1] = _mm_add_epi32(
                    sums[1], _mm_madd_epi16(_mm_unpackhi_epi16(low[0], low[1]), weights));
                sums[2] = _mm_add_epi32(
                    sums[2], _mm_madd_epi16(_mm_unpacklo_epi16(high[0], high[1]), weights));
                sums[3] = _mm_add_epi32(
                    sums[3], _mm_madd_epi16(_mm_unpackhi_epi16(high[0], high[1]), weights));
            }
            _mm_storeu_si128(
                reinterpret_cast<__m128i *>(dst + i),
                _mm_packus_epi16(rounded_words(sums[0], sums[1]), rounded_words(sums[2], sums[3])));
        }
        for (; i + 8 <= n; i += 8) {
            __m128i low = zero, high = zero;
            for (int k = 0; k < count; k += 2) {
                const std::uint8_t *r = rows + std::size_t(k) * n + i;
                const __m128i first =
                    _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(r)), zero);
                const __m128i second =
                    k + 1 < count
                        ? _mm_unpacklo_epi8(
                              _mm_loadl_epi64(reinterpret_cast<const __m128i *>(r + n)), zero)
                        : zero;
                low = _mm_add_epi32(low,
                                    _mm_madd_epi16(_mm_unpacklo_epi16(first, second), wp[k / 2].v));
                high = _mm_add_epi32(
                    high, _mm_madd_epi16(_mm_unpackhi_epi16(first, second), wp[k / 2].v));
            }
            _mm_storel_epi64(reinterpret_cast<__m128i *>(dst + i), rounded_bytes(low, high));
        }
#endif
        for (; i < n; ++i) {
            int sum = 0;
            for (int k = 0; k < count; ++k)
                sum += rows[std::size_t(k) * n + i] * wt[k];
            dst[i] = clamp8(sum);
        }
    }
}

// Filtered resampling of rows of `channels` (3 or 4) bytes a pixel; rows indexed from the top.
template <int channels> void filter(const DibRef &in, const ImgRect &crop, DibRef &out) {
    const int w = out.layout.width, h = out.layout.height;
    const Plan &plan = plan_for(crop, w, h);
    const std::size_t mid_row = std::size_t(w) * channels;
    // Horizontal pass over the crop's rows, then vertical.
    std::vector<std::uint8_t> mid(std::size_t(crop.bottom - crop.top + 1) * mid_row + 1);
    horizontal_pass<channels>(in, crop, plan.across, w, mid.data());
    vertical_pass(mid.data(), mid_row, crop, plan.down, out);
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
