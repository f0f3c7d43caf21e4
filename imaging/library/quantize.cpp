// Colours are counted in a histogram of 5 bits a channel; the palette is found from it and
// every histogram cell is mapped once to its nearest entry, so the pixel pass is a lookup.
#include "imaging/library/quantize.h"

#include "effects/image_handle.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

namespace zarn_img {

namespace {

// Reduces a picture in two passes over the same rows. The first feeds every counted pixel both to
// a list of distinct colours and to the histogram. The palette is then the first that applies: a
// fixed one that fits, the exact list, or the median cut. The second pass turns each pixel into an
// index by the method that matches that choice, so the palette's order must not change once
// indices are taken from it.
constexpr int kCells = 1 << 15;

// Keeps the top five bits of each channel, red highest: 0xFF8040 gives 31, 16 and 8, so cell 31 *
// 1024 + 16 * 32 + 8 = 32264.
int cell_of(std::uint32_t rgb) {
    return int(((rgb >> 9) & 0x7C00) | ((rgb >> 6) & 0x3E0) | ((rgb >> 3) & 0x1F));
}

struct Cell {
    std::uint32_t count = 0;
    // Sums of the full 8-bit values, so a box's average is finer than the cell grid. 32 bits would
    // overflow after about 16.8 million pixels of 255.
    std::uint64_t r = 0, g = 0, b = 0;
};

struct Histogram {
    std::vector<Cell> cells = std::vector<Cell>(kCells);
};

std::uint8_t channel(std::uint32_t rgb, int axis) {
    return std::uint8_t(rgb >> (16 - 8 * axis));
}

// The distinct colours of a picture while there are no more than a limit.
struct ExactColours {
    // In order of first appearance. This list becomes the palette, so a position here is also the
    // pixel index.
    std::vector<std::uint32_t> colours;
    std::unordered_map<std::uint32_t, int> index;
    bool fits = true;
    // No 24-bit colour equals this, so the first one added is never taken for a repeat.
    std::uint32_t last = 0xFFFFFFFF;
    int last_index = -1;

    void add(std::uint32_t c, int limit) {
        if (!fits || c == last) return;
        last = c;
        if (index.count(c)) return;
        // Tested after the duplicate check: with a limit of 16, the sixteenth colour still fits
        // and only a seventeenth clears the flag, for good.
        if (int(colours.size()) >= limit) {
            fits = false;
            return;
        }
        index.emplace(c, int(colours.size()));
        colours.push_back(c);
    }
    int index_of(std::uint32_t c) {
        // add() moves last without setting last_index. In a picture of one colour, last already
        // matches at the first lookup, and only the test for a negative index forces the search.
        if (c != last || last_index < 0) {
            last = c;
            last_index = index.at(c);
        }
        return last_index;
    }
};

// Median cut over the occupied cells.
std::vector<std::uint32_t> optimised_palette(const Histogram &h, int wanted) {
    std::vector<int> cells;
    for (int i = 0; i < kCells; ++i)
        if (h.cells[i].count) cells.push_back(i);
    struct Box {
        std::size_t begin, end;
    };
    auto cell_axis = [](int c, int axis) { return (c >> (10 - 5 * axis)) & 0x1F; };
    // Boxes are ranges of cells. With nothing counted the one box is empty, is never split and
    // yields no colour.
    std::vector<Box> boxes{{0, cells.size()}};
    while (int(boxes.size()) < wanted) {
        // The box with the widest spread among those that can still be split.
        int best = -1, best_spread = 0, best_axis = 0;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i].end - boxes[i].begin < 2) continue;
            for (int axis = 0; axis < 3; ++axis) {
                int lo = 31, hi = 0;
                for (std::size_t k = boxes[i].begin; k < boxes[i].end; ++k) {
                    lo = std::min(lo, cell_axis(cells[k], axis));
                    hi = std::max(hi, cell_axis(cells[k], axis));
                }
                if (hi - lo > best_spread) best = int(i), best_spread = hi - lo, best_axis = axis;
            }
        }
        // Different cells differ on some axis, so this is reached only when each box is down to
        // one cell.
        if (best < 0) break;
        // A copy, because the entry is overwritten below before the old end is used for the second
        // half.
        Box box = boxes[best];
        std::sort(cells.begin() + box.begin, cells.begin() + box.end,
                  [&](int a, int b) { return cell_axis(a, best_axis) < cell_axis(b, best_axis); });
        std::uint64_t total = 0, half = 0;
        for (std::size_t k = box.begin; k < box.end; ++k)
            total += h.cells[cells[k]].count;
        std::size_t split = box.begin + 1;
        // Stops one short of the end so that both halves keep a cell. Counts 1, 1, 10 split after
        // the second cell, counts 10, 1, 1 after the first.
        for (std::size_t k = box.begin; k + 1 < box.end; ++k) {
            half += h.cells[cells[k]].count;
            split = k + 1;
            if (half * 2 >= total) break;
        }
        boxes[best] = {box.begin, split};
        boxes.push_back({split, box.end});
    }
    std::vector<std::uint32_t> palette;
    for (const Box &box : boxes) {
        std::uint64_t n = 0, r = 0, g = 0, b = 0;
        for (std::size_t k = box.begin; k < box.end; ++k) {
            const Cell &c = h.cells[cells[k]];
            n += c.count, r += c.r, g += c.g, b += c.b;
        }
        if (n) palette.push_back(std::uint32_t((r / n) << 16 | (g / n) << 8 | (b / n)));
    }
    return palette;
}

