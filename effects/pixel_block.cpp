/*
 * Reads, checks and creates device-independent bitmap blocks, and converts single pixels at the
 * packed depths. describe_dib turns a raw block into a DibLayout, relying on dib_head_size to
 * refuse unsupported headers and on row_bytes for the stride. channels16 then takes such a layout
 * and yields the shifts and widths that unpack16 and pack16 need. New blocks come from
 * new_locked_block, whose caller must unlock them.
 */
#include "effects/pixel_block.h"

#include "platform/base/movable_memory.h"

#include <cstring>

namespace zarn_effects {

// Rows are padded to whole 32-bit words: 3 pixels of 24 bits are 72 bits, rounded up to 96, giving
// 12 bytes.
std::size_t row_bytes(std::int64_t width, int bits) {
    return static_cast<std::size_t>(((width * bits + 31) & ~std::int64_t(31)) / 8);
}

// Copying the header out means the block needs no particular alignment.
BitmapInfoHeader read_info(const unsigned char *block) {
    BitmapInfoHeader info;
    std::memcpy(&info, block, sizeof info);
    return info;
}

void write_size(unsigned char *block, std::int32_t width, std::int32_t height) {
    std::memcpy(block + offsetof(BitmapInfoHeader, biWidth), &width, 4);
    std::memcpy(block + offsetof(BitmapInfoHeader, biHeight), &height, 4);
}

static bool valid_depth(int bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// Returns the offset of the pixels, or 0 for a refused header. An 8-bit image with biClrUsed 0
// counts as 256 colours, giving 40 + 1024 = 1064 bytes; bit fields add 12 bytes for three masks.
std::size_t dib_head_size(const BitmapInfoHeader &info) {
    int bits = info.biBitCount;
    if (info.biSize != sizeof(BitmapInfoHeader) || !valid_depth(bits)) return 0;
    bool masks = info.biCompression == kBiBitfields;
    if (info.biCompression != kBiRgb && !(masks && (bits == 16 || bits == 32))) return 0;
    if (info.biClrUsed > 256) return 0;
    std::uint32_t colours = info.biClrUsed ? info.biClrUsed : (bits <= 8 ? 1u << bits : 0u);
    return sizeof(BitmapInfoHeader) + (masks ? 12 : 0) + 4 * std::size_t(colours);
}

// `out` is written only on success, so a caller's earlier layout survives a refusal.
bool describe_dib(const unsigned char *block, std::size_t block_size, DibLayout &out) {
    if (!block || block_size < sizeof(BitmapInfoHeader)) return false;
    BitmapInfoHeader info = read_info(block);
    std::size_t head = dib_head_size(info);
    if (head == 0 || info.biWidth <= 0 || info.biWidth > kMaxSide || info.biHeight == 0 ||
        info.biHeight < -kMaxSide || info.biHeight > kMaxSide)
        return false;
    DibLayout l;
    l.width = info.biWidth;
    l.top_down = info.biHeight < 0;
    l.height = l.top_down ? -info.biHeight : info.biHeight;
    l.bits = info.biBitCount;
    l.has_masks = info.biCompression == kBiBitfields;
    l.head_size = head;
    // Undoes the sum in dib_head_size to recover the number of colour table entries.
    l.colours = static_cast<std::uint32_t>((head - 40 - (l.has_masks ? 12 : 0)) / 4);
    l.stride = row_bytes(l.width, l.bits);
    l.pixel_bytes = l.stride * std::size_t(l.height);
    // Testing `head` first keeps the subtraction from wrapping, and subtracting avoids a sum of
    // sizes that could overflow.
    if (head > block_size || l.pixel_bytes > block_size - head) return false;
    out = l;
    return true;
}

// On success the block is returned still locked, with its address in `locked`; on failure the
// result is 0 and `locked` is null.
std::uint32_t new_locked_block(std::uint64_t bytes, std::uint32_t flags, unsigned char *&locked) {
    locked = nullptr;
    if (bytes > kMemMaxBlockSize) return 0;
    MemHandle h = mem_alloc(flags, bytes);
    locked = static_cast<unsigned char *>(mem_lock(h));
    if (!locked) {
        mem_free(h);
        return 0;
    }
    return h;
}

// The pixels follow the 40-byte header directly and start as zeros. Unlike new_locked_block, this
// returns the block unlocked.
std::uint32_t new_plain_dib(std::int64_t width, std::int64_t height, int bits,
                            std::uint32_t flags) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return 0;
    unsigned char *p;
    MemHandle h =
        new_locked_block(40 + std::uint64_t(row_bytes(width, bits)) * std::uint64_t(height),
                         flags | kMemZeroInit, p);
    if (!h) return 0;
    BitmapInfoHeader info{};
    info.biSize = 40;
    info.biWidth = std::int32_t(width);
    info.biHeight = std::int32_t(height);
    info.biPlanes = 1;
    info.biBitCount = std::uint16_t(bits);
    std::memcpy(p, &info, sizeof info);
    mem_unlock(h);
    return h;
}

static unsigned trailing_zeros(std::uint32_t mask) {
    if (mask == 0) return 0;
    unsigned n = 0;
    while (!(mask & 1) && n < 31) {
        mask >>= 1;
        ++n;
    }
    return n;
}

// Starts from the 5-5-5 masks and replaces them with the block's own if it has any. Widths are not
// measured: green gets 6 bits unless red starts at bit 10. Masks F800, 07E0 and 001F give shifts
// 11, 5 and 0, hence 5-6-5.
Channels16 channels16(const unsigned char *block, const DibLayout &layout) {
    std::uint32_t masks[3] = {0x7C00, 0x03E0, 0x001F};
    if (layout.has_masks) {
        std::memcpy(masks, block + 40, 12);
        for (auto &m : masks)
            m &= 0xFFFF;
    }
    Channels16 c;
    for (int i = 0; i < 3; ++i) {
        c.shift[i] = trailing_zeros(masks[i]);
        c.width[i] = 5;
    }
    if (c.shift[0] != 10) c.width[1] = 6;
    return c;
}

// The top bits are repeated at the bottom so that full scale stays full scale: 5-bit 31 becomes
// 248 | 7 = 255, and 16 becomes 132. pack_channel drops those low bits again, so 132 returns to
// 16.
std::uint8_t widen_channel(unsigned value, unsigned width) {
    if (width == 6) return std::uint8_t(((value << 2) | (value >> 4)) & 0xFF);
    return std::uint8_t(((value << 3) | (value >> 2)) & 0xFF);
}

unsigned pack_channel(std::uint8_t value, unsigned width, unsigned shift) {
    return unsigned(value >> (width == 6 ? 2 : 3)) << shift;
}

void unpack16(std::uint16_t word, const Channels16 &c, std::uint8_t rgb[3]) {
    for (int i = 0; i < 3; ++i)
        rgb[i] = widen_channel((word >> c.shift[i]) & ((1u << c.width[i]) - 1), c.width[i]);
}

std::uint16_t pack16(const std::uint8_t rgb[3], const Channels16 &c) {
    unsigned w = 0;
    for (int i = 0; i < 3; ++i)
        w += pack_channel(rgb[i], c.width[i], c.shift[i]);
    return std::uint16_t(w);
}

// The leftmost pixel sits in the highest bits. At 1 bit, x = 10 reads byte 1 shifted right by 5;
// at 4 bits, even x takes the high half.
unsigned get_index(const unsigned char *row, int x, int bits) {
    switch (bits) {
    case 1:
        return (row[x >> 3] >> (7 - (x & 7))) & 1;
    case 4:
        return (x & 1) ? row[x >> 1] & 0x0F : row[x >> 1] >> 4;
    default:
        return row[x];
    }
}

// Changes just the bits of pixel x, leaving its neighbours in the same byte alone, and cuts
// `value` to the depth.
void set_index(unsigned char *row, int x, int bits, unsigned value) {
    switch (bits) {
    case 1: {
        unsigned char bit = std::uint8_t(0x80 >> (x & 7));
        row[x >> 3] = std::uint8_t(value & 1 ? row[x >> 3] | bit : row[x >> 3] & ~bit);
        break;
    }
    case 4:
        if (x & 1)
            row[x >> 1] = std::uint8_t((row[x >> 1] & 0xF0) | (value & 0x0F));
        else
            row[x >> 1] = std::uint8_t((row[x >> 1] & 0x0F) | ((value & 0x0F) << 4));
        break;
    default:
        row[x] = std::uint8_t(value);
    }
}

} // namespace zarn_effects
