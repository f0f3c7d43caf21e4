// Each result pixel is fetched from its source position. Positions are in picture terms
// (y from the top); rows are stored bottom-up, so picture row y is stored row H - 1 - y.
#include "effects/rotate_right_angle.h"

#include <cstring>

namespace zarn_effects {

namespace {

struct SourceOf {
    int angle, w, h; // source size
    // Source picture position of result picture position (x, y).
    void map(int x, int y, int &sx, int &sy) const {
        switch (angle) {
        case 90:
            sx = w - 1 - y;
            sy = x;
            break;
        case 180:
            sx = w - 1 - x;
            sy = h - 1 - y;
            break;
        case 270:
            sx = y;
            sy = h - 1 - x;
            break;
        default:
            sx = x;
            sy = y;
        }
    }
};

template <class Copy> void for_each_pixel(const SourceOf &m, int rw, int rh, Copy &&copy) {
    for (int y = 0; y < rh; ++y)
        for (int x = 0; x < rw; ++x) {
            int sx, sy;
            m.map(x, y, sx, sy);
            copy(x, rh - 1 - y, sx, m.h - 1 - sy); // stored rows
        }
}

} // namespace

MemHandle RotateRightAngle(const LockedImage &source, int angle) {
    const DibLayout &l = source.layout();
    bool quarter = angle == 90 || angle == 270;
    int rw = quarter ? l.height : l.width;
    int rh = quarter ? l.width : l.height;
    std::size_t stride = row_bytes(rw, l.bits);
    std::uint64_t bytes = l.head_size + std::uint64_t(stride) * rh + 32;
    if (bytes > kMemMaxBlockSize) return 0;
    MemHandle result = mem_alloc(kMemMoveable | kMemZeroInit, bytes);
    auto *out = static_cast<unsigned char *>(mem_lock(result));
    if (!out) {
        mem_free(result);
        return 0;
    }
    std::memcpy(out, source.block(), l.head_size);
    write_size(out, rw, rh);
    unsigned char *rows = out + l.head_size;
    SourceOf m{angle, l.width, l.height};
    if (angle == 0 && l.stride * 8 == std::size_t(l.width) * l.bits) {
        std::memcpy(rows, source.row(0), l.pixel_bytes);
    } else if (l.bits >= 8) {
        std::size_t bpp = std::size_t(l.bits / 8);
        for_each_pixel(m, rw, rh, [&](int x, int y, int sx, int sy) {
            std::memcpy(rows + y * stride + x * bpp, source.row(sy) + sx * bpp, bpp);
        });
    } else {
        for_each_pixel(m, rw, rh, [&](int x, int y, int sx, int sy) {
            set_index(rows + y * stride, x, l.bits, get_index(source.row(sy), sx, l.bits));
        });
    }
    mem_unlock(result);
    MemHandle h = CreateImageHandleFromDib(result);
    ImageHandle *image = LockImageHandle(h);
    if (!image) {
        mem_free(result);
        return 0;
    }
    image->transparencyMode = source.record().transparencyMode;
    image->keyColor = source.record().keyColor;
    copy_rotation_fields(source.record(), *image);
    mem_unlock(h);
    return h;
}

} // namespace zarn_effects
