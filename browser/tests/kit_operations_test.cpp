/*
 * Tests the ImagingKit calls on single bitmaps and lists. The calls answer a number, where 1 or
 * more is success and anything lower a refusal, and most tests check both sides of a limit. For
 * painting, a bitmap with telling colours is painted into a white canvas, the context is flushed,
 * and the canvas is compared with the stored pixels.
 */
#include "browser/render/kit_bitmap.h"

#include "platform/gui/bitmap.h"
#include "platform/gui/draw_context.h"
#include "platform/gui/packed_dib.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

// A bitmap whose every stored pixel has a colour of its own.
KitBitmap Numbered(int width, int height) {
    KitBitmap b;
    // Red tells the column and green the row, in steps of 20. Blue stays at 100, so no pixel is
    // black or white and either can stand for "not from the picture".
    b.image = QImage(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            b.image.setPixel(x, y, qRgb(x * 20, y * 20, 100));
    return b;
}

// A memory context drawing into a white bitmap of its own.
struct Canvas {
    DrawContext context;
    std::shared_ptr<Bitmap> bitmap;
    Canvas(int width, int height) : bitmap(create_color_bitmap(width, height)) {
        // Points that painting leaves alone stay white, which is how the tests recognise them.
        bitmap->image().fill(qRgb(255, 255, 255));
        context.selectBitmap(bitmap);
    }
    QRgb at(int x, int y) { return bitmap->image().pixel(x, y); }
};

} // namespace

TEST(KitOperations, ShownPointsMapToTheStoredPixelsPaintingShowsThere) {
    for (int perspective = 1; perspective <= 8; ++perspective) {
        KitBitmap b = Numbered(4, 3);
        b.view_perspective = perspective;
        // The canvas has the shown size, which is 3 x 4 for the turned perspectives of this 4 x 3
        // picture.
        Canvas canvas(b.ShownWidth(), b.ShownHeight());
        ASSERT_GE(
            ImagingKit::Paint(canvas.context, b, QRect(0, 0, b.ShownWidth(), b.ShownHeight())), 1);
        canvas.context.flush();
        for (int y = 0; y < b.ShownHeight(); ++y)
            for (int x = 0; x < b.ShownWidth(); ++x) {
                QPoint stored;
                // Mapping has to undo what painting does: the pixel seen at a shown point is the
                // stored pixel the map names.
                ASSERT_GE(ImagingKit::MapShownPoint(b, QPoint(x, y), stored), 1);
                EXPECT_EQ(canvas.at(x, y), b.image.pixel(stored))
                    << "perspective " << perspective << " at " << x << "," << y;
            }
        QPoint stored;
        // The limits are those of the shown size, so the first column past the right edge and the
        // row above the top are refused.
        EXPECT_LT(ImagingKit::MapShownPoint(b, QPoint(b.ShownWidth(), 0), stored), 1);
        EXPECT_LT(ImagingKit::MapShownPoint(b, QPoint(0, -1), stored), 1);
    }
}

TEST(KitOperations, MakingCopyingAndChangingPixels) {
    KitBitmap made;
    ASSERT_GE(ImagingKit::CreateBitmap(made, 5, 4, 8), 1);
    EXPECT_EQ(made.image.size(), QSize(5, 4));
    // The depth asked for is remembered beside the image, whatever format the pixels are held in.
    EXPECT_EQ(made.source_bits, 8);
    EXPECT_EQ(made.image.pixel(2, 2), qRgb(0, 0, 0));
    EXPECT_LT(ImagingKit::CreateBitmap(made, 5, 4, 7), 1);
    EXPECT_LT(ImagingKit::CreateBitmap(made, 0, 4, 24), 1);

    KitBitmap b = Numbered(6, 5);
    ASSERT_GE(ImagingKit::Fill(b, qRgb(1, 2, 3)), 1);
    QRgb colour = 0;
    ASSERT_GE(ImagingKit::ReadPixel(b, 5, 4, colour), 1);
    EXPECT_EQ(colour, qRgb(1, 2, 3));
    EXPECT_LT(ImagingKit::ReadPixel(b, 6, 0, colour), 1);

    const std::vector<QRgb> row = {qRgb(9, 9, 9), qRgb(8, 8, 8)};
    // Two colours change just the first two pixels of row 3; the third keeps the fill colour.
    ASSERT_GE(ImagingKit::StoreRow(b, 3, row.data(), 2), 1);
    EXPECT_EQ(b.image.pixel(1, 3), qRgb(8, 8, 8));
    EXPECT_EQ(b.image.pixel(2, 3), qRgb(1, 2, 3));
    EXPECT_LT(ImagingKit::StoreRow(b, 5, row.data(), 2), 1);
    // Seven colours do not fit a width of 6. The refusal must come before the colours are read,
    // since the vector holds only two.
    EXPECT_LT(ImagingKit::StoreRow(b, 0, row.data(), 7), 1);

    // A copy has pixels of its own.
    KitBitmap copy;
    ASSERT_GE(ImagingKit::CopyBitmap(copy, b), 1);
    ImagingKit::Fill(b, qRgb(50, 50, 50));
    EXPECT_EQ(copy.image.pixel(1, 3), qRgb(8, 8, 8));

    // A rectangle is cut to the picture: (2, 1) to the far corner of a 6 x 5 picture.
    const KitBitmap numbered = Numbered(6, 5);
    KitBitmap part;
    // A QRect made from two points includes both. Cut to the last pixel (5, 4), it spans x 2 to 5
    // and y 1 to 4, which is 4 x 4.
    ASSERT_GE(ImagingKit::CopyRect(part, numbered, QRect(QPoint(2, 1), QPoint(5000, 5000))), 1);
    EXPECT_EQ(part.image.size(), QSize(4, 4));
    EXPECT_EQ(part.image.pixel(0, 0), numbered.image.pixel(2, 1));
    // This rectangle lies wholly outside the picture, so nothing is left to copy.
    EXPECT_LT(ImagingKit::CopyRect(part, numbered, QRect(10, 10, 4, 4)), 1);
}

