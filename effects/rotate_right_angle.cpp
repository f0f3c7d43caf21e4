// Each result pixel is fetched from its source position, in square tiles so that the
// column-wise side of a quarter turn stays in cache. In stored coordinates (rows bottom-up)
// result pixel (x, y) of a W × H source comes from:
//   90: column y, row H - 1 - x    180: column W - 1 - x, row H - 1 - y    270: column W - 1 - y,
//   row x
#include "effects/rotate_right_angle.h"

#include <algorithm>
#include <cstring>

namespace zarn_effects {

namespace {

// At 4 bytes a pixel, a tile covers 4 KB.
constexpr int kTile = 32;

// w and h are the source's sides, not the result's. A 3 × 2 source turned by 90 gives a 2 × 3
// result, whose pixel (0, 0) comes from column 0, row 1 and pixel (1, 2) from column 2, row 0.
struct SourceOf {
    int angle, w, h;
    void map(int x, int y, int &sx, int &sy) const {
        switch (angle) {
        case 90:
            sx = y;
            sy = h - 1 - x;
            break;
        case 180:
            sx = w - 1 - x;
            sy = h - 1 - y;
            break;
        case 270:
            sx = w - 1 - y;
            sy = x;
            break;
        default:
            sx = x;
            sy = y;
        }
    }
};

// Visits each result pixel once; std::min trims the tiles at the right and far edges when a side
// is not a multiple of kTile.
template <class Copy> void for_each_tile(const SourceOf &m, int rw, int rh, Copy &&copy) {
    for (int ty = 0; ty < rh; ty += kTile)
        for (int tx = 0; tx < rw; tx += kTile)
            for (int y = ty; y < std::min(ty + kTile, rh); ++y)
                for (int x = tx; x < std::min(tx + kTile, rw); ++x) {
                    int sx, sy;
                    m.map(x, y, sx, sy);
                    copy(x, y, sx, sy);
                }
}

template <class T>
void turn_words(const LockedImage &src, unsigned char *rows, std::size_t stride, int rw, int rh,
                const SourceOf &m) {
    for_each_tile(m, rw, rh, [&](int x, int y, int sx, int sy) {
        reinterpret_cast<T *>(rows + y * stride)[x] = reinterpret_cast<const T *>(src.row(sy))[sx];
    });
}

void turn_pixels(const LockedImage &src, unsigned char *rows, std::size_t stride, int rw, int rh,
                 const SourceOf &m) {
    const int bits = src.layout().bits;
    switch (bits) {
    case 32:
        return turn_words<std::uint32_t>(src, rows, stride, rw, rh, m);
    case 16:
        return turn_words<std::uint16_t>(src, rows, stride, rw, rh, m);
    case 8:
        return turn_words<std::uint8_t>(src, rows, stride, rw, rh, m);
    case 24:
        return for_each_tile(m, rw, rh, [&](int x, int y, int sx, int sy) {
            std::memcpy(rows + y * stride + 3 * x, src.row(sy) + 3 * sx, 3);
        });
    // Depths 1 and 4 pack several pixels in a byte, so they are written through set_index, which
    // preserves the ones already placed.
    default:
        return for_each_tile(m, rw, rh, [&](int x, int y, int sx, int sy) {
            set_index(rows + y * stride, x, bits, get_index(src.row(sy), sx, bits));
        });
    }
}

} // namespace

MemHandle RotateRightAngle(const LockedImage &source, int angle) {
    const DibLayout &l = source.layout();
    const bool quarter = angle == 90 || angle == 270;
    const int rw = quarter ? l.height : l.width;
    const int rh = quarter ? l.width : l.height;
    // The stride follows the new width: a 3 × 2 source at 24 bits has 12-byte rows, but its
    // quarter turn is 2 wide and has 8-byte rows.
    const std::size_t stride = row_bytes(rw, l.bits);
    unsigned char *out;
    MemHandle result = new_locked_block(l.head_size + std::uint64_t(stride) * rh + 32,
                                        kMemMoveable | kMemZeroInit, out);
    if (!result) return 0;
    // Copying the whole head carries over the colour table and masks; only the two sides are then
    // rewritten.
    std::memcpy(out, source.block(), l.head_size);
    write_size(out, rw, rh);
    unsigned char *rows = out + l.head_size;
    // A single copy is used when rows have no padding. An 8-bit image 4 wide qualifies; one 5 wide
    // has 8-byte rows and goes pixel by pixel, leaving the padding zero.
    if (angle == 0 && l.stride * 8 == std::size_t(l.width) * l.bits)
        std::memcpy(rows, source.row(0), l.pixel_bytes);
    else
        turn_pixels(source, rows, stride, rw, rh, SourceOf{angle, l.width, l.height});
    mem_unlock(result);
    const ImageHandle &from = source.record();
    return wrap_new_image(result, from.transparencyMode, from.keyColor, &from);
}

} // namespace zarn_effects
