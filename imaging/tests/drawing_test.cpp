// Drawing onto a view's backing image and the clipboard, as a user would see them.
#include "fixtures.h"

#include "platform/gui/backing_image.h"
#include "platform/gui/bitmap.h"
#include "platform/gui/draw_context.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

using namespace imaging_test;

namespace {

// Draws small pictures into a 60 x 60 view image and compares the pixels with colours worked out
// from the function that made the picture. Backing lends its image to a DrawContext and ignores
// the change notice. The pixels are read after the context has ended or been flushed, and the top
// byte is masked off since only the colour counts. The last tests copy from a memory context and
// pass a picture through the clipboard, which needs a running QGuiApplication.
struct Backing : BackingImageOwner {
    QImage image{60, 60, QImage::Format_RGB32};
    QImage &backingImage() override { return image; }
    void backingImageChanged() override {}
};

// Indexed by y * 2 + x: green top left, red top right, blue bottom left, yellow bottom right.
// Green serves as the key colour.
const std::uint32_t kCorners[4] = {0x00FF00, 0xFF0000, 0x0000FF, 0xFFFF00};

TEST(Drawing, KeyedImageFillsBlocksAndLeavesKeyPixels) {
    const std::uint32_t h =
        ImgWrapDib(make_dib24(2, 2, [](int x, int y) { return kCorners[y * 2 + x]; }));
    ImgSetKeyColor(h, 0x00FF00);
    Backing view;
    view.image.fill(QColor(0x80, 0x80, 0x80));
    {
        // The context lives in an inner block, so it is finished before the pixels are read.
        DrawContext dc(view);
        // Both edges count, so 10 to 49 is 40 pixels and each source pixel covers a block of 20 x
        // 20.
        const ImgRect target{10, 10, 49, 49};
        ASSERT_EQ(ImgDraw(h, dc.id(), &target, nullptr), 1);
    }
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x) {
            const QRgb got = view.image.pixel(x, y) & 0xFFFFFF;
            QRgb want = 0x808080;
            if (x >= 10 && x < 50 && y >= 10 && y < 50) {
                // At x = 35, y = 12 this is 2 / 20 * 2 + 25 / 20 = 1, the red cell. Cell 0 holds
                // the key colour, so the grey background must remain there.
                const int cell = (y - 10) / 20 * 2 + (x - 10) / 20;
                if (cell != 0) want = kCorners[cell];
            }
            ASSERT_EQ(got, want) << x << "," << y;
        }
    ImgFree(h);
}

