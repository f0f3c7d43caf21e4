// 3 × 3 filters over 32-bit pixels. A ring of three row copies keeps every kernel reading
// unfiltered values; the outer rows and columns are never filtered. Each filter makes the
// weighted sums of a whole row first, byte by byte in loops the compiler vectorises, and then
// turns each channel's sum into its value.
#include "effects/locked_image.h"
#include "effects/normalise.h"
#include "effects/scratch_block.h"
#include "effects/zarn_effects.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace zarn_effects {

namespace {

enum class Selection { KeyColour, Alpha, Whole };

Selection selection_of(const KeyRule &key, bool has_alpha_mode) {
    if (key.mode == KeyRule::Colour) return Selection::KeyColour;
    if (key.mode == KeyRule::Alpha && has_alpha_mode) return Selection::Alpha;
    return Selection::Whole;
}

// Rows of bytes as the sums see them: sums[i] is made for every byte i of columns 1 to w-2
// (alpha bytes too, which are never used); `work` is a spare row of the same size.
struct RowBytes {
    const std::uint8_t *__restrict prev, *__restrict cur, *__restrict next;
    std::int32_t *__restrict sums, *__restrict work;
    std::size_t n; // 4w
};

// Runs the filter on each channel of each inner pixel the selection takes: `row_sums` fills
// the sums of a row, `finish` (sum, unfiltered value) gives a channel's new value. False when
// nothing ran.
template <class RowSums, class Finish>
bool filter3x3(const Image32 &img, const KeyRule &key, bool has_alpha_mode, RowSums &&row_sums,
               Finish &&finish) {
    const int w = img.width, h = img.height;
    if (w < 3 || h < 3) return false;
    const std::size_t words = std::size_t(w);
    ScratchBlock ring(std::uint64_t(w) * 4 * 3);
    ScratchBlock sum_rows(std::uint64_t(w) * 4 * 2 * sizeof(std::int32_t));
    if (!ring.ok() || !sum_rows.ok()) return false;
    auto *slots = ring.as<std::uint32_t>();
    auto slot = [&](int y) { return slots + std::size_t(y % 3) * words; };
    auto bytes = [](const std::uint32_t *p) { return reinterpret_cast<const std::uint8_t *>(p); };
    std::memcpy(slot(0), img.row(0), words * 4);
    std::memcpy(slot(1), img.row(1), words * 4);
    const Selection sel = selection_of(key, has_alpha_mode);
    std::int32_t *sums = sum_rows.as<std::int32_t>();
    for (int y = 1; y <= h - 2; ++y) {
        std::memcpy(slot(y + 1), img.row(y + 1), words * 4);
        const std::uint32_t *cur = slot(y);
        row_sums(RowBytes{bytes(slot(y - 1)), bytes(cur), bytes(slot(y + 1)), sums,
                          sums + words * 4, words * 4});
        std::uint32_t *out = img.row(y);
        for (int x = 1; x <= w - 2; ++x) {
            const std::uint32_t p = cur[x];
            if ((sel == Selection::KeyColour && key.is_key32(p)) ||
                (sel == Selection::Alpha && (p >> 24) == 0))
                continue;
            const std::int32_t *s = sums + std::size_t(x) * 4;
            out[x] = (sel == Selection::KeyColour ? 0 : p & 0xFF000000) |
                     std::uint32_t(finish(s[0], int(p & 0xFF))) |
                     std::uint32_t(finish(s[1], int((p >> 8) & 0xFF))) << 8 |
                     std::uint32_t(finish(s[2], int((p >> 16) & 0xFF))) << 16;
        }
    }
    return true;
}

// Sums of the kernel a × (1 2 1, 2 4 2, 1 2 1) + b × centre, the shape of sharpen and blur.
// The ring of weights is separable: column sums first, then across.
void separable_sums(const RowBytes &r, int a, int b) {
    std::int32_t *__restrict column = r.work;
    for (std::size_t i = 0; i < r.n; ++i)
        column[i] = r.prev[i] + 2 * r.cur[i] + r.next[i];
    for (std::size_t i = 4; i + 4 < r.n; ++i)
        r.sums[i] = a * (column[i - 4] + 2 * column[i] + column[i + 4]) + b * r.cur[i];
}

// The range of the sums of separable_sums.
std::pair<std::int64_t, std::int64_t> separable_range(int a, int b) {
    const std::int64_t ring = std::int64_t(a) * 16 * 255, centre = std::int64_t(b) * 255;
    return {std::min<std::int64_t>(ring, 0) + std::min<std::int64_t>(centre, 0),
            std::max<std::int64_t>(ring, 0) + std::max<std::int64_t>(centre, 0)};
}

// The value of every possible sum from lo to hi, looked up instead of divided out per
// channel; a range too wide for a table is computed sum by sum.
template <class F> class SumMap {
public:
    SumMap(std::pair<std::int64_t, std::int64_t> range, F f) : f_(f) {
        const auto [lo, hi] = range;
        if (hi - lo >= kMaxEntries) return;
        try {
            table_.resize(std::size_t(hi - lo + 1));
        } catch (...) {
            return; // no memory for the table: compute each sum
        }
        lo_ = int(lo);
        for (std::int64_t v = lo; v <= hi; ++v)
            table_[std::size_t(v - lo)] = std::int16_t(f(int(v)));
    }
    int operator()(int sum) const {
        return table_.empty() ? f_(sum) : table_[std::size_t(sum - lo_)];
    }

private:
    static constexpr std::int64_t kMaxEntries = 1 << 20;
    F f_;
    std::vector<std::int16_t> table_;
    int lo_ = 0;
};

// Amounts are used as given, within a range that keeps every weight a defined int.
bool usable(double &amount) {
    if (!std::isfinite(amount)) return false;
    amount = std::clamp(amount, -1e6, 1e6);
    return true;
}

} // namespace