std::vector<std::uint32_t> web_cube() {
    std::vector<std::uint32_t> p;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                p.push_back(std::uint32_t(r * 51 << 16 | g * 51 << 8 | b * 51));
    return p;
}

std::vector<std::uint32_t> fixed_palette(std::int32_t code, int wanted) {
    std::vector<std::uint32_t> p;
    if (code & kGreyPalette) {
        for (int i = 0; i < wanted; ++i) {
            // One grey is wanted when two colours are asked for and one is the key; dividing by
            // wanted - 1 would then fail.
            const std::uint32_t v = wanted > 1 ? std::uint32_t(i * 255 / (wanted - 1)) : 0;
            p.push_back(v << 16 | v << 8 | v);
        }
    } else if (code & kFixedPalette) {
        for (int r = 0; r < 8; ++r)
            for (int g = 0; g < 8; ++g)
                for (int b = 0; b < 4; ++b)
                    p.push_back(std::uint32_t((r * 255 / 7) << 16 | (g * 255 / 7) << 8 | b * 85));
    } else if (code & kWebPalette) {
        p = web_cube();
    } else if (code & kSystemPalette) {
        static const std::uint32_t system[16] = {
            0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
            0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
        // Eight of the sixteen are also in the cube, so the whole comes to 224 entries.
        p.assign(system, system + 16);
        for (std::uint32_t c : web_cube())
            if (std::find(p.begin(), p.end(), c) == p.end()) p.push_back(c);
    }
    // An empty result tells the caller to build a palette from the picture. The 256-entry palette
    // therefore survives only at a count of 256 with no key kept.
    if (int(p.size()) > wanted) p.clear();
    return p;
}

// Least squared distance over the channels; a tie goes to the lower index. A skip of -1 leaves no
// entry out.
int nearest(const std::vector<std::uint32_t> &palette, std::uint32_t rgb, int skip) {
    int best = 0;
    std::int64_t best_d = INT64_MAX;
    for (int i = 0; i < int(palette.size()); ++i) {
        if (i == skip) continue;
        std::int64_t d = 0;
        for (int axis = 0; axis < 3; ++axis) {
            const int e = int(channel(palette[i], axis)) - int(channel(rgb, axis));
            d += std::int64_t(e) * e;
        }
        if (d < best_d) best_d = d, best = i;
    }
    return best;
}

} // namespace

