/*
 * Reads DIB pixels of the supported depths as 0xAARRGGBB words and builds new DIBs from them.
 * LockedDib admits only blocks that describe_dib accepts and that are stored bottom-up, and the
 * DibRef it yields feeds the readers. pixel_argb serves single pixels, while PixelRows prepares
 * the palette or channel masks once and then reads whole runs, as expand_dib does for each row.
 * new_palette_dib makes an empty indexed picture for a caller to fill.
 */
#include "imaging/library/pixels.h"

#include <cstring>
#include <vector>

namespace zarn_img {

namespace {

constexpr std::int64_t kMaxSide = 16384;
constexpr std::int64_t kMaxPixels = std::int64_t(64) << 20;

// The fourth byte is passed on as alpha even if the picture does not use it; picture_of overrides
// it where it has no meaning.
std::uint32_t argb_of_32(const unsigned char *p) {
    return (std::uint32_t(p[3]) << 24) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[1]) << 8) |
           p[0];
}

std::uint32_t argb_of_24(const unsigned char *p) {
    return 0xFF000000u | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[1]) << 8) | p[0];
}

std::uint32_t argb_of_16(std::uint16_t word, const zarn_effects::Channels16 &c) {
    std::uint8_t rgb[3];
    zarn_effects::unpack16(word, c, rgb);
    return 0xFF000000u | (std::uint32_t(rgb[0]) << 16) | (std::uint32_t(rgb[1]) << 8) | rgb[2];
}

std::uint16_t word_at(const unsigned char *row, int x) {
    std::uint16_t word;
    // Copied bytewise because a row pointer gives no promise of alignment for a 16-bit read.
    std::memcpy(&word, row + 2 * std::size_t(x), 2);
    return word;
}

} // namespace

std::uint32_t DibRef::colour(std::uint32_t i) const {
    // An index beyond the palette reads as black instead of running into the pixel data.
    if (i >= layout.colours) return 0;
    // Colours follow the 40-byte header, after 12 bytes of channel masks when present: with masks,
    // entry 2 starts at 40 + 12 + 8 = 60.
    const unsigned char *c = block + 40 + (layout.has_masks ? 12 : 0) + 4 * i;
    return (std::uint32_t(c[2]) << 16) | (std::uint32_t(c[1]) << 8) | c[0];
}

LockedDib::LockedDib(MemHandle h) : handle_(h) {
    auto *block = static_cast<unsigned char *>(mem_lock(h));
    if (!block) return;
    if (zarn_effects::describe_dib(block, mem_size(h), dib_.layout) && !dib_.layout.top_down) {
        dib_.block = block;
        return;
    }
    // A refused block is unlocked at once and dib_.block stays null, so the destructor does not
    // unlock it a second time.
    mem_unlock(h);
}

LockedDib::~LockedDib() {
    if (dib_.block) mem_unlock(handle_);
}

std::uint32_t pixel_argb(const DibRef &dib, const unsigned char *row, int x) {
    switch (dib.layout.bits) {
    case 32:
        return argb_of_32(row + 4 * std::size_t(x));
    case 24:
        return argb_of_24(row + 3 * std::size_t(x));
    case 16:
        // The channel layout is worked out anew on each call; PixelRows avoids that for longer
        // runs.
        return argb_of_16(word_at(row, x), zarn_effects::channels16(dib.block, dib.layout));
    default:
        return 0xFF000000u | dib.colour(zarn_effects::get_index(row, x, dib.layout.bits));
    }
}

PixelRows::PixelRows(const DibRef &dib) : bits_(dib.layout.bits) {
    if (bits_ == 16) channels_ = zarn_effects::channels16(dib.block, dib.layout);
    // All 256 entries are filled, those past the palette with opaque black, so read() can index
    // the table with any byte unchecked.
    if (bits_ <= 8)
        for (std::uint32_t i = 0; i < 256; ++i)
            table_[i] = 0xFF000000u | dib.colour(i);
}