void Sharpen(const Image32 &img, const KeyRule &key, double amount) {
    if (!usable(amount)) return;
    // corners -1, edge neighbours -2, centre k
    const int k = int(std::trunc((100 - amount) / 2 + 13));
    const int d = k - 12 >= 2 ? k - 12 : 1;
    const SumMap result(separable_range(-1, k + 4), [d](int s) {
        if (s < 0) return 0;
        if (s > 255 * d) return 255;
        return (s + d / 2) / d;
    });
    filter3x3(
        img, key, true, [k](const RowBytes &r) { separable_sums(r, -1, k + 4); },
        [&](int s, int) { return result(s); });
}

void Blur(const Image32 &img, const KeyRule &key, double amount) {
    if (!usable(amount)) return;
    // corners 1, edge neighbours 2, centre c
    const int c = int(std::trunc((100 - amount) / 2 - 13));
    const int d = c + 12 >= 2 ? c + 12 : 1;
    const SumMap result(separable_range(1, c - 4), [d](int s) {
        const int q = (s + d / 2) / d;
        return q < 0 || q > 255 ? -1 : q;
    });
    filter3x3(
        img, key, true, [c](const RowBytes &r) { separable_sums(r, 1, c - 4); },
        [&](int s, int unfiltered) {
            const int q = result(s);
            return q < 0 ? unfiltered : q;
        });
}

void Emboss(const Image32 &img, const KeyRule &key) {
    // storage order: previous row (below on screen) -1 -2 0, current row -2 0 2, next row 0 2 1
    auto sums = [](const RowBytes &r) {
        for (std::size_t i = 4; i + 4 < r.n; ++i)
            r.sums[i] = 2 * (r.cur[i + 4] + r.next[i] - r.prev[i] - r.cur[i - 4]) + r.next[i + 4] -
                        r.prev[i - 4];
    };
    if (filter3x3(img, key, true, sums, [](int s, int) { return std::clamp(s, 0, 255); }))
        NormaliseDib(img, key);
}

void Edge(const Image32 &img, const KeyRule &key, double amount) {
    if (!usable(amount)) return;
    // Each product is truncated before the sum, so each is a function of one byte: tables of
    // trunc(k × v) for the centre and trunc(-(k / 4) × v) for the diagonal neighbours.
    const double k = (100 - amount) / 20 + 1.5;
    std::int32_t centre[256], diagonal[256];
    for (int v = 0; v < 256; ++v) {
        centre[v] = std::int32_t(std::trunc(k * v));
        diagonal[v] = std::int32_t(std::trunc(-(k / 4) * v));
    }
    auto sums = [&](const RowBytes &r) {
        for (std::size_t i = 4; i + 4 < r.n; ++i)
            r.sums[i] = centre[r.cur[i]] + diagonal[r.prev[i - 4]] + diagonal[r.prev[i + 4]] +
                        diagonal[r.next[i - 4]] + diagonal[r.next[i + 4]];
    };
    if (filter3x3(img, key, false, sums, [](int s, int) { return std::clamp(s, 0, 255); }))
        NormaliseDib(img, key);
}

} // namespace zarn_effects

using namespace zarn_effects;

std::int32_t ImgSharpen(std::uint32_t image, double amount) {
    return in_place_32(image,
                       [&](const Image32 &img, const KeyRule &key) { Sharpen(img, key, amount); });
}

std::int32_t ImgBlur(std::uint32_t image, double amount) {
    return in_place_32(image,
                       [&](const Image32 &img, const KeyRule &key) { Blur(img, key, amount); });
}

std::int32_t ImgEmboss(std::uint32_t image) {
    return in_place_32(image, Emboss);
}

std::int32_t ImgEdge(std::uint32_t image, double amount) {
    return in_place_32(image,
                       [&](const Image32 &img, const KeyRule &key) { Edge(img, key, amount); });
}
