// Key colours, alpha, masks and the questions about transparent and opaque pixels. A pixel is
// transparent when the handle has a key and the pixel's colour is the key, or when the handle
// keeps its transparency in alpha and the pixel's alpha is 0.
#include "imaging/library/image_store.h"
#include "imaging/library/pixels.h"

#include "imaging/colour_set.h"

#include <algorithm>
#include <cstddef>
#include <vector>

using namespace zarn_img;

namespace {

// The bit of keyColor that says transparency comes from the pixels' alpha rather than from a
// colour; the low 24 bits hold the colour.
constexpr std::uint32_t kAlpha = zarn_effects::kAlphaTransparency;

// A transparencyMode of -1 means no transparency at all, whatever keyColor holds. Alpha also needs
// 32-bit pixels, since no other depth here has an alpha byte to test.
bool alpha_kept(const LockedPixels &p) {
    return p.record().transparencyMode != -1 && (p.record().keyColor & kAlpha) &&
           p.layout().bits == 32;
}

// Whether pixel (x, y from the top) is transparent.
struct Transparency {
    // The handle is read once here, so the test for each pixel touches only these copies. alpha
    // and keyed cannot both be true, as they need opposite states of the kAlpha bit. Build a new
    // one after changing the key.
    explicit Transparency(const LockedPixels &p)
        : alpha(alpha_kept(p)),
          keyed(p.record().transparencyMode != -1 && !(p.record().keyColor & kAlpha)),
          key(zarn_effects::key_word(p.record().keyColor & 0xFFFFFF)) {}
    bool operator()(const DibRef &d, const unsigned char *row, int x) const {
        if (!alpha && !keyed) return false;
        // The pixel is read through the colour table or at its own depth, so a keyed palette image
        // is matched by colour and not by index. With key 0xFF00FF, a pixel 0x80FF00FF matches
        // because its top byte is masked off.
        const std::uint32_t c = pixel_argb(d, row, x);
        return alpha ? (c >> 24) == 0 : (c & 0xFFFFFF) == key;
    }
    bool alpha, keyed;
    std::uint32_t key;
};

// Index of `rgb` in the colour table, or -1.
std::int32_t palette_index(const DibRef &d, std::uint32_t rgb) {
    // With duplicate colours the lowest index wins. A depth without a colour table is expected to
    // be handled by the caller.
    for (std::uint32_t i = 0; i < d.layout.colours; ++i)
        if (d.colour(i) == rgb) return std::int32_t(i);
    return -1;
}

// The set bits of a word, by halves: the processor's own count is not in the base instruction
// set, and the library call it falls back to is several times slower.
std::int32_t bits_set(std::uint64_t x) {
    // Each pair of bits becomes its own count, then each group of four, then each byte. For x =
    // 0xFF the steps give 0xAA, 0x44 and 0x08, that is 8 in the lowest byte.
    x -= x >> 1 & 0x5555555555555555u;
    x = (x & 0x3333333333333333u) + (x >> 2 & 0x3333333333333333u);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    // The byte counts are folded into the lowest byte. The total is at most 64, so it cannot carry
    // out of that byte; the higher bytes keep partial sums.
    x += x >> 8;
    x += x >> 16;
    x += x >> 32;
    // Seven bits are enough for 0 to 64, and the mask drops the partial sums left above them.
    return std::int32_t(x & 0x7F);
}

#if defined(__x86_64__)
// The attribute allows the popcnt instruction in this function alone, so the rest of the build
// keeps the base instruction set. Call it only after the processor has been asked, or it may stop
// on an illegal instruction.
__attribute__((target("popcnt"))) std::int32_t words_bits_set_by_popcnt(const std::uint64_t *words,
                                                                        std::size_t n) {
    std::int64_t count = 0;
    for (std::size_t i = 0; i < n; ++i)
        count += __builtin_popcountll(words[i]);
    return std::int32_t(count);
}
#endif

// The set bits of n words: by the processor's own count where it has one.
std::int32_t words_bits_set(const std::uint64_t *words, std::size_t n) {
#if defined(__x86_64__)
    // The processor is asked once, on the first call, and the answer is kept.
    static const bool has_popcnt = __builtin_cpu_supports("popcnt");
    if (has_popcnt) return words_bits_set_by_popcnt(words, n);
#endif
    std::int32_t count = 0;
    for (std::size_t i = 0; i < n; ++i)
        count += bits_set(words[i]);
    return count;
}

// For 24 and 32-bit rows only: step is 3 or 4 bytes. Bytes go in blue, green, red order, so
// 0x112233 is stored as 33 22 11. The fourth byte of a 32-bit pixel is left alone, which keeps its
// alpha.
void set_pixel_rgb(const DibRef &d, unsigned char *row, int x, std::uint32_t rgb) {
    const int step = d.layout.bits / 8;
    row[x * step] = std::uint8_t(rgb);
    row[x * step + 1] = std::uint8_t(rgb >> 8);
    row[x * step + 2] = std::uint8_t(rgb >> 16);
}

} // namespace

