/*
 * Keeps bitmaps and lists of them, and paints them. Pixels and painting mask are both stored
 * unturned; the perspective is applied to each at the moment of painting, so the two must match in
 * size as stored. A mask narrows the painting to its 1 pixels by way of the context's clip region.
 * The calls that can fail return 1 on success and -1 on failure.
 */
#include "browser/render/kit_bitmap.h"

#include "kit_readers.h"

#include "platform/gui/draw_context.h"

#include <QRegion>
#include <QTransform>

#include <optional>

namespace {

// The quarter turns, which swap width and height.
bool IsTurned(int perspective) {
    return perspective == KIT_TURNED_RIGHT || perspective == KIT_TURNED_RIGHT_MIRRORED ||
           perspective == KIT_TURNED_LEFT || perspective == KIT_TURNED_LEFT_MIRRORED;
}

// Stored rows (of the picture or of its mask) as the perspective shows them.
QImage Shown(const QImage &s, int perspective) {
    const QTransform right = QTransform().rotate(90), left = QTransform().rotate(-90);
    switch (perspective) {
    case KIT_MIRRORED:
        return s.mirrored(true, false);
    case KIT_UPSIDE_DOWN:
        return s.mirrored(true, true);
    case KIT_TURNED_RIGHT:
        return s.transformed(right);
    case KIT_TURNED_RIGHT_MIRRORED:
        // The turn comes first and the mirroring second; the other order would give the opposite
        // quarter turn, mirrored.
        return s.transformed(right).mirrored(true, false);
    case KIT_FLIPPED:
        return s.mirrored(false, true);
    case KIT_TURNED_LEFT:
        return s.transformed(left);
    case KIT_TURNED_LEFT_MIRRORED:
        return s.transformed(left).mirrored(true, false);
    // An unknown perspective shows the rows as stored.
    default:
        return s;
    }
}

// The region of a 1-bit mask's 1 pixels, one rectangle per run of a row.
QRegion RegionOf(const QImage &mask) {
    QRegion region;
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width();) {
            if (mask.pixelIndex(x, y) != 1) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < mask.width() && mask.pixelIndex(x, y) == 1)
                ++x;
            region += QRect(start, y, x - start, 1);
        }
    return region;
}

// Copies the shown picture into `target`, within the bitmap's painting region when it has one.
int PaintShown(DrawContext &context, const KitBitmap &bitmap, const QImage &shown,
               const QRect &source, const QRect &target) {
    // The caller's clip is kept so that it can limit the mask and be put back afterwards.
    std::optional<QRegion> before = context.clipRegion();
    if (bitmap.paint_region.isNull()) {
        return context.stretchImage(target.x(), target.y(), target.width(), target.height(), shown,
                                    source, SRCCOPY)
                   ? 1
                   : -1;
    }
    // The mask goes through the same turn, cut and scaling as the picture, so its pixels fall on
    // the ones they belong to. Fast scaling picks pixels without blending, which keeps them 0 or
    // 1.
    const QImage mask = Shown(bitmap.paint_region, bitmap.view_perspective)
                            .copy(source)
                            .scaled(target.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QRegion region = RegionOf(mask).translated(target.topLeft());
    // Without this the mask's region would replace the caller's clip and let the picture spill
    // outside it.
    if (before) region &= *before;
    context.selectClipRegion(&region);
    const bool painted = context.stretchImage(target.x(), target.y(), target.width(),
                                              target.height(), shown, source, SRCCOPY);
    // Put back whether or not the painting worked; null removes the clip when there was none
    // before.
    context.selectClipRegion(before ? &*before : nullptr);
    return painted ? 1 : -1;
}

} // namespace

// A stored 640x480 picture with a quarter turn is shown 480 wide.
int KitBitmap::ShownWidth() const {
    return IsTurned(view_perspective) ? image.height() : image.width();
}

int KitBitmap::ShownHeight() const {
    return IsTurned(view_perspective) ? image.width() : image.height();
}

