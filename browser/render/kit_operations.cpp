/*
 * Creates, copies, fills, turns and masks KitBitmaps; the operations answer 1 or KIT_FAILURE.
 * Colour pictures made here are kept at 32 bits a pixel, ARGB32 with alpha and RGB32 without,
 * while `source_bits` records the nominal depth. RGB32 pixels keep their top byte at 0xFF, which
 * is why writers of pixels OR it in. Masks are 1-bit images from NewKitMask, where 0 is black and
 * hidden and 1 is white and shown.
 */
#include "browser/render/kit_bitmap.h"

#include "kit_readers.h"

#include "platform/gui/packed_dib.h"

#include <QPainter>
#include <QTransform>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

constexpr std::size_t kInfoHeader = 40;

} // namespace

QImage NewKitMask(const QSize &size) {
    QImage mask(size, QImage::Format_Mono);
    if (mask.isNull()) return mask;
    // PrepareMask tests for exactly this table, so the two must change together.
    mask.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    mask.fill(0);
    return mask;
}

namespace ImagingKit {

int ConvertFromDIB(KitBitmap &bitmap, const void *info, std::size_t info_size, const void *bits,
                   std::size_t bits_size) {
    if (!info || info_size < kInfoHeader) return ImagingKit::KIT_FAILURE;
    QImage image = import_packed_dib(info, info_size, bits, bits_size);
    if (image.isNull()) return ImagingKit::KIT_FAILURE;
    std::uint16_t bit_count = 0;
    // The bit count lies at byte 14 of the info header; it is copied out because `info` may not be
    // aligned.
    std::memcpy(&bit_count, static_cast<const std::uint8_t *>(info) + 14, 2);
    bitmap = KitBitmap();
    bitmap.image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32
                                                                 : QImage::Format_RGB32);
    bitmap.source_bits = bit_count;
    return bitmap.image.isNull() ? ImagingKit::KIT_FAILURE : 1;
}

int CopyBitmap(KitBitmap &destination, const KitBitmap &source) {
    if (!source.IsAllocated()) return ImagingKit::KIT_FAILURE;
    destination = source;
    // Assigning a QImage only shares its pixels; copy() gives the destination its own at once.
    destination.image = source.image.copy();
    return destination.image.isNull() ? ImagingKit::KIT_FAILURE : 1;
}

int CopyRect(KitBitmap &destination, const KitBitmap &source, const QRect &rect) {
    // Clipped to the picture: on a 100 x 100 one, a 50 x 50 rectangle at (-10, -10) becomes 40 x
    // 40 at (0, 0).
    const QRect part = rect & source.image.rect();
    if (!source.IsAllocated() || part.isEmpty()) return ImagingKit::KIT_FAILURE;
    destination = source;
    destination.image = source.image.copy(part);
    // Cut by the same rectangle, so that the region still lies over the same pixels.
    if (!source.paint_region.isNull()) destination.paint_region = source.paint_region.copy(part);
    return destination.image.isNull() ? ImagingKit::KIT_FAILURE : 1;
}