MemHandle reduce_colours(const DibRef &dib, int count, std::int32_t code, const std::uint32_t *key,
                         std::int32_t *key_index) {
    if (key_index) *key_index = -1;
    count = std::clamp(count, 2, 256);
    const DibLayout &l = dib.layout;
    const bool keep_key = key && (code & kKeepKey);
    const std::uint32_t key_rgb = key ? zarn_effects::key_word(*key) : 0;
    const int wanted = count - (keep_key ? 1 : 0);
    auto histogram = std::make_unique<Histogram>();
    // A picture of no more colours than wanted keeps them exactly.
    ExactColours exact;
    const PixelRows pixels(dib);
    std::vector<std::uint32_t> line(std::size_t(l.width));
    for (int y = 0; y < l.height; ++y) {
        pixels.read(dib.row(y), 0, l.width, line.data());
        for (const std::uint32_t argb : line) {
            const std::uint32_t c = argb & 0xFFFFFF;
            // Key pixels have their own entry, so they neither use up the limit nor pull an
            // average.
            if (keep_key && c == key_rgb) continue;
            exact.add(c, wanted);
            Cell &cell = histogram->cells[cell_of(c)];
            ++cell.count;
            cell.r += c >> 16 & 0xFF, cell.g += c >> 8 & 0xFF, cell.b += c & 0xFF;
        }
    }
    std::vector<std::uint32_t> palette = fixed_palette(code, wanted);
    const bool exactly = palette.empty() && exact.fits;
    if (exactly) palette = exact.colours;
    if (palette.empty()) palette = optimised_palette(*histogram, wanted);
    // Reached when every pixel is the key.
    if (palette.empty()) palette.push_back(0);
    int key_at = -1;
    // The exact list never held the key, so the removal shifts none of its positions. The key goes
    // last for the same reason.
    if (keep_key) {
        // No other pixel may take the key's colour from a fixed palette.
        palette.erase(std::remove(palette.begin(), palette.end(), key_rgb), palette.end());
        // The complement always differs from the key, so nearest() has an entry besides the one it
        // skips.
        if (palette.empty()) palette.push_back(key_rgb ^ 0xFFFFFF);
        key_at = int(palette.size());
        palette.push_back(key_rgb);
    }
    // Goes by the entries really present: five colours take 4 bits even if 256 were allowed.
    const int bits = palette.size() <= 2 ? 1 : palette.size() <= 16 ? 4 : 8;
    MemHandle out =
        new_palette_dib(l.width, l.height, bits, palette.data(), std::uint32_t(palette.size()));
    auto *p = static_cast<unsigned char *>(mem_lock(out));
    if (!p) {
        mem_free(out);
        return 0;
    }
    std::vector<std::int16_t> map(kCells, -1);
    const DibRef to{p, [&] {
                        DibLayout t;
                        zarn_effects::describe_dib(p, mem_size(out), t);
                        return t;
                    }()};
    for (int y = 0; y < l.height; ++y) {
        unsigned char *dest = to.row(y);
        pixels.read(dib.row(y), 0, l.width, line.data());
        for (int x = 0; x < l.width; ++x) {
            const std::uint32_t c = line[std::size_t(x)] & 0xFFFFFF;
            int index;
            // Comes before the cell lookup, since the key shares its cell with other colours:
            // 0xFF00FF and 0xF800F8 fall together.
            if (keep_key && c == key_rgb) {
                index = key_at;
            } else if (exactly) {
                index = exact.index_of(c);
            } else {
                std::int16_t &m = map[cell_of(c)];
                // The first pixel to reach a cell settles the entry for all later ones in it.
                if (m < 0) m = std::int16_t(nearest(palette, c, key_at));
                index = m;
            }
            zarn_effects::set_index(dest, x, bits, unsigned(index));
        }
    }
    mem_unlock(out);
    if (key_index) *key_index = key_at;
    return out;
}

} // namespace zarn_img
