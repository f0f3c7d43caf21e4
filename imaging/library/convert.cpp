// Depth conversions and colour reduction of handles and bare bitmaps, the palette of a
// handle, and bitmaps read out of drawing contexts.
#include "imaging/library/image_store.h"
#include "imaging/library/quantize.h"

#include "platform/gui/draw_context.h"
#include "platform/gui/packed_dib.h"

#include <algorithm>
#include <cstring>
#include <vector>

using namespace zarn_img;

namespace {

// Flag of ImgConvertDepth: a 32-bit result made from a shallower picture gets its key colour
// turned into alpha 0.
constexpr std::int32_t kAlphaResult = 0x80;

// Laid out like the Windows LOGPALETTE, with room for the 256 colours an 8-bit picture can have at
// most.
struct LogicalPalette {
    std::uint16_t version;
    std::uint16_t entries;
    std::uint8_t colours[256][4]; // red, green, blue, flags
};

// True only for a colour key: mode -1 means no transparency, and with the alpha flag set keyColor
// does not name a colour to match.
bool has_key(const ImageHandle &image) {
    return image.transparencyMode != -1 && !(image.keyColor & zarn_effects::kAlphaTransparency);
}

// Fits a converted handle's transparency to its new depth: the key's palette entry after a
// reduction, no palette index above 8 bits, and no alpha transparency below 32 bits (the
// alpha is gone; a leftover flag would make black the key).
void fit_transparency(MemHandle h, int bits, std::int32_t key_index) {
    ImageHandle *image = zarn_effects::LockImageHandle(h);
    if (!image) return;
    if (image->transparencyMode != -1) {
        if (bits != 32 && (image->keyColor & zarn_effects::kAlphaTransparency)) {
            image->transparencyMode = -1;
            image->keyColor = 0;
        } else if (key_index >= 0) {
            // A key found at palette entry 5 gives mode 5. When key_index is -1, a result of 8
            // bits or fewer keeps its mode, while a deeper one gets 0.
            image->transparencyMode = key_index;
        } else if (bits > 8) {
            image->transparencyMode = 0;
        }
    }
    mem_unlock(h);
}

// Pixels of alpha 0 where the key colour is, 255 elsewhere.
void alpha_from_key(MemHandle dib, std::uint32_t key) {
    // Bitmaps that are not 32 bits deep are left untouched. Pixels are compared as 0x00RRGGBB,
    // whereas a COLORREF key has red in its low byte, so the key goes through key_word first.
    // Alpha already in the pixels is overwritten.
    LockedDib d(dib);
    if (!d.valid() || d.dib().layout.bits != 32) return;
    const std::uint32_t rgb = zarn_effects::key_word(key);
    for (int y = 0; y < d.dib().layout.height; ++y) {
        unsigned char *row = d.dib().row(y);
        for (int x = 0; x < d.dib().layout.width; ++x) {
            unsigned char *p = row + 4 * x;
            const std::uint32_t c = std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0];
            p[3] = c == rgb ? 0 : 255;
        }
    }
}

// Depths of 16, 24 and 32 only expand the pixels and ignore flags and key. Depths of 1, 4 and 8
// reduce to 1 << bits colours, so 4 bits allow 16, and can report where the key landed in the
// palette. Any other depth gives 0. The index starts at -1 so that callers can read it whichever
// way was taken.
MemHandle convert(const DibRef &dib, int bits, std::int32_t flags, const std::uint32_t *key,
                  std::int32_t *key_index) {
    if (key_index) *key_index = -1;
    if (bits == 16 || bits == 24 || bits == 32) return expand_dib(dib, bits);
    if (bits == 1 || bits == 4 || bits == 8)
        return reduce_colours(dib, 1 << bits, flags | (key ? kKeepKey : 0), key, key_index);
    return 0;
}

} // namespace

