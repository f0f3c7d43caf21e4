// Reading and writing the pixels of packed bitmaps of any depth the library takes, and the
// conversions between depths that keep colours exact (the palette reductions are in
// quantize.h).
#pragma once

#include "effects/pixel_block.h"
#include "platform/base/movable_memory.h"

#include <cstddef>
#include <cstdint>

namespace zarn_img {

using zarn_effects::DibLayout;

// A checked bottom-up bitmap in memory.
struct DibRef {
    unsigned char *block = nullptr;
    DibLayout layout;
    // Row y counted from the top.
    unsigned char *row(int y) const {
        return block + layout.head_size + std::size_t(layout.height - 1 - y) * layout.stride;
    }
    std::uint32_t colour(std::uint32_t i) const; // 0x00RRGGBB of table entry i
};

// A bare packed bitmap locked and checked; a top-down one is refused.
class LockedDib {
public:
    explicit LockedDib(MemHandle h);
    ~LockedDib();
    LockedDib(const LockedDib &) = delete;
    LockedDib &operator=(const LockedDib &) = delete;
    bool valid() const { return dib_.block != nullptr; }
    const DibRef &dib() const { return dib_; }

private:
    MemHandle handle_;
    DibRef dib_;
};

// Pixel x of a row as 0xAARRGGBB; alpha is 255 below 32 bits.
std::uint32_t pixel_argb(const DibRef &dib, const unsigned char *row, int x);

// The same conversion a run of pixels at a time, with the depth's work done once, for the
// passes over a whole picture.
class PixelRows {
public:
    explicit PixelRows(const DibRef &dib);
    // Pixels [first, first + count) of a row into out, as pixel_argb gives them.
    void read(const unsigned char *row, int first, int count, std::uint32_t *out) const;

private:
    int bits_;
    zarn_effects::Channels16 channels_{};
    std::uint32_t table_[256] = {};
};
// Pixel as a COLORREF (red in the low byte), alpha dropped.
constexpr std::uint32_t colorref_of(std::uint32_t argb) {
    return ((argb >> 16) & 0xFF) | (argb & 0xFF00) | ((argb & 0xFF) << 16);
}
// A new bitmap of the same pixels at 16, 24 or 32 bits; at 32 bits the alpha of a 32-bit
// source is kept, any other source is opaque (255). 0 on failure.
MemHandle expand_dib(const DibRef &dib, int bits);
// A new empty bitmap with a colour table of `colours` entries (0x00RRGGBB); 0 on failure.
MemHandle new_palette_dib(int width, int height, int bits, const std::uint32_t *colours,
                          std::uint32_t count);
// Refuses pictures larger than the library makes: 16384 a side or 64 megapixels.
bool acceptable_size(std::int64_t width, std::int64_t height);

} // namespace zarn_img