// A picture drawn again comes from the display cache; every change to the handle shows.
TEST(Drawing, RedrawsShowEveryChangeOfThePixelsAndTheKey) {
    const std::uint32_t h =
        ImgWrapDib(make_dib24(2, 2, [](int x, int y) { return kCorners[y * 2 + x]; }));
    ImgSetKeyColor(h, 0x00FF00);
    // A new grey view for each call, so nothing left from an earlier draw can hide a missing
    // change.
    const auto drawn = [h](const ImgRect *crop) {
        Backing view;
        view.image.fill(QColor(0x80, 0x80, 0x80));
        DrawContext dc(view);
        const ImgRect target{0, 0, 1, 1};
        EXPECT_EQ(ImgDraw(h, dc.id(), &target, crop), 1);
        // The pixels are read while the context is still alive, so it has to be flushed first.
        dc.flush();
        return std::vector<QRgb>{
            view.image.pixel(0, 0) & 0xFFFFFF, view.image.pixel(1, 0) & 0xFFFFFF,
            view.image.pixel(0, 1) & 0xFFFFFF, view.image.pixel(1, 1) & 0xFFFFFF};
    };
    using Pixels = std::vector<QRgb>;
    EXPECT_EQ(drawn(nullptr), (Pixels{0x808080, 0xFF0000, 0x0000FF, 0xFFFF00}));
    EXPECT_EQ(drawn(nullptr), (Pixels{0x808080, 0xFF0000, 0x0000FF, 0xFFFF00})) << "drawn again";
    // A colour reference keeps red in its low byte, the reverse of the pixel values compared here,
    // so the blue corner, written 0x0000FF below, must stay. The green key reads the same in both
    // orders.
    ImgReplaceColor(h, 0x0000FF, 0x00FFFF); // red, as a colour reference, becomes yellow
    EXPECT_EQ(drawn(nullptr), (Pixels{0x808080, 0xFFFF00, 0x0000FF, 0xFFFF00}));
    // The key hid the green corner without altering it, so clearing the key makes it show again.
    ImgClearKey(h);
    EXPECT_EQ(drawn(nullptr), (Pixels{0x00FF00, 0xFFFF00, 0x0000FF, 0xFFFF00}));
    // Pixels written straight into the handle's block: blue at the bottom left becomes white.
    const MemHandle block = ImgDib(h, 0, 0);
    auto *bytes = static_cast<std::uint8_t *>(mem_lock(block));
    ASSERT_NE(bytes, nullptr);
    // Byte 40 is the first pixel after the header, and DIB rows run from the bottom, hence bottom
    // left.
    bytes[40] = bytes[41] = bytes[42] = 0xFF;
    mem_unlock(block);
    // No call announces the write to the block; the next draw must notice it without help.
    EXPECT_EQ(drawn(nullptr), (Pixels{0x00FF00, 0xFFFF00, 0xFFFFFF, 0xFFFF00}));
    const ImgRect right_column{1, 0, 1, 1};
    // The cropped column begins with yellow and the whole picture with green, so a cached whole
    // picture drawn in place of the crop would show here.
    EXPECT_EQ(drawn(&right_column)[0], 0xFFFF00u) << "a crop is a picture of its own";
    ImgFree(h);
}

// Rows without padding put the last pixel of the top row at the very end of the block.
TEST(Drawing, OpaquePicturesKeepEveryPixelWholeAndCropped) {
    // The factor runs from 1 to 12 and the largest product, 0xC18240, fits in 24 bits, so the
    // twelve pixels all differ.
    const auto colour = [](int x, int y) { return std::uint32_t(0x102030 * (y * 4 + x + 1)); };
    const std::uint32_t h = ImgWrapDib(make_dib24(4, 3, colour));
    struct Case {
        ImgRect crop;
    };
    // The whole picture, three columns of the top two rows, and the top right pixel alone, which
    // is the last one in the block.
    for (const Case &c : {Case{{0, 0, 3, 2}}, Case{{1, 0, 3, 1}}, Case{{3, 0, 3, 0}}}) {
        Backing view;
        view.image.fill(Qt::white);
        const int w = c.crop.right - c.crop.left + 1, hgt = c.crop.bottom - c.crop.top + 1;
        {
            DrawContext dc(view);
            const ImgRect target{0, 0, w - 1, hgt - 1};
            ASSERT_EQ(ImgDraw(h, dc.id(), &target, &c.crop), 1);
        }
        for (int y = 0; y < hgt; ++y)
            for (int x = 0; x < w; ++x)
                ASSERT_EQ(view.image.pixel(x, y) & 0xFFFFFF,
                          colour(c.crop.left + x, c.crop.top + y) & 0xFFFFFF)
                    << "crop from " << c.crop.left << " at " << x << "," << y;
        // The first column to the right of the target must still be white, so a row drawn too wide
        // is caught.
        EXPECT_EQ(view.image.pixel(w, 0) & 0xFFFFFF, 0xFFFFFFu);
    }
    ImgFree(h);
}

