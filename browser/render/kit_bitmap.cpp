#include "browser/render/kit_bitmap.h"

#include "platform/gui/draw_context.h"

#include <QTransform>

namespace {

bool IsTurned(int perspective) {
    return perspective == KIT_TURNED_RIGHT || perspective == KIT_TURNED_RIGHT_MIRRORED ||
           perspective == KIT_TURNED_LEFT || perspective == KIT_TURNED_LEFT_MIRRORED;
}

// The stored rows as they are to be shown.
QImage Shown(const KitBitmap &bitmap) {
    const QImage &s = bitmap.image;
    const QTransform right = QTransform().rotate(90), left = QTransform().rotate(-90);
    switch (bitmap.view_perspective) {
    case KIT_MIRRORED:
        return s.mirrored(true, false);
    case KIT_UPSIDE_DOWN:
        return s.mirrored(true, true);
    case KIT_TURNED_RIGHT:
        return s.transformed(right);
    case KIT_TURNED_RIGHT_MIRRORED:
        return s.transformed(right).mirrored(true, false);
    case KIT_FLIPPED:
        return s.mirrored(false, true);
    case KIT_TURNED_LEFT:
        return s.transformed(left);
    case KIT_TURNED_LEFT_MIRRORED:
        return s.transformed(left).mirrored(true, false);
    default:
        return s;
    }
}

} // namespace

int KitBitmap::ShownWidth() const {
    return IsTurned(view_perspective) ? image.height() : image.width();
}

int KitBitmap::ShownHeight() const {
    return IsTurned(view_perspective) ? image.width() : image.height();
}

namespace ImagingKit {

int FreeBitmap(KitBitmap &bitmap) {
    bitmap.image = QImage();
    return 1;
}

int QueryBitmap(const KitBitmap &bitmap) {
    return bitmap.IsAllocated() ? 1 : 0;
}

int CreateList(KitBitmapList *&list) {
    list = new KitBitmapList;
    return 1;
}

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

int FetchItem(const KitBitmapList *list, int index, KitBitmap &bitmap) {
    if (!list || index < 0 || std::size_t(index) >= list->items.size()) return -1;
    bitmap = list->items[std::size_t(index)];
    return 1;
}

int PaletteFor(DrawContext &, const KitBitmap &) {
    return 0;
}

int Paint(DrawContext &context, const KitBitmap &bitmap, const QRect &destination) {
    if (!bitmap.IsAllocated()) return -1;
    const QImage shown = Shown(bitmap);
    return context.stretchImage(destination.x(), destination.y(), destination.width(),
                                destination.height(), shown, shown.rect(), SRCCOPY)
               ? 1
               : -1;
}

} // namespace ImagingKit
