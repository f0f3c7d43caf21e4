// Mirror and invert at every depth. Mirroring swaps whole rows and single pixels; inverting
// complements the colour table of palette images and the pixels of the others.
#include "effects/locked_image.h"
#include "effects/scratch_block.h"
#include "effects/zarn_effects.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace zarn_effects {

namespace {

void swap_pixels(unsigned char *row, int a, int b, int bits) {
    if (bits < 8) {
        // Both values are read before either is written, since the first write replaces one of
        // them.
        unsigned va = get_index(row, a, bits), vb = get_index(row, b, bits);
        set_index(row, a, bits, vb);
        set_index(row, b, bits, va);
        return;
    }
    // At 24 bits n is 3, so swapping pixels 0 and 4 exchanges bytes 0 to 2 with bytes 12 to 14.
    std::size_t n = std::size_t(bits / 8);
    for (std::size_t i = 0; i < n; ++i)
        std::swap(row[a * n + i], row[b * n + i]);
}

bool flip_rows(const LockedImage &img) {
    const DibLayout &l = img.layout();
    ScratchBlock temp(l.stride);
    // The scratch row is obtained before any row moves, so a failure leaves the pixels as they
    // were.
    if (!temp.ok()) return false;
    for (int r = 0; r < l.height / 2; ++r) {
        unsigned char *a = img.row(r), *b = img.row(l.height - 1 - r);
        std::memcpy(temp.as<unsigned char>(), a, l.stride);
        std::memcpy(a, b, l.stride);
        std::memcpy(b, temp.as<unsigned char>(), l.stride);
    }
    return true;
}

void flip_columns(const LockedImage &img) {
    const DibLayout &l = img.layout();
    for (int y = 0; y < l.height; ++y) {
        unsigned char *row = img.row(y);
        if (l.bits == 32) { // whole words, which the compiler can reverse in vectors
            auto *words = reinterpret_cast<std::uint32_t *>(row);
            std::reverse(words, words + l.width);
            continue;
        }
        // Positions count from the width, not the stride, so row padding stays at the end: 5
        // pixels at 24 bits use 15 bytes, and the sixteenth never moves.
        for (int x = 0; x < l.width / 2; ++x)
            swap_pixels(row, x, l.width - 1 - x, l.bits);
    }
}

// Complements n bytes eight at a time, the tail byte by byte.
void invert_bytes(unsigned char *p, std::size_t n) {
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t word;
        // Copying through memcpy avoids any alignment demand on p. For n = 20 this loop covers 16
        // bytes and the tail loop the last 4.
        std::memcpy(&word, p + i, 8);
        word = ~word;
        std::memcpy(p + i, &word, 8);
    }
    for (; i < n; ++i)
        p[i] = std::uint8_t(~p[i]);
}

// Pixel indices stay untouched; only the colours they refer to change. An entry equal to the key
// is spared, so the pixels using it still show the key colour.
void invert_table(const LockedImage &img, const KeyRule &key) {
    std::uint32_t *table = img.colour_table();
    for (std::uint32_t i = 0; i < img.layout().colours; ++i)
        if (!(key.has_key() && table[i] == key.word)) table[i] = ~table[i];
    // The record's header copy includes the colour table, so it has to follow the change.
    img.sync_header();
}

void invert_keyed(const LockedImage &img, const KeyRule &key) {
    const DibLayout &l = img.layout();
    Channels16 c = channels16(img.block(), l);
    const std::uint8_t kr = key.colorref & 0xFF, kg = (key.colorref >> 8) & 0xFF,
                       kb = (key.colorref >> 16) & 0xFF;
    const std::uint8_t key_rgb[3] = {kr, kg, kb};
    // The key is packed once into the image's own 16-bit format, so stored words can be compared
    // without unpacking each pixel.
    const std::uint16_t key16 = pack16(key_rgb, c);
    for (int y = 0; y < l.height; ++y) {
        unsigned char *row = img.row(y);
        for (int x = 0; x < l.width; ++x) {
            if (l.bits == 24) {
                unsigned char *p = row + 3 * x;
                if (!key.is_key_bgr(p))
                    for (int i = 0; i < 3; ++i)
                        p[i] = std::uint8_t(~p[i]);
            } else if (l.bits == 16) {
                auto *p = reinterpret_cast<std::uint16_t *>(row) + x;
                if (*p != key16) *p = std::uint16_t(~*p);
            } else if (l.bits == 32) {
                auto *p = reinterpret_cast<std::uint32_t *>(row) + x;
                // Alpha mode keeps the top byte, which holds the transparency: 0x80102030 becomes
                // 0x80EFDFCF. In Colour mode the top byte is cleared instead, so 0xFF102030
                // becomes 0x00EFDFCF, while a key pixel keeps all its bits.
                if (key.mode == KeyRule::Alpha)
                    *p ^= 0x00FFFFFF;
                else if (!key.is_key32(*p))
                    *p = ~*p & 0x00FFFFFF;
            }
        }
    }
}

} // namespace

} // namespace zarn_effects

using namespace zarn_effects;

std::int32_t ImgMirror(std::uint32_t image, std::int32_t flip_rows_flag,
                       std::int32_t flip_columns_flag) {
    LockedImage img(image);
    // The flag refuses only a record without a pixel block. The test precedes the next line, which
    // would otherwise answer 1 for such a record.
    if (!img.valid() || ((img.record().flags & kFlagsNoTone) && !img.record().pixels)) return 0;
    if (!flip_rows_flag && !flip_columns_flag) return 1;
    if (!img.lock_pixels()) return 0;
    release_display_bitmap(img.record());
    // Flipping rows is the step that can fail, so it runs before the columns are touched and a
    // refusal leaves no half-mirrored image.
    if (flip_rows_flag && !flip_rows(img)) return 0;
    if (flip_columns_flag) flip_columns(img);
    return 1;
}

std::int32_t ImgInvert(std::uint32_t image) {
    LockedImage img(image);
    if (!img.valid() || !img.lock_pixels()) return 0;
    release_display_bitmap(img.record());
    const DibLayout &l = img.layout();
    KeyRule key = img.key();
    if (l.bits == 4 || l.bits == 8) {
        invert_table(img, key);
    } else if (key.mode == KeyRule::None) {
        // Rows lie back to back, so one run from row 0 covers them all. Padding is complemented
        // too, as is the top byte of 32-bit pixels.
        invert_bytes(img.row(0), l.pixel_bytes);
    } else {
        invert_keyed(img, key);
    }
    return 1;
}