extern "C" {

// Makes a new handle and leaves the given one as it was. The pixels are converted first, then the
// new record's transparency is fitted to the depth, and only then is the key turned into alpha,
// because that last step reads the fitted record.
std::uint32_t ImgConvertDepth(std::uint32_t image, std::int32_t bits, std::int32_t flags) {
    LockedPixels p(image);
    if (!p.valid()) return 0;
    const ImageHandle &record = p.record();
    const std::uint32_t key = record.keyColor & 0xFFFFFF;
    std::int32_t key_index = -1;
    const MemHandle dib =
        convert(p.dib(), bits, flags, has_key(record) ? &key : nullptr, &key_index);
    if (!dib) return 0;
    const MemHandle h = new_handle_like(dib, &record);
    if (!h) return 0;
    extra_of(h) = extra_of(image);
    // The new handle takes the old one's extras except for the source.
    extra_of(h).source.reset();
    fit_transparency(h, bits, key_index);
    // A source that already has 32 bits keeps its alpha; filling it from the key would overwrite
    // it.
    if (bits == 32 && (flags & kAlphaResult) && p.layout().bits != 32) {
        ImageHandle *made = zarn_effects::LockImageHandle(h);
        if (has_key(*made)) {
            alpha_from_key(made->pixels, made->keyColor);
        }
        mem_unlock(h);
    }
    return h;
}

// Fewer than 2 colours is refused and more than 256 is cut to 256, the limit of an 8-bit palette.
std::uint32_t ImgReduceColors(std::uint32_t image, std::int32_t count, std::int32_t palette_code) {
    LockedPixels p(image);
    if (!p.valid() || count < 2) return 0;
    const ImageHandle &record = p.record();
    const std::uint32_t key = record.keyColor & 0xFFFFFF;
    std::int32_t key_index = -1;
    const MemHandle dib = reduce_colours(p.dib(), std::min(count, 256), palette_code,
                                         has_key(record) ? &key : nullptr, &key_index);
    if (!dib) return 0;
    const MemHandle h = new_handle_like(dib, &record);
    if (!h) return 0;
    // The 8 stands for any palette result: it drops alpha transparency, and a key that was not
    // found leaves the mode alone.
    fit_transparency(h, 8, key_index);
    return h;
}

// Only pictures of 8 bits or fewer have a palette to give; deeper ones return 0. The block belongs
// to the caller.
std::uint32_t ImgPalette(std::uint32_t image) {
    LockedPixels p(image);
    if (!p.valid() || p.layout().bits > 8) return 0;
    // Zeroed memory leaves the flags bytes and the entries past the last colour at 0.
    MemHandle h = mem_alloc(kMemMoveable | kMemZeroInit, sizeof(LogicalPalette));
    auto *palette = static_cast<LogicalPalette *>(mem_lock(h));
    if (!palette) {
        mem_free(h);
        return 0;
    }
    palette->version = 0x300;
    palette->entries = std::uint16_t(p.layout().colours);
    for (std::uint32_t i = 0; i < p.layout().colours && i < 256; ++i) {
        const std::uint32_t c = p.dib().colour(i);
        // Colours arrive as 0xRRGGBB and are stored red first: 0xFF8000 becomes 255, 128, 0.
        palette->colours[i][0] = std::uint8_t(c >> 16);
        palette->colours[i][1] = std::uint8_t(c >> 8);
        palette->colours[i][2] = std::uint8_t(c);
    }
    mem_unlock(h);
    return h;
}

std::uint32_t ImgConvertDib(std::uint32_t dib, std::int32_t bits, const std::uint32_t *key,
                            std::int32_t flags) {
    LockedDib d(dib);
    if (!d.valid()) return 0;
    const MemHandle out = convert(d.dib(), bits, flags, key, nullptr);
    // With a key, a 32-bit result gets fresh alpha even when the source had 32 bits too, unlike in
    // ImgConvertDepth.
    if (out && bits == 32 && key) alpha_from_key(out, *key);
    return out;
}

// Only 24 and 1 bits are served. The surface is exported at 24 bits in both cases, and for 1 bit
// each pixel of that copy is then thresholded into a second bitmap.
std::uint32_t ImgDibFromContext(std::uint32_t dc, std::int32_t, std::int32_t, std::int32_t bits,
                                std::int32_t) {
    DrawContext *context = DrawContext::fromId(dc);
    if (!context || !context->surface() || (bits != 24 && bits != 1)) return 0;
    // Drawing still waiting in the context would be absent from the export.
    context->flush();
    const MemHandle full = export_packed_dib(*context->surface(), 24);
    if (bits == 24 || !full) return full;
    LockedDib d(full);
    // The order matters: index 0 is black and index 1 white, as the threshold below writes them.
    static const std::uint32_t black_white[2] = {0x000000, 0xFFFFFF};
    MemHandle mono =
        new_palette_dib(d.dib().layout.width, d.dib().layout.height, 1, black_white, 2);
    LockedDib m(mono);
    if (m.valid()) {
        for (int y = 0; y < d.dib().layout.height; ++y)
            for (int x = 0; x < d.dib().layout.width; ++x) {
                const std::uint32_t c = pixel_argb(d.dib(), d.dib().row(y), x);
                // The weights add up to 100, so 12750 is a brightness of 127.5: grey 127 gives
                // 12700 and turns black, grey 128 gives 12800 and turns white.
                const int luma =
                    int((c >> 16 & 0xFF) * 30 + (c >> 8 & 0xFF) * 59 + (c & 0xFF) * 11);
                zarn_effects::set_index(m.dib().row(y), x, 1, luma >= 12750 ? 1 : 0);
            }
    }
    mem_free(full);
    return m.valid() ? mono : (mem_free(mono), 0u);
}

std::int32_t ImgAlphaBlendDib(std::uint32_t target, std::uint32_t source, const ImgRect *from,
                              std::int32_t x, std::int32_t y) {
    LockedDib t(target), s(source);
    if (!t.valid() || !s.valid() || s.dib().layout.bits != 32) return 0;
    const int tb = t.dib().layout.bits;
    if (tb != 24 && tb != 32) return 0;
    ImgRect r = from ? *from : ImgRect{0, 0, s.dib().layout.width - 1, s.dib().layout.height - 1};
    // Keeps the reads inside the source. A rectangle wholly outside it leaves the loops empty, and
    // the call still returns 1.
    r.left = std::max(r.left, 0);
    r.top = std::max(r.top, 0);
    r.right = std::min(r.right, s.dib().layout.width - 1);
    r.bottom = std::min(r.bottom, s.dib().layout.height - 1);
    const int step = tb / 8;
    for (int sy = r.top; sy <= r.bottom; ++sy) {
        const int ty = y + sy - r.top;
        // Rows, and columns below, that fall outside the target are skipped one by one, so x and y
        // may be negative.
        if (ty < 0 || ty >= t.dib().layout.height) continue;
        const unsigned char *src = s.dib().row(sy);
        unsigned char *dst = t.dib().row(ty);
        for (int sx = r.left; sx <= r.right; ++sx) {
            const int tx = x + sx - r.left;
            if (tx < 0 || tx >= t.dib().layout.width) continue;
            const unsigned char *ps = src + 4 * sx;
            unsigned char *pd = dst + step * tx;
            const unsigned a = ps[3];
            // Source colours are not premultiplied. Adding 127 rounds to nearest: 200 over 100 at
            // alpha 128 is (25600 + 12700 + 127) / 255 = 150. Alpha 255 gives exactly the source
            // and 0 exactly the target. The fourth byte of a 32-bit target stays as it is.
            for (int c = 0; c < 3; ++c)
                pd[c] = std::uint8_t((ps[c] * a + pd[c] * (255 - a) + 127) / 255);
        }
    }
    return 1;
}

} // extern "C"
