/*
 * Converts between library handles and Qt images in both directions. picture_of clamps the crop,
 * then sends opaque 24- and 32-bit pictures down a fast path and everything else through
 * PixelRows, where key and alpha are applied pixel by pixel. handle_of_picture writes a new DIB
 * and wraps it with new_handle_like, marking alpha in the same two record fields that picture_of
 * tests, so transparency survives a round trip.
 */
#include "imaging/library/picture.h"
#include "imaging/library/pixels.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace zarn_img {

namespace {

// Opaque 24- and 32-bit rows, without the general pixel reader. A pixel's blue, green and red
// bytes read as a little-endian word are already the picture's 0xRRGGBB; the last pixel of a
// 24-bit row is read byte by byte, since its word would reach past the row.
QImage opaque_picture_of(const DibRef &d, const ImgRect &c) {
    const int step = d.layout.bits / 8;
    const int width = c.right - c.left + 1;
    QImage out(width, c.bottom - c.top + 1, QImage::Format_RGB32);
    // At 24 bits a row 10 pixels wide has 30 bytes and its last pixel starts at byte 27, so a
    // four-byte read there would touch byte 30. Nine pixels are read as words and one by bytes.
    const int whole_words = step == 4 ? width : width - 1;
    for (int y = c.top; y <= c.bottom; ++y) {
        const unsigned char *p = d.row(y) + std::size_t(c.left) * std::size_t(step);
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y - c.top));
        for (int x = 0; x < whole_words; ++x, p += step) {
            std::uint32_t word;
            std::memcpy(&word, p, sizeof word);
            // The top byte is the next pixel's blue at 24 bits, or the unused byte at 32; setting
            // it to 255 hides either.
            line[x] = 0xFF000000u | qFromLittleEndian(word);
        }
        if (whole_words < width)
            line[whole_words] =
                0xFF000000u | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[1]) << 8) | p[0];
    }
    return out;
}

} // namespace

QImage picture_of(MemHandle h, const ImgRect *crop) {
    LockedPixels p(h, LockedPixels::Reading{});
    if (!p.valid()) return {};
    const DibRef d = p.dib();
    ImgRect c = crop ? *crop : ImgRect{0, 0, d.layout.width - 1, d.layout.height - 1};
    // Right and bottom are inclusive: for a picture 100 wide, a crop from -5 to 200 becomes 0 to
    // 99, which is 100 columns. A crop wholly outside ends with left above right and gives a null
    // image.
    c.left = std::max(c.left, 0);
    c.top = std::max(c.top, 0);
    c.right = std::min(c.right, d.layout.width - 1);
    c.bottom = std::min(c.bottom, d.layout.height - 1);
    if (c.left > c.right || c.top > c.bottom) return {};
    const ImageHandle &r = p.record();
    // Alpha counts only at 32 bits. A 24-bit handle marked for alpha is neither alpha nor keyed,
    // and so is drawn opaque.
    const bool alpha = r.transparencyMode != -1 &&
                       (r.keyColor & zarn_effects::kAlphaTransparency) && d.layout.bits == 32;
    const bool keyed = r.transparencyMode != -1 && !(r.keyColor & zarn_effects::kAlphaTransparency);
    const std::uint32_t key = zarn_effects::key_word(r.keyColor & 0xFFFFFF);
    if (!alpha && !keyed && (d.layout.bits == 24 || d.layout.bits == 32))
        return opaque_picture_of(d, c);
    QImage out(c.right - c.left + 1, c.bottom - c.top + 1, QImage::Format_ARGB32);
    const PixelRows pixels(d);
    for (int y = c.top; y <= c.bottom; ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y - c.top));
        pixels.read(d.row(y), c.left, c.right - c.left + 1, line);
        for (int x = 0; x <= c.right - c.left; ++x) {
            std::uint32_t v = line[x];
            // Without alpha the fourth byte has no meaning, so it is forced opaque before the key
            // test, which compares the colour bits alone. A match becomes 0, fully transparent
            // black.
            if (!alpha) v |= 0xFF000000u;
            if (keyed && (v & 0xFFFFFF) == key) v = 0;
            line[x] = v;
        }
    }
    return out;
}

MemHandle handle_of_picture(const QImage &image) {
    if (image.isNull()) return 0;
    const bool alpha = image.hasAlphaChannel();
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    const int bits = alpha ? 32 : 24;
    const MemHandle dib =
        zarn_effects::new_plain_dib(argb.width(), argb.height(), bits, kMemMoveable);
    {
        LockedDib d(dib);
        if (!d.valid()) {
            mem_free(dib);
            return 0;
        }
        const int step = bits / 8;
        for (int y = 0; y < argb.height(); ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
            unsigned char *row = d.dib().row(y);
            for (int x = 0; x < argb.width(); ++x) {
                row[x * step] = std::uint8_t(qBlue(line[x]));
                row[x * step + 1] = std::uint8_t(qGreen(line[x]));
                row[x * step + 2] = std::uint8_t(qRed(line[x]));
                if (step == 4) row[x * step + 3] = std::uint8_t(qAlpha(line[x]));
            }
        }
    }
    const MemHandle h = new_handle_like(dib, nullptr);
    if (h && alpha) {
        ImageHandle *r = zarn_effects::LockImageHandle(h);
        // Any mode other than -1 switches transparency on; the alpha bit in the key colour then
        // selects per-pixel alpha over a key colour.
        r->transparencyMode = 0;
        r->keyColor = zarn_effects::kAlphaTransparency;
        mem_unlock(h);
    }
    return h;
}

} // namespace zarn_img