namespace ImagingKit {

// The size is that of the stored pixels, not of the shown picture: to show a quarter-turned bitmap
// at 240x320, ask for 320x240. The shrink flag chooses smooth scaling, otherwise pixels are
// picked.
int Resize(KitBitmap &bitmap, int width, int height, int flags) {
    if (!bitmap.IsAllocated() || width < 1 || height < 1) return -1;
    if (bitmap.image.size() == QSize(width, height)) return 1;
    const QImage resized = bitmap.image.scaled(width, height, Qt::IgnoreAspectRatio,
                                               flags & KIT_RESIZE_SHRINK ? Qt::SmoothTransformation
                                                                         : Qt::FastTransformation);
    if (resized.isNull()) return -1;
    bitmap.image = resized;
    return 1;
}

int FreeBitmap(KitBitmap &bitmap) {
    bitmap.image = QImage();
    return 1;
}

int QueryBitmap(const KitBitmap &bitmap) {
    return bitmap.IsAllocated() ? 1 : 0;
}

// The caller owns the new list and gives it back through DestroyList.
int CreateList(KitBitmapList *&list) {
    list = new KitBitmapList;
    return 1;
}

// An index equal to the count appends, while StoreItem and FetchItem accept only places already
// filled.
int InsertCopy(KitBitmapList *list, const KitBitmap &bitmap, int index) {
    if (!list || index < 0 || std::size_t(index) > list->items.size()) return -1;
    list->items.insert(list->items.begin() + index, bitmap);
    return 1;
}

int DestroyList(KitBitmapList *list) {
    if (!list) return -1;
    delete list;
    return 1;
}

int CountList(const KitBitmapList *list, int &count) {
    if (!list) return -1;
    count = int(list->items.size());
    return 1;
}

int StoreItem(KitBitmapList *list, int index, const KitBitmap &bitmap) {
    if (!list || index < 0 || std::size_t(index) >= list->items.size()) return -1;
    list->items[std::size_t(index)] = bitmap;
    return 1;
}

// The caller gets a copy, so changing it leaves the list's entry as it was. On failure `bitmap`
// keeps what it had.
int FetchItem(const KitBitmapList *list, int index, KitBitmap &bitmap) {
    if (!list || index < 0 || std::size_t(index) >= list->items.size()) return -1;
    bitmap = list->items[std::size_t(index)];
    return 1;
}

int PaletteFor(DrawContext &, const KitBitmap &) {
    return 0;
}

QImage ShownImage(const QImage &stored, int perspective) {
    return Shown(stored, perspective);
}

// Stretches the whole shown picture to the destination, without keeping its shape.
int Paint(DrawContext &context, const KitBitmap &bitmap, const QRect &destination) {
    if (!bitmap.IsAllocated()) return -1;
    const QImage shown = Shown(bitmap.image, bitmap.view_perspective);
    return PaintShown(context, bitmap, shown, shown.rect(), destination);
}

// Paints at the picture's own scale; `source` is measured on the picture as shown, after any turn.
int PaintPart(DrawContext &context, const KitBitmap &bitmap, const QRect &source,
              const QPoint &destination) {
    if (!bitmap.IsAllocated()) return -1;
    const QImage shown = Shown(bitmap.image, bitmap.view_perspective);
    const QRect part = source & shown.rect();
    if (part.isEmpty()) return 1;
    // What was cut off the source moves the target too. A 50x50 source at (-10, 0) sent to (100,
    // 100) becomes 40x50 at (110, 100), so the pixels land where they would have without the cut.
    return PaintShown(context, bitmap, shown, part,
                      part.translated(destination - source.topLeft()));
}

// The mask must be one bit deep and as large as the stored pixels, in their unturned order;
// painting turns it along with them.
int SetPaintRegionFromMask(KitBitmap &bitmap, const KitBitmap &mask) {
    if (!bitmap.IsAllocated() || mask.image.size() != bitmap.image.size() ||
        mask.image.format() != QImage::Format_Mono)
        return -1;
    bitmap.paint_region = mask.image;
    return 1;
}

// Leaves out the pixels of `colour`: they become 0 in the mask and the rest 1.
int SetPaintRegionFromColour(KitBitmap &bitmap, QRgb colour) {
    if (!bitmap.IsAllocated()) return -1;
    QImage mask = NewKitMask(bitmap.image.size());
    if (mask.isNull()) return -1;
    // Alpha is forced on both sides of the comparison, so only red, green and blue decide.
    const QRgb wanted = colour | 0xFF000000u;
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x)
            mask.setPixel(x, y, (bitmap.image.pixel(x, y) | 0xFF000000u) != wanted ? 1 : 0);
    bitmap.paint_region = mask;
    return 1;
}

int RemovePaintRegion(KitBitmap &bitmap) {
    bitmap.paint_region = QImage();
    return 1;
}

int HasPaintRegion(const KitBitmap &bitmap) {
    return bitmap.paint_region.isNull() ? 0 : 1;
}

} // namespace ImagingKit