TEST(KitOperations, ConvertingFromAPackedBitmapKeepsItsDepth) {
    const KitBitmap b = Numbered(7, 3);
    for (int bits : {8, 24}) {
        const MemHandle dib = export_packed_dib(b.image, bits);
        ASSERT_NE(dib, 0u);
        const auto *p = static_cast<const std::uint8_t *>(mem_lock(dib));
        // The pixel rows start behind the 40-byte header and, at 8 bits, a full table of 256
        // four-byte colours: 40 + 1024 = 1064.
        const std::size_t head = 40 + (bits == 8 ? 256 * 4 : 0);
        KitBitmap back;
        ASSERT_GE(ImagingKit::ConvertFromDIB(back, p, head, p + head, mem_size(dib) - head), 1);
        EXPECT_EQ(back.image.size(), QSize(7, 3));
        EXPECT_EQ(back.source_bits, bits);
        // The picture has 7 x 3 = 21 colours, few enough for a 256-entry table, so the pixel is
        // expected back exactly even at 8 bits.
        EXPECT_EQ(back.image.pixel(6, 2), b.image.pixel(6, 2)) << bits;
        // Rows cut short are refused.
        EXPECT_LT(ImagingKit::ConvertFromDIB(back, p, head, p + head, 10), 1);
        // The pointer p is used up to here, so the memory is unlocked only now and then freed.
        mem_unlock(dib);
        mem_free(dib);
    }
}

TEST(KitOperations, TurningAndResizing) {
    KitBitmap b = Numbered(4, 2);
    // Angles are in hundredths of a degree, so 9000 is a quarter turn and swaps the sides.
    ASSERT_GE(ImagingKit::Rotate(b, 9000, qRgb(0, 0, 0)), 1);
    EXPECT_EQ(b.image.size(), QSize(2, 4));
    // Clockwise: the stored top-left corner goes to the top right.
    EXPECT_EQ(b.image.pixel(1, 0), Numbered(4, 2).image.pixel(0, 0));
    KitBitmap slanted = Numbered(10, 10);
    // At 45 degrees the 10 x 10 square needs 10 x 1.414 = 14.14 pixels, so 15. The corners it does
    // not reach get the colour passed in.
    ASSERT_GE(ImagingKit::Rotate(slanted, 4500, qRgb(255, 0, 255)), 1);
    EXPECT_EQ(slanted.image.width(), 15); // the diagonal, rounded out
    EXPECT_EQ(slanted.image.pixel(0, 0), qRgb(255, 0, 255));

    KitBitmap r = Numbered(8, 6);
    ASSERT_GE(ImagingKit::Resize(r, 4, 3, ImagingKit::KIT_RESIZE_SHRINK), 1);
    EXPECT_EQ(r.image.size(), QSize(4, 3));
    ASSERT_GE(ImagingKit::Resize(r, 8, 6, ImagingKit::KIT_RESIZE_PLAIN), 1);
    EXPECT_EQ(r.image.size(), QSize(8, 6));
    EXPECT_LT(ImagingKit::Resize(r, 0, 6, ImagingKit::KIT_RESIZE_PLAIN), 1);
}

