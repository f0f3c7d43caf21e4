// Gradient and tile fills. The gradient runs in 8-bit fixed point per channel, centred so
// that the middle of the rectangle holds the mean of the two colours. The text variants paint
// where a 1-bit mask is 0 and leave full transparency where it is 1.
#include "effects/image_handle.h"
#include "effects/pixel_block.h"
#include "effects/zarn_effects.h"
#include "platform/base/display_surface.h"
#include "platform/base/movable_memory.h"

#include <cmath>
#include <cstring>

namespace zarn_effects {

namespace {

struct Size {
    std::int64_t w, h;
};

// right and bottom are inclusive: left 0 and right 9 make a width of 10. The coordinates are
// widened before the subtraction so that distant ones do not overflow. With a rect given, s is set
// even when a side is out of range and the result is false.
bool rect_size(const EffectRect *rect, Size &s) {
    if (!rect) return false;
    s = {std::int64_t(rect->right) - rect->left + 1, std::int64_t(rect->bottom) - rect->top + 1};
    return s.w >= 1 && s.h >= 1 && s.w <= kMaxSide && s.h <= kMaxSide;
}

// Walks the gradient from the top row of the screen down, left to right in each row.
class Gradient {
    static constexpr double kMinSpan = 1e-6;

public:
    // Angle 0 runs from first at the top to second at the bottom, 90 from left to right. span is
    // the rectangle's extent along that direction in pixel steps. At 90 degrees, a width of 101
    // and a channel going from 0 to 200 give span 100, step 2 and dx_ 512; the row starts at 25600
    // - 50 × 512 = 0 and its last pixel is 51200 >> 8 = 200.
    Gradient(Size size, std::uint32_t first, std::uint32_t second, int angle) {
        const double a = angle * 0.017453292519943295;
        const double span = std::fabs(std::sin(a)) * double(size.w - 1) +
                            std::fabs(std::cos(a)) * double(size.h - 1);
        for (int c = 0; c < 3; ++c) {
            const int f = (first >> (8 * c)) & 0xFF, s = (second >> (8 * c)) & 0xFF;
            // A span left over from rounding (sin 180° is not 0) has no pixels to cross.
            const double step = span > kMinSpan ? (s - f) / span : 0.0;
            dx_[c] = std::int64_t(std::sin(a) * step * 256);
            dy_[c] = std::int64_t(std::cos(a) * step * 256);
            // The start is counted back from the centre with the truncated steps, so what
            // truncation loses is split between both ends. When step is 0, each pixel gets the
            // mean.
            row_[c] =
                std::int64_t((f + s) * 256 * 0.5 - (double(size.w - 1) * 0.5 * double(dx_[c]) +
                                                    double(size.h - 1) * 0.5 * double(dy_[c])));
        }
    }
    void start_row() {
        for (int c = 0; c < 3; ++c)
            value_[c] = row_[c];
    }
    // The current pixel as 0x00RRGGBB, then one step right.
    std::uint32_t next() {
        std::uint32_t rgb = 0;
        for (int c = 0; c < 3; ++c) {
            // Channel 0 comes from the low byte of first and second, which is red; here it lands
            // in bits 16 to 23.
            rgb |= std::uint32_t((value_[c] >> 8) & 0xFF) << (16 - 8 * c);
            value_[c] += dx_[c];
        }
        return rgb;
    }
    // Moves the row start and not value_, so it is called once after each row, with start_row
    // before the next.
    void end_row() {
        for (int c = 0; c < 3; ++c)
            row_[c] += dy_[c];
    }

private:
    std::int64_t dx_[3], dy_[3], row_[3], value_[3] = {};
};

// A locked bottom-up block of the depth asked, at least `size` when size is given.
class LockedDib {
public:
    // The lock is kept only when all checks pass; otherwise it is released here and ok() is false.
    // Top-down blocks are refused because row() counts from the bottom of the picture.
    LockedDib(MemHandle h, int bits, const Size *size) : handle_(h) {
        auto *p = static_cast<unsigned char *>(mem_lock(h));
        if (p && describe_dib(p, mem_size(h), layout_) && !layout_.top_down &&
            layout_.bits == bits &&
            (!size || (layout_.width >= size->w && layout_.height >= size->h)))
            block_ = p;
        else if (p)
            mem_unlock(h);
    }
    ~LockedDib() {
        if (block_) mem_unlock(handle_);
    }
    // A copy would unlock the same handle a second time.
    LockedDib(const LockedDib &) = delete;
    LockedDib &operator=(const LockedDib &) = delete;
    bool ok() const { return block_ != nullptr; }
    const unsigned char *row(std::int64_t y) const {
        return block_ + layout_.head_size + std::size_t(y) * layout_.stride;
    }
    const DibLayout &layout() const { return layout_; }

private:
    MemHandle handle_;
    unsigned char *block_ = nullptr;
    DibLayout layout_;
};

// The leftmost pixel is the highest bit: x = 10 reads byte 1, bit 5.
bool mask_bit(const unsigned char *row, std::int64_t x) {
    return (row[x >> 3] >> (7 - (x & 7))) & 1;
}

// Builds the result block and fills each pixel from `pixel(stored row, x)`.
template <class Pixel> MemHandle fill_result(Size size, Pixel &&pixel) {
    // The returned block is unlocked and belongs to the caller; 0 means it could not be made or
    // locked.
    MemHandle result = new_plain_dib(size.w, size.h, 32, kMemMoveable);
    auto *p = static_cast<unsigned char *>(mem_lock(result));
    if (!p) {
        mem_free(result);
        return 0;
    }
    auto *words = reinterpret_cast<std::uint32_t *>(p + 40);
    // Top screen row first, left to right: the gradient callback depends on this order. 32-bit
    // rows need no padding, so r × w finds the start of a row.
    for (std::int64_t r = size.h - 1; r >= 0; --r)
        for (std::int64_t x = 0; x < size.w; ++x)
            words[std::size_t(r) * size.w + x] = pixel(r, x);
    mem_unlock(result);
    return result;
}

} // namespace

} // namespace zarn_effects