// An opaque picture drawn over the edges of the view, stretched or not, leaves the view's
// pixels outside it and shows its own, by nearest pixel, inside.
TEST(Drawing, OpaquePicturesOverTheEdgesShowOnlyTheirOwnPart) {
    const auto colour = [](int x, int y) { return std::uint32_t(0x0B1D2F * (y * 5 + x + 1)); };
    const std::uint32_t h = ImgWrapDib(make_dib24(5, 4, colour));
    // Over the top left corner and over the bottom right at actual size, over the left edge at
    // double size, wholly inside at double size, and wholly outside. The last must still return 1
    // and change nothing.
    for (const ImgRect target :
         {ImgRect{-2, -3, 2, 0}, ImgRect{57, 58, 61, 61}, ImgRect{-4, 50, 5, 57},
          ImgRect{20, 10, 29, 17}, ImgRect{70, 0, 74, 3}}) {
        Backing view;
        view.image.fill(QColor(0x80, 0x80, 0x80));
        {
            DrawContext dc(view);
            ASSERT_EQ(ImgDraw(h, dc.id(), &target, nullptr), 1);
        }
        const int w = target.right - target.left + 1, hgt = target.bottom - target.top + 1;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 60; ++x) {
                // Positions are measured from the target's own corner, even when that lies outside
                // the view. For the target starting at -4, view column 0 is px 4 of 10, so it
                // shows source column 4 * 5 / 10 = 2.
                const int px = x - target.left, py = y - target.top;
                const bool inside = px >= 0 && px < w && py >= 0 && py < hgt;
                const QRgb want = inside ? colour(px * 5 / w, py * 4 / hgt) & 0xFFFFFF : 0x808080;
                ASSERT_EQ(view.image.pixel(x, y) & 0xFFFFFF, want)
                    << "target from " << target.left << "," << target.top << " at " << x << ","
                    << y;
            }
    }
    ImgFree(h);
}

TEST(Drawing, KeyedCopyAndContextReadBack) {
    Backing view;
    view.image.fill(Qt::white);
    auto memory = create_memory_context();
    auto bitmap = create_compatible_bitmap(*memory, 4, 4);
    bitmap->image().fill(QColor(0, 255, 0));
    bitmap->image().setPixel(1, 1, qRgb(0, 0, 255));
    // The bitmap has to be selected first, since both the read-back and the keyed copy name their
    // source by the context's id alone.
    memory->selectBitmap(bitmap);
    const std::uint32_t dib = ImgDibFromContext(memory->id(), 0, 0, 24, 0);
    ASSERT_NE(dib, 0u);
    const std::uint32_t h = ImgWrapDib(dib);
    EXPECT_EQ(rgb_at(h, 1, 1), 0x0000FFu);
    ImgFree(h);
    {
        DrawContext dc(view);
        // Four pixels go to eight, so the blue pixel at 1,1 covers 2 to 3 each way. The checks
        // take both corners of that block and a key pixel on either side of it, where the white
        // view must show.
        const ImgRect to{0, 0, 7, 7}, from{0, 0, 3, 3};
        ASSERT_EQ(ImgKeyedCopy(dc.id(), memory->id(), &to, &from, 0x00FF00, 0), 1);
    }
    EXPECT_EQ(view.image.pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(view.image.pixel(2, 2) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(view.image.pixel(3, 3) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(view.image.pixel(4, 4) & 0xFFFFFF, 0xFFFFFFu);
}

TEST(Drawing, ClipboardShowsTheSamePixels) {
    const std::uint32_t h = ImgWrapDib(make_dib24(
        3, 2, [](int x, int y) { return std::uint32_t(x * 80 << 16 | y * 90 << 8 | 5); }));
    ASSERT_EQ(ImgToClipboard(h), 1);
    // Qt reads the clipboard here, so the picture must be in a form that other programs can take
    // and not just the library itself.
    const QImage shown = QGuiApplication::clipboard()->image();
    ASSERT_EQ(shown.size(), QSize(3, 2));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(shown.pixel(x, y) & 0xFFFFFF, rgb_at(h, x, y));
    // Reading back makes a second picture with a handle of its own, freed apart from the first.
    const std::uint32_t back = ImgFromClipboard();
    ASSERT_NE(back, 0u);
    EXPECT_EQ(rgb_at(back, 2, 1), rgb_at(h, 2, 1));
    ImgFree(back);
    ImgFree(h);
}

} // namespace