int CreateBitmap(KitBitmap &bitmap, int width, int height, int bits) {
    if (width < 1 || height < 1) return ImagingKit::KIT_FAILURE;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return ImagingKit::KIT_FAILURE;
    bitmap = KitBitmap();
    bitmap.image = QImage(width, height, bits == 32 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (bitmap.image.isNull()) return ImagingKit::KIT_FAILURE;
    // With alpha the new picture starts fully transparent, otherwise opaque black.
    bitmap.image.fill(bits == 32 ? 0u : 0xFF000000u);
    bitmap.source_bits = bits;
    return 1;
}

int Fill(KitBitmap &bitmap, QRgb colour) {
    if (!bitmap.IsAllocated()) return ImagingKit::KIT_FAILURE;
    bitmap.image.fill(bitmap.image.hasAlphaChannel() ? colour : colour | 0xFF000000u);
    return 1;
}

int ReadPixel(const KitBitmap &bitmap, int x, int y, QRgb &colour) {
    // valid() is also false for every point of a null image.
    if (!bitmap.image.valid(x, y)) return ImagingKit::KIT_FAILURE;
    colour = bitmap.image.pixel(x, y);
    return 1;
}

// Undoes the view: takes a point as shown and gives the stored pixel behind it. In the quarter
// turns the shown x runs along stored rows and the shown y along stored columns.
int MapShownPoint(const KitBitmap &bitmap, const QPoint &shown, QPoint &stored) {
    const int w = bitmap.image.width(), h = bitmap.image.height();
    const int x = shown.x(), y = shown.y();
    if (!bitmap.IsAllocated() || x < 0 || y < 0 || x >= bitmap.ShownWidth() ||
        y >= bitmap.ShownHeight())
        return ImagingKit::KIT_FAILURE;
    switch (bitmap.view_perspective) {
    case KIT_MIRRORED:
        stored = QPoint(w - 1 - x, y);
        break;
    case KIT_UPSIDE_DOWN:
        stored = QPoint(w - 1 - x, h - 1 - y);
        break;
    case KIT_TURNED_RIGHT:
        // In a stored 4 x 3 picture the shown corner (0, 0) is (0, 2), the bottom left, which a
        // right turn brings to the top left.
        stored = QPoint(y, h - 1 - x);
        break;
    case KIT_TURNED_RIGHT_MIRRORED:
        stored = QPoint(y, x);
        break;
    case KIT_FLIPPED:
        stored = QPoint(x, h - 1 - y);
        break;
    case KIT_TURNED_LEFT:
        // Here the shown corner (0, 0) of the same picture is (3, 0), the stored top right.
        stored = QPoint(w - 1 - y, x);
        break;
    case KIT_TURNED_LEFT_MIRRORED:
        stored = QPoint(w - 1 - y, h - 1 - x);
        break;
    default:
        stored = shown;
        break;
    }
    return 1;
}

// Writes the first `count` pixels of a row and leaves the rest. The picture must have 32-bit
// pixels, as the row is written as QRgb values.
int StoreRow(KitBitmap &bitmap, int row, const QRgb *pixels, int count) {
    if (!bitmap.IsAllocated() || !pixels || row < 0 || row >= bitmap.image.height() || count < 0 ||
        count > bitmap.image.width())
        return ImagingKit::KIT_FAILURE;
    const QRgb opaque = bitmap.image.hasAlphaChannel() ? 0u : 0xFF000000u;
    auto *line = reinterpret_cast<QRgb *>(bitmap.image.scanLine(row));
    for (int x = 0; x < count; ++x)
        line[x] = pixels[x] | opaque;
    return 1;
}

// The angle is in hundredths of a degree, clockwise when positive: 9000 is a quarter turn to the
// right.
int Rotate(KitBitmap &bitmap, int hundredths, QRgb fill) {
    if (!bitmap.IsAllocated()) return ImagingKit::KIT_FAILURE;
    const QTransform turn = QTransform().rotate(hundredths / 100.0);
    const QRectF bounds = turn.mapRect(QRectF(bitmap.image.rect()));
    // Rounded out, but not by the error of the turn itself.
    constexpr double kSlack = 1e-6;
    // Without the slack, a width of 100.0000000001 after a quarter turn would become 101.
    const QSize size(int(std::ceil(bounds.width() - kSlack)),
                     int(std::ceil(bounds.height() - kSlack)));
    QImage turned(size, bitmap.image.format());
    if (turned.isNull()) return ImagingKit::KIT_FAILURE;
    turned.fill(bitmap.image.hasAlphaChannel() ? fill : fill | 0xFF000000u);
    QPainter painter(&turned);
    // Quarter turns map pixel to pixel, so smoothing would only risk blurring them.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, hundredths % 9000 != 0);
    // Turns first, then moves the bounds to the origin and centres them in the rounded size: 10.4
    // in 11 pixels is shifted by a further 0.3.
    painter.setTransform(
        turn * QTransform::fromTranslate(-bounds.x() - (bounds.width() - size.width()) / 2,
                                         -bounds.y() - (bounds.height() - size.height()) / 2));
    painter.drawImage(0, 0, bitmap.image);
    painter.end();
    bitmap.image = turned;
    // The region was drawn for the unturned picture and no longer fits.
    bitmap.paint_region = QImage();
    return 1;
}

int TransparencyMask(const KitBitmap &bitmap, KitBitmap &mask) {
    if (!bitmap.IsAllocated() ||
        (!bitmap.image.hasAlphaChannel() && !bitmap.has_transparent_colour))
        return ImagingKit::KIT_FAILURE;
    QImage bits = NewKitMask(bitmap.image.size());
    if (bits.isNull()) return ImagingKit::KIT_FAILURE;
    const QRgb key = bitmap.transparent_colour & 0xFFFFFFu;
    for (int y = 0; y < bits.height(); ++y)
        for (int x = 0; x < bits.width(); ++x) {
            const QRgb p = bitmap.image.pixel(x, y);
            // Alpha takes precedence over the key colour: 127 is hidden and 128 shown. The key is
            // compared without its alpha byte.
            const bool hidden =
                bitmap.image.hasAlphaChannel() ? qAlpha(p) < 128 : (p & 0xFFFFFFu) == key;
            bits.setPixel(x, y, hidden ? 0 : 1);
        }
    // Written only after the last pixel is read, so `mask` may be the same object as `bitmap`.
    mask = KitBitmap();
    mask.image = bits;
    mask.source_bits = 1;
    return 1;
}

int PrepareMask(KitBitmap &mask) {
    if (!mask.IsAllocated()) return ImagingKit::KIT_FAILURE;
    // A mask already in the standard form is left alone. One with its two colours swapped is
    // rebuilt below by colour, not by index.
    if (mask.image.format() == QImage::Format_Mono && mask.image.colorCount() == 2 &&
        mask.image.color(1) == qRgb(255, 255, 255) && mask.image.color(0) == qRgb(0, 0, 0))
        return 1;
    QImage bits = NewKitMask(mask.image.size());
    if (bits.isNull()) return ImagingKit::KIT_FAILURE;
    for (int y = 0; y < bits.height(); ++y)
        for (int x = 0; x < bits.width(); ++x)
            bits.setPixel(x, y, (mask.image.pixel(x, y) & 0xFFFFFFu) != 0 ? 1 : 0);
    mask.image = bits;
    mask.source_bits = 1;
    return 1;
}

} // namespace ImagingKit
