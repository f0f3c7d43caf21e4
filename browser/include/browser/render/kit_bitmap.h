// The imaging kit's picture records: a bitmap (pixels plus the way it is to be viewed) and a
// list of bitmaps for the pages of a document. Every kit operation answers an int, 1 or more
// meaning success.
#pragma once

#include <QImage>
#include <QRect>

#include <vector>

class DrawContext;

// How the stored rows are to be shown. 4, 5, 7 and 8 turn the picture a quarter, so its
// shown width is its stored height.
enum KitViewPerspective : int {
    KIT_UPRIGHT = 1,
    KIT_MIRRORED = 2,
    KIT_UPSIDE_DOWN = 3,
    KIT_TURNED_RIGHT = 4,
    KIT_TURNED_RIGHT_MIRRORED = 5,
    KIT_FLIPPED = 6,
    KIT_TURNED_LEFT = 7,
    KIT_TURNED_LEFT_MIRRORED = 8,
};

struct KitBitmap {
    QImage image;
    int view_perspective = KIT_UPRIGHT;
    bool has_transparent_colour = false;
    QRgb transparent_colour = 0;
    int source_bits = 0; // the colour depth of the file it was read from

    bool IsAllocated() const { return !image.isNull(); }
    // The shown size: stored width and height, swapped for the turned perspectives.
    int ShownWidth() const;
    int ShownHeight() const;
};

struct KitBitmapList {
    std::vector<KitBitmap> items;
};

namespace ImagingKit {

// Frees the bitmap's pixels.
int FreeBitmap(KitBitmap &bitmap);
// Whether the bitmap holds pixels: 1 when it does, 0 when not.
int QueryBitmap(const KitBitmap &bitmap);
// A new empty list in `list`.
int CreateList(KitBitmapList *&list);
// Inserts a copy of `bitmap` at `index` (0 to the count).
int InsertCopy(KitBitmapList *list, const KitBitmap &bitmap, int index);
// Destroys the list and the bitmaps it holds.
int DestroyList(KitBitmapList *list);
int CountList(const KitBitmapList *list, int &count);
// Makes `bitmap` the item at `index`.
int FetchItem(const KitBitmapList *list, int index, KitBitmap &bitmap);
// A palette for painting on the context: the contexts are all true colour, so there is none.
int PaletteFor(DrawContext &context, const KitBitmap &bitmap);
// Paints the whole bitmap, as shown, into `destination` (inclusive corners) by copying.
int Paint(DrawContext &context, const KitBitmap &bitmap, const QRect &destination);

} // namespace ImagingKit