// Writes count words to out, starting at column first; the caller keeps both within the row and
// the buffer.
void PixelRows::read(const unsigned char *row, int first, int count, std::uint32_t *out) const {
    const int end = first + count;
    switch (bits_) {
    case 32:
        for (int x = first; x < end; ++x)
            *out++ = argb_of_32(row + 4 * std::size_t(x));
        return;
    case 24:
        for (int x = first; x < end; ++x)
            *out++ = argb_of_24(row + 3 * std::size_t(x));
        return;
    case 16:
        for (int x = first; x < end; ++x)
            *out++ = argb_of_16(word_at(row, x), channels_);
        return;
    case 8:
        for (int x = first; x < end; ++x)
            *out++ = table_[row[x]];
        return;
    default:
        for (int x = first; x < end; ++x)
            *out++ = table_[zarn_effects::get_index(row, x, bits_)];
        return;
    }
}

MemHandle expand_dib(const DibRef &dib, int bits) {
    const DibLayout &l = dib.layout;
    MemHandle out = zarn_effects::new_plain_dib(l.width, l.height, bits, kMemMoveable);
    auto *p = static_cast<unsigned char *>(mem_lock(out));
    if (!p) {
        mem_free(out);
        return 0;
    }
    const std::size_t stride = zarn_effects::row_bytes(l.width, bits);
    const int step = bits / 8;
    const PixelRows pixels(dib);
    std::vector<std::uint32_t> line(std::size_t(l.width));
    for (int y = 0; y < l.height; ++y) {
        // Source and result are both stored bottom-up, so rows are copied in stored order without
        // flipping.
        const unsigned char *from = dib.block + l.head_size + std::size_t(y) * l.stride;
        unsigned char *to = p + 40 + std::size_t(y) * stride;
        // Rows of equal depth are copied as they are. 16-bit rows are excepted because the source
        // may use other channel masks than the 5-5-5 layout written below.
        if (l.bits == bits && bits != 16) {
            std::memcpy(to, from, stride);
            continue;
        }
        pixels.read(from, 0, l.width, line.data());
        for (int x = 0; x < l.width; ++x) {
            const std::uint32_t c = line[std::size_t(x)];
            if (bits == 16) {
                // Keeps the top five bits of each channel: 0xFF8040 gives 31, 16 and 8, packed as
                // 0x7E08. The masks also drop the alpha bits.
                const std::uint16_t word = std::uint16_t(
                    ((c >> 19) & 0x1F) << 10 | ((c >> 11) & 0x1F) << 5 | ((c >> 3) & 0x1F));
                std::memcpy(to + 2 * x, &word, 2);
                continue;
            }
            to[x * step] = std::uint8_t(c);
            to[x * step + 1] = std::uint8_t(c >> 8);
            to[x * step + 2] = std::uint8_t(c >> 16);
            if (step == 4) to[x * step + 3] = std::uint8_t(c >> 24);
        }
    }
    mem_unlock(out);
    return out;
}

MemHandle new_palette_dib(int width, int height, int bits, const std::uint32_t *colours,
                          std::uint32_t count) {
    const std::uint32_t entries = 1u << bits;
    // Computed in 64 bits so that a large picture is caught by the limit and does not wrap. An
    // 8-bit picture has 40 + 1024 bytes before its rows.
    const std::uint64_t size = 40 + 4 * std::uint64_t(entries) +
                               zarn_effects::row_bytes(width, bits) * std::uint64_t(height);
    if (width <= 0 || height <= 0 || size > kMemMaxBlockSize) return 0;
    unsigned char *p;
    MemHandle h = zarn_effects::new_locked_block(size, kMemMoveable | kMemZeroInit, p);
    if (!h) return 0;
    zarn_effects::BitmapInfoHeader info{};
    info.biSize = 40;
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = std::uint16_t(bits);
    info.biClrUsed = entries;
    std::memcpy(p, &info, sizeof info);
    // Surplus colours are ignored and missing ones stay black, as the block starts zeroed. For the
    // same reason each pixel starts as index 0.
    for (std::uint32_t i = 0; i < count && i < entries; ++i) {
        p[40 + 4 * i] = std::uint8_t(colours[i]);
        p[41 + 4 * i] = std::uint8_t(colours[i] >> 8);
        p[42 + 4 * i] = std::uint8_t(colours[i] >> 16);
    }
    mem_unlock(h);
    return h;
}

bool acceptable_size(std::int64_t width, std::int64_t height) {
    // The sides are tested before the product: 8192 by 8192 is exactly the pixel limit and passes,
    // while 16384 by 16384 passes the side test but has four times too many pixels.
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
           width * height <= kMaxPixels;
}

} // namespace zarn_img
