// Rotation by any angle: the turned picture's box is scan-converted row by row; two edge
// chains walk down its sides and every cell of a span takes its nearest source sample.
// Positions are 16.16 fixed point held in 64 bits, so no width wraps them, and all the walk
// state lives on the stack.
#include "effects/rotate_right_angle.h"
#include "effects/zarn_effects.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace zarn_effects {

namespace {

struct FloatPoint {
    float x, y;
};

// Turns about the origin from +x towards +y, so 90 degrees takes (1, 0) to about (0, 1). Both
// results are computed before `p` is overwritten, as each needs the old x and y.
void TurnPoint(FloatPoint &p, int angle) {
    float r = float(angle) * 0.017453292f;
    float c = std::cos(r), s = std::sin(r);
    float x = p.x * c - p.y * s;
    float y = p.x * s + p.y * c;
    p = {x, y};
}

struct Corner {
    std::int64_t X, Y; // cell position
    std::int64_t u, v; // source position, 16.16
};

// One side of the turned outline. `current` is the corner being walked towards; x, u and v are
// 16.16 positions on the present row, and dx, du and dv are their changes per row.
struct Chain {
    int current;
    int step; // -1 walks to the previous corner, +1 to the next
    std::int64_t x = 0, u = 0, v = 0, dx = 0, du = 0, dv = 0;