TEST(KitOperations, MasksAndPaintRegionsLimitWhatPaintingChanges) {
    KitBitmap b = Numbered(4, 2);
    b.has_transparent_colour = true;
    b.transparent_colour = b.image.pixel(1, 0);
    KitBitmap mask;
    ASSERT_GE(ImagingKit::TransparencyMask(b, mask), 1);
    EXPECT_EQ(mask.image.format(), QImage::Format_Mono);
    // In the mask 0 marks the see-through pixel and 1 a pixel to be shown.
    EXPECT_EQ(mask.image.pixelIndex(1, 0), 0);
    EXPECT_EQ(mask.image.pixelIndex(0, 0), 1);
    // A picture with no transparent colour has nothing to make a mask from.
    EXPECT_LT(ImagingKit::TransparencyMask(Numbered(2, 2), mask), 1);

    // From a mask: the hidden pixel leaves the canvas white.
    ASSERT_GE(ImagingKit::TransparencyMask(b, mask), 1);
    ASSERT_EQ(ImagingKit::HasPaintRegion(b), 0);
    ASSERT_GE(ImagingKit::SetPaintRegionFromMask(b, mask), 1);
    EXPECT_EQ(ImagingKit::HasPaintRegion(b), 1);
    Canvas canvas(4, 2);
    ASSERT_GE(ImagingKit::Paint(canvas.context, b, QRect(0, 0, 4, 2)), 1);
    canvas.context.flush();
    EXPECT_EQ(canvas.at(1, 0), qRgb(255, 255, 255));
    EXPECT_EQ(canvas.at(0, 0), b.image.pixel(0, 0));
    EXPECT_EQ(canvas.at(3, 1), b.image.pixel(3, 1));

    // From a colour, on a picture shown turned: the region turns with it.
    KitBitmap turned = Numbered(4, 2);
    turned.view_perspective = KIT_TURNED_RIGHT;
    // The region made from a colour leaves out the pixels of that colour. Here that is stored
    // pixel (3, 1) alone, as each pixel's colour is its own.
    ASSERT_GE(ImagingKit::SetPaintRegionFromColour(turned, turned.image.pixel(3, 1)), 1);
    Canvas other(2, 4);
    ASSERT_GE(ImagingKit::Paint(other.context, turned, QRect(0, 0, 2, 4)), 1);
    other.context.flush();
    QPoint stored;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 2; ++x) {
            // The loop runs over shown points and maps each back, so the expected gap is found
            // where the turned picture shows it.
            ImagingKit::MapShownPoint(turned, QPoint(x, y), stored);
            const QRgb expected =
                stored == QPoint(3, 1) ? qRgb(255, 255, 255) : turned.image.pixel(stored);
            EXPECT_EQ(other.at(x, y), expected) << x << "," << y;
        }
    ASSERT_GE(ImagingKit::RemovePaintRegion(turned), 1);
    EXPECT_EQ(ImagingKit::HasPaintRegion(turned), 0);
    // A mask of another size is refused.
    KitBitmap small = Numbered(2, 2);
    small.has_transparent_colour = true;
    // This mask is 2 x 2 and the picture it is offered to is stored as 4 x 2.
    ASSERT_GE(ImagingKit::TransparencyMask(small, mask), 1);
    EXPECT_LT(ImagingKit::SetPaintRegionFromMask(turned, mask), 1);

    // Preparing turns any picture into the 1-bit form: white where it is not black.
    KitBitmap grey = Numbered(3, 1);
    grey.image.setPixel(1, 0, qRgb(0, 0, 0));
    // The mask is made in place. Pixel 2 is (40, 0, 100), dark but not black, and so becomes 1.
    ASSERT_GE(ImagingKit::PrepareMask(grey), 1);
    EXPECT_EQ(grey.image.format(), QImage::Format_Mono);
    EXPECT_EQ(grey.image.pixelIndex(1, 0), 0);
    EXPECT_EQ(grey.image.pixelIndex(2, 0), 1);
}

TEST(KitOperations, PaintingAPartAndStoringListItems) {
    const KitBitmap b = Numbered(6, 4);
    Canvas canvas(6, 4);
    // The part covers x 2 to 3 and y 1 to 2. The points to its left and right must stay white.
    ASSERT_GE(ImagingKit::PaintPart(canvas.context, b, QRect(2, 1, 2, 2), QPoint(2, 1)), 1);
    canvas.context.flush();
    EXPECT_EQ(canvas.at(2, 1), b.image.pixel(2, 1));
    EXPECT_EQ(canvas.at(3, 2), b.image.pixel(3, 2));
    EXPECT_EQ(canvas.at(1, 1), qRgb(255, 255, 255));
    EXPECT_EQ(canvas.at(4, 2), qRgb(255, 255, 255));

    KitBitmapList *list = nullptr;
    ASSERT_GE(ImagingKit::CreateList(list), 1);
    ASSERT_GE(ImagingKit::InsertCopy(list, Numbered(1, 1), 0), 1);
    // Storing replaces the item already at the index, here the 1 x 1 picture. It does not append:
    // with one item in the list, index 1 is refused below.
    ASSERT_GE(ImagingKit::StoreItem(list, 0, b), 1);
    KitBitmap fetched;
    ASSERT_GE(ImagingKit::FetchItem(list, 0, fetched), 1);
    EXPECT_EQ(fetched.image.size(), QSize(6, 4));
    EXPECT_LT(ImagingKit::StoreItem(list, 1, b), 1);
    // The list was made through CreateList and stays the caller's to destroy.
    ImagingKit::DestroyList(list);
}
