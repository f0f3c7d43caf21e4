// The imaging kit's picture records: a bitmap (pixels plus the way it is to be viewed) and a
// list of bitmaps for the pages of a document. Every kit operation answers an int, 1 or more
// meaning success.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRgb>

#include <cstddef>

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
    // The file's colour table when it has 8 bits or fewer a pixel; the pixels themselves are
    // stored as colours.
    std::vector<QRgb> palette;
    // Where painting may change the destination: a 1-bit mask of the stored size, 1 where it
    // may; null for everywhere.
    QImage paint_region;
    // A frame of an animation: its place on the canvas, how long it stays (hundredths of a
    // second), what becomes of it before the next (2 back to the background, 3 back to what
    // was there before) and whether it waits for the user.
    QPoint frame_offset;
    int delay = 0;
    int disposal = 0;
    bool wait_for_input = false;
    // What an animation's canvas shows where a frame is taken back to the background.
    QRgb playback_colour = 0xFFFFFFFF;

    bool IsAllocated() const { return !image.isNull(); }
    // The shown size: stored width and height, swapped for the turned perspectives.
    int ShownWidth() const;
    int ShownHeight() const;
};

struct KitBitmapList {
    std::vector<KitBitmap> items;
};

namespace ImagingKit {

// What an operation answers when it fails.
enum : int {
    KIT_FAILURE = -1,
};

// Resize flags: a plain resize, or a resampled one for making pictures smaller.
enum : int {
    KIT_RESIZE_PLAIN = 0,
    KIT_RESIZE_SHRINK = 2,
};

// A bitmap from a packed bitmap: its header (with masks and colour table) and its rows.
int ConvertFromDIB(KitBitmap &bitmap, const void *info, std::size_t info_size, const void *bits,
                   std::size_t bits_size);
// `destination` becomes a copy of `source` with pixels of its own.
int CopyBitmap(KitBitmap &destination, const KitBitmap &source);
// The part `rect` of the stored pixels, cut to the picture; failure when nothing is left.
int CopyRect(KitBitmap &destination, const KitBitmap &source, const QRect &rect);
// A new bitmap of the size, black, remembering `bits` (1, 4, 8, 16, 24 or 32) as its depth.
int CreateBitmap(KitBitmap &bitmap, int width, int height, int bits);
int Fill(KitBitmap &bitmap, QRgb colour);
// Stored rows (of a picture or of its mask) as the view perspective shows them.
QImage ShownImage(const QImage &stored, int perspective);
// The stored pixel at (x, y).
int ReadPixel(const KitBitmap &bitmap, int x, int y, QRgb &colour);
// The stored pixel under the point `shown` of the picture as its view perspective shows it.
int MapShownPoint(const KitBitmap &bitmap, const QPoint &shown, QPoint &stored);
// Writes `count` pixels into stored row `row` from column 0.
int StoreRow(KitBitmap &bitmap, int row, const QRgb *pixels, int count);
// Turns the picture clockwise by hundredths of a degree; the bitmap grows to hold it and the
// corners it uncovers take `fill`.
int Rotate(KitBitmap &bitmap, int hundredths, QRgb fill);
// The picture's transparency as a 1-bit mask, 1 where it shows: from its alpha or from its
// transparent colour; failure when it has neither.
int TransparencyMask(const KitBitmap &bitmap, KitBitmap &mask);
// Makes any mask the 1-bit form painting uses: 1 wherever the mask is not black.
int PrepareMask(KitBitmap &mask);
// Painting regions: from a mask, from every pixel not of `colour`; removed; 1 when one is set.
int SetPaintRegionFromMask(KitBitmap &bitmap, const KitBitmap &mask);
int SetPaintRegionFromColour(KitBitmap &bitmap, QRgb colour);
int RemovePaintRegion(KitBitmap &bitmap);
int HasPaintRegion(const KitBitmap &bitmap);
// Resizes the stored pixels to width x height.
int Resize(KitBitmap &bitmap, int width, int height, int flags);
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
// Replaces the item at `index` by a copy of `bitmap`.
int StoreItem(KitBitmapList *list, int index, const KitBitmap &bitmap);
// Makes `bitmap` the item at `index`.
int FetchItem(const KitBitmapList *list, int index, KitBitmap &bitmap);
// A palette for painting on the context: the contexts are all true colour, so there is none.
int PaletteFor(DrawContext &context, const KitBitmap &bitmap);
// Paints the whole bitmap, as shown, into `destination` by copying, within its painting region.
int Paint(DrawContext &context, const KitBitmap &bitmap, const QRect &destination);
// Paints the part `source` of the bitmap as shown at the same place of `destination`'s
// coordinates: the canvas of an animation repainted where it changed.
int PaintPart(DrawContext &context, const KitBitmap &bitmap, const QRect &source,
              const QPoint &destination);

} // namespace ImagingKit