using namespace zarn_effects;

std::int32_t MeroGradient(std::uint32_t dc, const EffectRect *rect, std::uint32_t first,
                          std::uint32_t second, std::int32_t angle) {
    Size size;
    if (!rect_size(rect, size)) return 0;
    const std::size_t stride = row_bytes(size.w, 24);
    MemHandle block = new_plain_dib(size.w, size.h, 24, kMemMoveable);
    auto *p = static_cast<unsigned char *>(mem_lock(block));
    if (!p) {
        mem_free(block);
        return 0;
    }
    Gradient g(size, first, second, angle);
    for (std::int64_t r = size.h - 1; r >= 0; --r) {
        unsigned char *row = p + 40 + std::size_t(r) * stride;
        g.start_row();
        for (std::int64_t x = 0; x < size.w; ++x) {
            const std::uint32_t rgb = g.next();
            row[3 * x] = std::uint8_t(rgb), row[3 * x + 1] = std::uint8_t(rgb >> 8);
            row[3 * x + 2] = std::uint8_t(rgb >> 16);
        }
        g.end_row();
    }
    const DibCopyRequest request{dc,
                                 rect->left,
                                 rect->top,
                                 std::int32_t(size.w),
                                 std::int32_t(size.h),
                                 0,
                                 0,
                                 std::int32_t(size.w),
                                 std::int32_t(size.h),
                                 p + 40,
                                 p,
                                 0,
                                 kSrcCopy};
    const bool drawn = platform_copy_dib(request);
    mem_free(block);
    return drawn ? 1 : 0;
}

std::uint32_t MeroGradientForText(std::uint32_t, const EffectRect *rect, std::uint32_t first,
                                  std::uint32_t second, std::int32_t angle, std::uint32_t mask) {
    Size size;
    if (!mask || !rect_size(rect, size)) return 0;
    // A mask larger than the rectangle is accepted and lines up at its bottom-left corner, since
    // stored rows count from the bottom.
    LockedDib m(mask, 1, &size);
    if (!m.ok()) return 0;
    Gradient g(size, first, second, angle);
    return fill_result(size, [&](std::int64_t r, std::int64_t x) -> std::uint32_t {
        if (x == 0) g.start_row();
        // Must run for masked pixels too, as it moves the gradient one step right.
        const std::uint32_t rgb = g.next();
        if (x == size.w - 1) g.end_row();
        return mask_bit(m.row(r), x) ? 0 : 0xFF000000 | rgb;
    });
}

std::uint32_t MeroTileForText(std::uint32_t, const EffectRect *rect, std::uint32_t mask,
                              std::uint32_t tile) {
    Size size;
    if (!mask || !tile || !rect_size(rect, size)) return 0;
    LockedDib m(mask, 1, &size);
    LockedDib t(tile, 32, nullptr);
    if (!m.ok() || !t.ok()) return 0;
    const int tw = t.layout().width, th = t.layout().height;
    return fill_result(size, [&](std::int64_t r, std::int64_t x) -> std::uint32_t {
        if (mask_bit(m.row(r), x)) return 0;
        // The tiling starts in the bottom-left corner, because r counts from the bottom. With a
        // tile 4 wide, x = 9 reads column 1. The tile's own alpha is kept.
        return reinterpret_cast<const std::uint32_t *>(t.row(r % th))[x % tw];
    });
}
