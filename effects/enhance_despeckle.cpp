// Edge-keeping smoothing of 32-bit images. Enhance averages each pixel with those of its 5 × 5
// window whose colour lies within distance 50; despeckle nudges every colour plane one step
// at a time toward its neighbours along four directions, which wears isolated specks down.
#include "effects/locked_image.h"
#include "effects/scratch_block.h"
#include "effects/zarn_effects.h"

#include <algorithm>
#include <cstring>

namespace zarn_effects {

namespace {

constexpr int kEnhanceWeights[5][5] = {{5, 8, 10, 8, 5},
                                       {8, 20, 40, 20, 8},
                                       {10, 40, 80, 40, 10},
                                       {8, 20, 40, 20, 8},
                                       {5, 8, 10, 8, 5}};

// p must still hold its unfiltered value, since the key test reads it. r, g and b are shifted in
// unmasked, so each must be at most 255.
void write_back(std::uint32_t &p, const KeyRule &key, unsigned r, unsigned g, unsigned b) {
    const bool keyed = key.mode == KeyRule::Colour;
    if (keyed && key.is_key32(p)) return;
    p = (keyed ? 0 : p & 0xFF000000) | r << 16 | g << 8 | b;
}

} // namespace

// Filters in place, reading from a ring of five unfiltered row copies. The outer two rows and
// columns stay as they are, and nothing changes when a side is under 5 or scratch memory runs out.
// Key pixels are not rewritten but still count in their neighbours' averages.
void Enhance(const Image32 &img, const KeyRule &key) {
    const int w = img.width, h = img.height;
    if (w < 5 || h < 5) return;
    ScratchBlock ring(std::uint64_t(w) * 4 * 5), squares(511 * 4);
    if (!ring.ok() || !squares.ok()) return;
    auto *sq = squares.as<std::uint32_t>() + 255; // sq[d] = d², d in -255..255
    for (int v = -255; v <= 255; ++v)
        sq[v] = std::uint32_t(v * v);
    auto *slots = ring.as<std::uint32_t>();
    auto slot = [&](int y) { return slots + std::size_t(y % 5) * w; };
    for (int y = 0; y < 4; ++y)
        std::memcpy(slot(y), img.row(y), std::size_t(w) * 4);
    for (int y = 2; y <= h - 3; ++y) {
        // Row y + 2 takes the slot of row y - 3, which no later window needs. The copies matter
        // because rows y - 2 and y - 1 of the image may already be filtered.
        std::memcpy(slot(y + 2), img.row(y + 2), std::size_t(w) * 4);
        std::uint32_t *out = img.row(y);
        for (int x = 2; x <= w - 3; ++x) {
            const std::uint32_t c = slot(y)[x];
            const int cr = (c >> 16) & 0xFF, cg = (c >> 8) & 0xFF, cb = c & 0xFF;
            std::uint32_t sr = 0, sg = 0, sb = 0, total = 0;
            for (int dy = 0; dy < 5; ++dy) {
                const std::uint32_t *row = slot(y - 2 + dy);
                for (int dx = 0; dx < 5; ++dx) {
                    const std::uint32_t p = row[x - 2 + dx];
                    const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
                    // Comparing squares with 50² needs no root: differences of 30, 40 and 0 give
                    // 2500 and are left out. The centre has distance 0, so total is at least 80
                    // and the division below never meets zero.
                    if (sq[r - cr] + sq[g - cg] + sq[b - cb] >= 2500) continue;
                    const std::uint32_t wt = std::uint32_t(kEnhanceWeights[dy][dx]);
                    sr += wt * std::uint32_t(r);
                    sg += wt * std::uint32_t(g);
                    sb += wt * std::uint32_t(b);
                    total += wt;
                }
            }
            auto mean = [&](std::uint32_t s) {
                // An exact half rounds down: with total 80, a remainder of 40 becomes 79 and is
                // dropped, while 41 becomes 80 and adds one.
                return std::min<std::uint32_t>((s + total / 2 - 1) / total, 255);
            };
            write_back(out[x], key, mean(sr), mean(sg), mean(sb));
        }
    }
}

namespace {

// One raise or lower step along offset o over the plane P, through the scratch plane T.
void adjust(std::uint8_t *P, std::uint8_t *T, int w, int h, std::ptrdiff_t o, bool raise) {
    // The planes have a border one element wide, so p + o and p - o stay inside them for edge
    // pixels. Only inner elements are written.
    const std::ptrdiff_t stride = w + 2;
    // The first pass looks at the neighbour at o alone and writes to T, so each pixel is compared
    // with values this pass has not changed.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::ptrdiff_t p = (y + 1) * stride + x + 1;
            const int v = P[p], b = P[p + o];
            if (raise)
                T[p] = std::uint8_t(b > v ? v + 1 : v);
            else
                T[p] = std::uint8_t(v > ((b + 1) & 0xFF) ? v - 1 : v);
        }
    // The second pass reads only T, so P can be overwritten. It steps again only if the neighbours
    // on both sides allow it. Raising a 10 between two 20s gives 11 in T; then c1 = 21 and b = 20
    // both exceed 11 and P becomes 12.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::ptrdiff_t p = (y + 1) * stride + x + 1;
            const int v = T[p], b = T[p + o], c1 = (T[p - o] + 1) & 0xFF;
            if (raise)
                P[p] = std::uint8_t(c1 > v && b > v ? v + 1 : v);
            else
                P[p] = std::uint8_t(c1 < v && b < v ? v - 1 : v);
        }
}

} // namespace

// Works on separate colour planes and writes the image only in the last loop, so running out of
// scratch memory leaves it unchanged.
void Despeckle(const Image32 &img, const KeyRule &key) {
    const int w = img.width, h = img.height;
    const std::uint64_t plane = std::uint64_t(w + 2) * std::uint64_t(h + 2);
    ScratchBlock red(plane), green(plane), blue(plane), scratch(plane);
    if (!red.ok() || !green.ok() || !blue.ok() || !scratch.ok()) return;
    std::uint8_t *planes[3] = {red.as<std::uint8_t>(), green.as<std::uint8_t>(),
                               blue.as<std::uint8_t>()};
    const std::ptrdiff_t stride = w + 2;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = img.row(y)[x];
            for (int c = 0; c < 3; ++c)
                planes[c][(y + 1) * stride + x + 1] = std::uint8_t(p >> (16 - 8 * c));
        }
    const int directions[4][2] = {{0, 1}, {1, 0}, {1, 1}, {-1, 1}};
    // Each call starts from the result of the one before, so the order of the four calls and of
    // the directions affects the outcome.
    for (std::uint8_t *P : planes)
        for (const auto &d : directions) {
            const std::ptrdiff_t o = d[0] + d[1] * stride;
            adjust(P, scratch.as<std::uint8_t>(), w, h, o, true);
            adjust(P, scratch.as<std::uint8_t>(), w, h, -o, true);
            adjust(P, scratch.as<std::uint8_t>(), w, h, -o, false);
            adjust(P, scratch.as<std::uint8_t>(), w, h, o, false);
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::ptrdiff_t i = (y + 1) * stride + x + 1;
            write_back(img.row(y)[x], key, planes[0][i], planes[1][i], planes[2][i]);
        }
}

} // namespace zarn_effects

using namespace zarn_effects;

std::int32_t ImgEnhance(std::uint32_t image) {
    return in_place_32(image, Enhance);
}
std::int32_t ImgDespeckle(std::uint32_t image) {
    return in_place_32(image, Despeckle);
}