    // Acts only when row y reaches the current corner. It then snaps to the corner's exact
    // position, dropping rounding built up by advance(), and aims at the next one. A level edge
    // has no rows to divide by, so the loop goes straight on to its far corner.
    void restart(const Corner *corners, std::int64_t y) {
        for (int guard = 0; guard < 4 && corners[current].Y == y; ++guard) {
            const Corner &a = corners[current];
            // Adding 4 keeps the index from going negative: from corner 0 with step -1 it gives 3.
            int j = (current + step + 4) % 4;
            const Corner &b = corners[j];
            x = a.X << 16;
            u = a.u;
            v = a.v;
            if (b.Y != a.Y) {
                std::int64_t rows = b.Y - a.Y;
                dx = ((b.X << 16) - x) / rows;
                du = (b.u - a.u) / rows;
                dv = (b.v - a.v) / rows;
            }
            current = j;
        }
    }
    void advance() {
        x += dx;
        u += du;
        v += dv;
    }
};

enum class CellRule { Plain, Alpha, Key };

// `key` must arrive with its alpha byte set to FF, because the pixel is compared in that form. A
// match becomes 0, which clears colour as well as alpha.
std::uint32_t cell_value(std::uint32_t p, CellRule rule, std::uint32_t key) {
    switch (rule) {
    case CellRule::Plain:
        return p | 0xFF000000;
    case CellRule::Alpha:
        return p;
    default: {
        std::uint32_t q = p | 0xFF000000;
        return q == key ? 0 : q;
    }
    }
}

// Fills `out` cell by cell; the caller allocated (Wm + 1) s × (Hm + 1) s pixels.
void scan_cells(const Image32 &src, const Corner *corners, std::int64_t Wm, std::int64_t Hm, int s,
                CellRule rule, std::uint32_t key, Image32 out) {
    int top = 0;
    for (int i = 1; i < 4; ++i)
        if (corners[i].Y < corners[top].Y) top = i;
    // Both chains leave the topmost corner in opposite directions round the outline.
    Chain left{top, -1}, right{top, +1};
    const std::size_t row_words = std::size_t(out.width);
    for (std::int64_t y = 0; y <= Hm; ++y) {
        // No restart on the last row. With a level bottom edge each chain would run on to the
        // other's corner, the ends would swap and the row would come out empty.
        if (y != Hm) {
            left.restart(corners, y);
            right.restart(corners, y);
        }
        const std::int64_t first = left.x >> 16, last = right.x >> 16;
        std::int64_t u = left.u, v = left.v, du = 0, dv = 0;
        // A span of one cell keeps zero steps, which avoids dividing by zero.
        if (last > first) {
            du = (right.u - left.u) / (last - first);
            dv = (right.v - left.v) / (last - first);
        }
        std::uint32_t *row = out.row(int(y * s));
        for (std::int64_t cx = 0; cx <= Wm; ++cx) {
            std::uint32_t value = 0;
            if (cx >= first && cx <= last) {
                // Interpolated positions can stray past the picture's edge, so the sample is held
                // inside the source.
                std::int64_t sx = std::clamp<std::int64_t>(u >> 16, 0, src.width - 1);
                std::int64_t sy = std::clamp<std::int64_t>(v >> 16, 0, src.height - 1);
                value = cell_value(src.row(int(sy))[sx], rule, key);
                u += du;
                v += dv;
            }
            std::fill(row + cx * s, row + cx * s + s, value);
        }
        // The first pixel row of the cell row is complete, so the other s - 1 rows are copies of
        // it.
        for (int r = 1; r < s; ++r)
            std::memcpy(out.row(int(y * s + r)), row, row_words * 4);
        left.advance();
        right.advance();
    }
}

// Works in cells of s × s pixels. For a 100 × 60 source with s = 4 at 45 degrees, the half sides
// are 12.5 and 7.5, the box is 28.28 cells wide, Wm is 28 and the result is 29 * 4 = 116 pixels
// wide.
MemHandle ScanRotate(const LockedImage &source, int angle, int s) {
    const DibLayout &l = source.layout();
    const int w = l.width, h = l.height;
    const float hx = float(w) / float(2 * s), hy = float(h) / float(2 * s);
    FloatPoint p[4] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
    const std::int64_t su[4] = {0, w - 1, w - 1, 0}, sv[4] = {0, 0, h - 1, h - 1};
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (int i = 0; i < 4; ++i) {
        TurnPoint(p[i], angle);
        minX = i ? std::min(minX, p[i].x) : p[i].x;
        minY = i ? std::min(minY, p[i].y) : p[i].y;
        maxX = i ? std::max(maxX, p[i].x) : p[i].x;
        maxY = i ? std::max(maxY, p[i].y) : p[i].y;
    }
    Corner corners[4];
    for (int i = 0; i < 4; ++i)
        corners[i] = {std::int64_t(p[i].x - minX), std::int64_t(p[i].y - minY), su[i] << 16,
                      sv[i] << 16};
    const std::int64_t Wm = std::int64_t(maxX - minX), Hm = std::int64_t(maxY - minY);
    const std::int64_t rw = (Wm + 1) * s, rh = (Hm + 1) * s;
    if (rw > kMaxSide || rh > kMaxSide) return 0;
    unsigned char *out;
    // The fixed block is not requested zeroed; scan_cells writes every pixel, including 0 outside
    // the outline.
    MemHandle result =
        new_locked_block(l.head_size + std::uint64_t(rw) * std::uint64_t(rh) * 4 + 32,
                         s == 1 ? kMemMoveable | kMemZeroInit : kMemFixed, out);
    if (!result) return 0;
    std::memcpy(out, source.block(), l.head_size);
    write_size(out, std::int32_t(rw), std::int32_t(rh));
    KeyRule key = source.key();
    CellRule rule = key.mode == KeyRule::None    ? CellRule::Plain
                    : key.mode == KeyRule::Alpha ? CellRule::Alpha
                                                 : CellRule::Key;
    Image32 dst{reinterpret_cast<std::uint32_t *>(out + l.head_size), int(rw), int(rh)};
    scan_cells(source.image32(), corners, Wm, Hm, s, rule, 0xFF000000 | key.word, dst);
    mem_unlock(result);
    return result;
}

// The four right angles work at any depth and ignore `level`. Other values, 360 and -90 among
// them, take the scan path and need 32 bits. Levels 1 to 3 give cells of 2, 4 and 8 pixels.
MemHandle rotate(MemHandle handle, int angle, int level, bool blocks) {
    LockedImage src(handle);
    if (!src.valid() || !src.lock_pixels()) return 0;
    release_display_bitmap(src.record());
    if (angle == 0 || angle == 90 || angle == 180 || angle == 270)
        return RotateRightAngle(src, angle);
    if (src.layout().bits != 32 || (blocks && (level < 1 || level > 3))) return 0;
    MemHandle block = ScanRotate(src, angle, blocks ? 1 << level : 1);
    return block
               ? wrap_new_image(block, 1, src.record().keyColor | kAlphaTransparency, &src.record())
               : 0;
}

} // namespace

} // namespace zarn_effects

std::uint32_t ImgRotate(std::uint32_t image, std::int32_t angle, std::int32_t) {
    return zarn_effects::rotate(image, angle, 0, false);
}

std::uint32_t ImgBlockRotate(std::uint32_t image, std::int32_t angle, std::int32_t,
                             std::int32_t level) {
    return zarn_effects::rotate(image, angle, level, true);
}
