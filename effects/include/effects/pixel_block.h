// PixelBlock: a packed device-independent bitmap in one movable block: a 40-byte header,
// three colour masks for BI_BITFIELDS at 16 and 32 bits, the colour table, then rows padded to
// 4 bytes, stored bottom row first. DibLayout is the result of checking a block against its
// own size: no effect touches a pixel before that check has passed.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zarn_effects {

struct BitmapInfoHeader {
    std::uint32_t biSize;
    std::int32_t biWidth;
    std::int32_t biHeight;
    std::uint16_t biPlanes;
    std::uint16_t biBitCount;
    std::uint32_t biCompression;
    std::uint32_t biSizeImage;
    std::int32_t biXPelsPerMeter;
    std::int32_t biYPelsPerMeter;
    std::uint32_t biClrUsed;
    std::uint32_t biClrImportant;
};
static_assert(sizeof(BitmapInfoHeader) == 40);

constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiBitfields = 3;
// Side limit that keeps every row offset and 16.16 position far inside 64-bit arithmetic.
constexpr std::int32_t kMaxSide = 1 << 20;

struct DibLayout {
    int width = 0;
    int height = 0; // always positive
    bool top_down = false;
    int bits = 0;
    bool has_masks = false;
    std::uint32_t colours = 0; // entries in the colour table
    std::size_t head_size = 0;
    std::size_t stride = 0;
    std::size_t pixel_bytes = 0; // stride × height
};

std::size_t row_bytes(std::int64_t width, int bits);
// Checks the header and that head and rows fit within `block_size`; false when they do not.
bool describe_dib(const unsigned char *block, std::size_t block_size, DibLayout &out);
// Head size from the header alone, or 0 when the header is not one this library takes.
std::size_t dib_head_size(const BitmapInfoHeader &info);

BitmapInfoHeader read_info(const unsigned char *block);
void write_size(unsigned char *block, std::int32_t width, std::int32_t height);
// A new block of `bytes`, locked at `locked`; 0 (and nothing allocated) when too large or out
// of memory.
std::uint32_t new_locked_block(std::uint64_t bytes, std::uint32_t flags, unsigned char *&locked);
// A new zero-filled block holding a bare bitmap header (size 40, one plane, no compression)
// and width × height pixels of `bits`, unlocked; or 0.
std::uint32_t new_plain_dib(std::int64_t width, std::int64_t height, int bits, std::uint32_t flags);

// 16-bit pixel channels: shifts and widths of red, green, blue.
struct Channels16 {
    unsigned shift[3];
    unsigned width[3];
};
Channels16 channels16(const unsigned char *block, const DibLayout &layout);
std::uint8_t widen_channel(unsigned value, unsigned width);
unsigned pack_channel(std::uint8_t value, unsigned width, unsigned shift);
void unpack16(std::uint16_t word, const Channels16 &c, std::uint8_t rgb[3]);
std::uint16_t pack16(const std::uint8_t rgb[3], const Channels16 &c);

// Palette pixels of 1, 4 and 8 bits, leftmost pixel in the top bits of a byte.
unsigned get_index(const unsigned char *row, int x, int bits);
void set_index(unsigned char *row, int x, int bits, unsigned value);

} // namespace zarn_effects