extern "C" {

std::int32_t ImgTransparency(std::uint32_t image, std::uint32_t *info) {
    ImageHandle *r = zarn_effects::LockImageHandle(image);
    if (!r) return 0;
    const bool any = r->transparencyMode != -1;
    // The whole word is given, kAlpha bit included, so a caller can tell alpha from a key colour.
    // Without transparency it is 0, which could also be a black key; the return value tells them
    // apart.
    if (info) *info = any ? r->keyColor : 0;
    mem_unlock(image);
    return any;
}

std::int32_t ImgSetKeyColor(std::uint32_t image, std::uint32_t colour) {
    LockedPixels p(image);
    if (!p.valid()) return 0;
    // On palette images the mode holds the key's index in the colour table. A colour missing from
    // the table gives 0, not -1, because -1 would switch transparency off. Deeper images store 0.
    const std::int32_t index =
        p.layout().bits <= 8 ? palette_index(p.dib(), zarn_effects::key_word(colour & 0xFFFFFF))
                             : 0;
    p.record().transparencyMode = index < 0 ? 0 : index;
    p.record().keyColor = colour;
    return 1;
}

std::int32_t ImgClearKey(std::uint32_t image) {
    ImageHandle *r = zarn_effects::LockImageHandle(image);
    if (!r) return 0;
    // The mode is what switches transparency off; the colour is cleared with it so that no old
    // kAlpha bit stays behind.
    r->transparencyMode = -1;
    r->keyColor = 0;
    mem_unlock(image);
    return 1;
}

std::int32_t ImgReplaceColor(std::uint32_t image, std::uint32_t old_colour,
                             std::uint32_t new_colour) {
    LockedPixels p(image);
    if (!p.valid()) return 0;
    const DibRef d = p.dib();
    // Both colours are brought into the channel order that pixel_argb and the colour table use,
    // while the key further down is compared in the caller's own order.
    const std::uint32_t from = zarn_effects::key_word(old_colour & 0xFFFFFF);
    const std::uint32_t to = zarn_effects::key_word(new_colour & 0xFFFFFF);
    zarn_effects::release_display_bitmap(p.record());
    if (d.layout.bits <= 8) {
        // The colour table follows the 40-byte header, and the three 4-byte colour masks when
        // there are some. Recolouring entries changes all pixels that use them without touching a
        // row; duplicate entries are all changed.
        unsigned char *table = d.block + 40 + (d.layout.has_masks ? 12 : 0);
        for (std::uint32_t i = 0; i < d.layout.colours; ++i) {
            if (d.colour(i) != from) continue;
            table[4 * i] = std::uint8_t(to);
            table[4 * i + 1] = std::uint8_t(to >> 8);
            table[4 * i + 2] = std::uint8_t(to >> 16);
        }
        zarn_effects::sync_header(p.record(), d.block, d.layout.head_size);
    } else if (d.layout.bits == 24 || d.layout.bits == 32) {
        for (int y = 0; y < d.layout.height; ++y) {
            unsigned char *row = d.row(y);
            for (int x = 0; x < d.layout.width; ++x)
                if ((pixel_argb(d, row, x) & 0xFFFFFF) == from) set_pixel_rgb(d, row, x, to);
        }
    } else {
        return 0;
    }
    // A key colour follows the replacement, otherwise the pixels just recoloured would stop being
    // transparent. In alpha mode the key stays, since the colour plays no part there.
    if (p.record().transparencyMode != -1 &&
        (p.record().keyColor & 0xFFFFFF) == (old_colour & 0xFFFFFF) &&
        !(p.record().keyColor & kAlpha))
        p.record().keyColor = new_colour & 0xFFFFFF;
    return 1;
}

std::uint32_t ImgKeyMask(std::int32_t, std::uint32_t image, std::int32_t) {
    LockedPixels p(image);
    if (!p.valid()) return 0;
    // Index 0 is white for transparent and index 1 is black for opaque.
    static const std::uint32_t white_black[2] = {0xFFFFFF, 0x000000};
    const DibRef d = p.dib();
    const MemHandle mask = new_palette_dib(d.layout.width, d.layout.height, 1, white_black, 2);
    LockedDib m(mask);
    if (!m.valid()) {
        mem_free(mask);
        return 0;
    }
    const Transparency transparent(p);
    for (int y = 0; y < d.layout.height; ++y) {
        const unsigned char *row = d.row(y);
        unsigned char *out = m.dib().row(y);
        // Only opaque pixels are written. Transparent ones rely on the new DIB starting out as
        // index 0.
        for (int x = 0; x < d.layout.width; ++x)
            if (!transparent(d, row, x)) zarn_effects::set_index(out, x, 1, 1);
    }
    return mask;
}

std::int32_t ImgOpaqueBounds(std::uint32_t image, ImgRect *bounds) {
    LockedPixels p(image);
    if (!p.valid() || !bounds) return 0;
    const DibRef d = p.dib();
    const Transparency transparent(p);
    // The box starts inside out, so the first opaque pixel sets all four sides. Sides are
    // inclusive: opaque pixels at (1, 0) and (2, 2) give left 1, top 0, right 2, bottom 2.
    ImgRect b{d.layout.width, d.layout.height, -1, -1};
    for (int y = 0; y < d.layout.height; ++y) {
        const unsigned char *row = d.row(y);
        for (int x = 0; x < d.layout.width; ++x) {
            if (transparent(d, row, x)) continue;
            b.left = std::min(b.left, x), b.right = std::max(b.right, x);
            b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
        }
    }
    // No opaque pixel was met, and the caller's rectangle is left as it was.
    if (b.right < 0) return 0;
    *bounds = b;
    return 1;
}

std::int32_t ImgColorsUsed(std::uint32_t image) {
    LockedPixels p(image);
    if (!p.valid()) return 0;
    const DibRef d = p.dib();
    ColourSet seen;
    const auto add = [&seen](std::uint32_t rgb) { seen.add(rgb); };
    const std::size_t width = std::size_t(d.layout.width);
    if (d.layout.bits == 24) {
        // Photos' own depth, read in place.
        for (int y = 0; y < d.layout.height; ++y)
            for_each_bgr_pixel(d.row(y), width, add);
    } else {
        const PixelRows pixels(d);
        std::vector<std::uint32_t> line(width);
        for (int y = 0; y < d.layout.height; ++y) {
            pixels.read(d.row(y), 0, d.layout.width, line.data());
            for (const std::uint32_t argb : line)
                add(argb);
        }
    }
    // The set is a bitmap, so the number of different colours is its number of set bits, and a
    // repeated colour costs nothing.
    return words_bits_set(seen.words(), seen.word_count());
}

std::int32_t ImgPixel(std::uint32_t image, std::uint32_t *colour, std::int32_t x, std::int32_t y) {
    LockedPixels p(image);
    if (!p.valid() || x < 0 || y < 0 || x >= p.layout().width || y >= p.layout().height) return 0;
    if (colour) *colour = colorref_of(pixel_argb(p.dib(), p.row(y), x));
    return 1;
}

std::int32_t ImgHitTest(std::uint32_t image, std::int32_t x, std::int32_t y) {
    LockedPixels p(image);
    if (!p.valid() || x < 0 || y < 0 || x >= p.layout().width || y >= p.layout().height) return 0;
    // 1 means an opaque pixel. A transparent pixel, a point outside and an invalid image all
    // answer 0.
    return !Transparency(p)(p.dib(), p.row(y), x);
}

std::int32_t ImgApplyMask(std::uint32_t image, std::uint32_t mask, const ImgRect *area) {
    LockedPixels p(image), m(mask);
    if (!p.valid() || !m.valid()) return 0;
    const DibRef d = p.dib(), md = m.dib();
    const bool alpha = alpha_kept(p);
    const bool keyed = p.record().transparencyMode != -1 && !alpha;
    if (!alpha && !keyed) return 0;
    if (d.layout.bits != 24 && d.layout.bits != 32) return 0;
    // The area has inclusive sides, hence the - 1 here and the + 1 in its width and height.
    // Without one the mask covers the whole picture.
    const ImgRect a = area ? *area : ImgRect{0, 0, d.layout.width - 1, d.layout.height - 1};
    const int aw = a.right - a.left + 1, ah = a.bottom - a.top + 1;
    if (aw <= 0 || ah <= 0) return 0;
    const std::uint32_t key = zarn_effects::key_word(p.record().keyColor & 0xFFFFFF);
    zarn_effects::release_display_bitmap(p.record());
    // A white mask pixel makes the picture transparent there, as in the key masks.
    for (int y = std::max(a.top, 0); y <= a.bottom && y < d.layout.height; ++y) {
        const unsigned char *mrow = md.row(int(std::int64_t(y - a.top) * md.layout.height / ah));
        unsigned char *row = d.row(y);
        for (int x = std::max(a.left, 0); x <= a.right && x < d.layout.width; ++x) {
            const std::uint32_t c =
                pixel_argb(md, mrow, int(std::int64_t(x - a.left) * md.layout.width / aw));
            const int luma = int((c >> 16 & 0xFF) + (c >> 8 & 0xFF) + (c & 0xFF));
            // White means a channel average of at least 128: (200, 120, 70) adds up to 390, which
            // passes 384.
            if (luma < 3 * 128) continue;
            if (alpha)
                row[4 * x + 3] = 0;
            else
                set_pixel_rgb(d, row, x, key);
        }
    }
    return 1;
}

} // extern "C"
