// 3 × 3 filters over 32-bit pixels. A ring of three row copies keeps every kernel reading
// unfiltered values; the outer rows and columns are never filtered. Each filter is a per-
// channel function of the nine neighbours.
#include "effects/locked_image.h"
#include "effects/normalise.h"
#include "effects/scratch_block.h"
#include "effects/zarn_effects.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

namespace zarn_effects {

namespace {

enum class Selection { KeyColour, Alpha, Whole };

Selection selection_of(const KeyRule &key, bool has_alpha_mode) {
    if (key.mode == KeyRule::Colour) return Selection::KeyColour;
    if (key.mode == KeyRule::Alpha && has_alpha_mode) return Selection::Alpha;
    return Selection::Whole;
}

// Runs `kernel` on each channel of each inner pixel the selection takes. The kernel sees the
// nine unfiltered values n[0..2] of the previous row, n[3..5] of the current one and n[6..8]
// of the next, left to right, and gives the new channel value. False when nothing ran.
template <class Kernel>
bool filter3x3(const Image32 &img, const KeyRule &key, bool has_alpha_mode, Kernel &&kernel) {
    const int w = img.width, h = img.height;
    if (w < 3 || h < 3) return false;
    ScratchBlock ring(std::uint64_t(w) * 4 * 3);
    if (!ring.ok()) return false;
    auto *slots = ring.as<std::uint32_t>();
    auto slot = [&](int y) { return slots + std::size_t(y % 3) * w; };
    std::memcpy(slot(0), img.row(0), std::size_t(w) * 4);
    std::memcpy(slot(1), img.row(1), std::size_t(w) * 4);
    const Selection sel = selection_of(key, has_alpha_mode);
    for (int y = 1; y <= h - 2; ++y) {
        std::memcpy(slot(y + 1), img.row(y + 1), std::size_t(w) * 4);
        const std::uint32_t *prev = slot(y - 1), *cur = slot(y), *next = slot(y + 1);
        std::uint32_t *out = img.row(y);
        for (int x = 1; x <= w - 2; ++x) {
            const std::uint32_t p = cur[x];
            if ((sel == Selection::KeyColour && key.is_key32(p)) ||
                (sel == Selection::Alpha && (p >> 24) == 0))
                continue;
            std::uint32_t result = sel == Selection::KeyColour ? 0 : p & 0xFF000000;
            for (unsigned shift = 0; shift < 24; shift += 8) {
                int n[9];
                const std::uint32_t *rows[3] = {prev, cur, next};
                for (int r = 0; r < 3; ++r)
                    for (int c = 0; c < 3; ++c)
                        n[r * 3 + c] = int((rows[r][x - 1 + c] >> shift) & 0xFF);
                result |= std::uint32_t(kernel(n)) << shift;
            }
            out[x] = result;
        }
    }
    return true;
}

// Amounts are used as given, within a range that keeps every weight a defined int.
bool usable(double &amount) {
    if (!std::isfinite(amount)) return false;
    amount = std::clamp(amount, -1e6, 1e6);
    return true;
}

int sum_with(const int n[9], const int weights[9]) {
    int s = 0;
    for (int i = 0; i < 9; ++i)
        s += n[i] * weights[i];
    return s;
}

// The result of every possible weighted sum, looked up instead of divided out per channel;
// -1 stands for "keep the unfiltered value". Ranges too wide for a table are computed.
class SumMap {
public:
    template <class F> SumMap(const int weights[9], F &&f) : f_(f) {
        std::int64_t lo = 0, hi = 0;
        for (int i = 0; i < 9; ++i)
            (weights[i] < 0 ? lo : hi) += std::int64_t(weights[i]) * 255;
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
    std::function<int(int)> f_;
    std::vector<std::int16_t> table_;
    int lo_ = 0;
};

} // namespace

void Sharpen(const Image32 &img, const KeyRule &key, double amount) {
    if (!usable(amount)) return;
    const int k = int(std::trunc((100 - amount) / 2 + 13));
    const int d = k - 12 >= 2 ? k - 12 : 1;
    const int weights[9] = {-1, -2, -1, -2, k, -2, -1, -2, -1};
    filter3x3(img, key, true, [&](const int n[9]) {
        int s = sum_with(n, weights);
        if (s < 0) return 0;
        if (s > 255 * d) return 255;
        return (s + d / 2) / d;
    });
}

void Blur(const Image32 &img, const KeyRule &key, double amount) {
    if (!usable(amount)) return;
    const int c = int(std::trunc((100 - amount) / 2 - 13));
    const int d = c + 12 >= 2 ? c + 12 : 1;
    const int weights[9] = {1, 2, 1, 2, c, 2, 1, 2, 1};
    const SumMap result(weights, [d](int s) {
        const int q = (s + d / 2) / d;
        return q < 0 || q > 255 ? -1 : q;
    });
    filter3x3(img, key, true, [&](const int n[9]) {
        const int q = result(sum_with(n, weights));
        return q < 0 ? n[4] : q;
    });
}

void Emboss(const Image32 &img, const KeyRule &key) {
    // storage order: previous row (below on screen) first
    const int weights[9] = {-1, -2, 0, -2, 0, 2, 0, 2, 1};
    if (filter3x3(img, key, true,
                  [&](const int n[9]) { return std::clamp(sum_with(n, weights), 0, 255); }))
        NormaliseDib(img, key);
}

void Edge(const Image32 &img, const KeyRule &key, double amount) {
    if (!usable(amount)) return;
    const double k = (100 - amount) / 20 + 1.5;
    if (filter3x3(img, key, false, [&](const int n[9]) {
            double s = std::trunc(k * n[4]);
            for (int i : {0, 2, 6, 8})
                s += std::trunc(-(k / 4) * n[i]);
            return int(std::clamp(s, 0.0, 255.0));
        }))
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
