// Kinds of contexts and what they hand on: memory contexts and bitmaps with their limits, the
// printing flag, packed bitmaps, view backing images, context ids and leases.
#include "pixel_canvas.h"

#include "effects/pixel_block.h"
#include "platform/base/display_surface.h"
#include "platform/base/movable_memory.h"
#include "platform/gui/backing_image.h"
#include "platform/gui/display_hooks.h"
#include "platform/gui/draw_lease.h"
#include "platform/gui/packed_dib.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Both limits are set through free functions and outlast the test. The checks before each reset
// are EXPECT and not ASSERT, so a failure still reaches the lines that put the pixel limit back
// and raise the context limit again.
TEST(MemoryContext, BitmapsAndContextsFailBeyondTheirLimits) {
    const std::int64_t saved = bitmap_pixel_limit();
    // The limit counts pixels and is inclusive: 100 x 100 = 10,000 just fits, while 101 x 100 =
    // 10,100 is refused.
    set_bitmap_pixel_limit(100 * 100);
    DrawContext dc;
    EXPECT_TRUE(create_compatible_bitmap(dc, 100, 100));
    EXPECT_FALSE(create_compatible_bitmap(dc, 101, 100));
    // Empty and negative sizes are refused on their own account: 0 x 10 and 8 x -1 both give a
    // product below 10,000, so comparing the product with the limit would let them through.
    EXPECT_FALSE(create_compatible_bitmap(dc, 0, 10));
    EXPECT_FALSE(create_mono_bitmap(8, -1, nullptr));
    set_bitmap_pixel_limit(saved);

    set_memory_context_limit(1);
    EXPECT_FALSE(create_memory_context()); // `dc` above is the one allowed
    // A raised limit counts from the next creation on. `dc` and `second` then fill both places.
    set_memory_context_limit(2);
    auto second = create_memory_context();
    EXPECT_TRUE(second);
    set_memory_context_limit(1 << 16);

    // A monochrome bitmap is no drawing surface; the colour one stays selected.
    auto colour = create_compatible_bitmap(dc, 4, 4);
    EXPECT_TRUE(dc.selectBitmap(colour));
    EXPECT_FALSE(dc.selectBitmap(create_mono_bitmap(8, 8, nullptr)));
    // The address is compared, not the pixels: the context draws straight into the selected
    // bitmap's own image, and the refused selection must not have moved that pointer.
    EXPECT_EQ(dc.surface(), &colour->image());
}

// Every setter returns the value it replaces, so the first call of each kind reveals the default
// of a fresh context: solid pen and brush, R2_COPYPEN, opaque background, black text on white.
TEST(MemoryContext, SelectionsGiveBackWhatWasSelected) {
    DrawContext dc;
    const Pen first = dc.selectPen(make_pen(PS_DOT, 1, 0x123456));
    EXPECT_EQ(first.style, PS_SOLID);
    // Selecting the default pen again hands back the dotted one, recognised by its colour. This is
    // the save and restore pattern that drawing code relies on.
    EXPECT_EQ(dc.selectPen(first).color, 0x123456u);
    EXPECT_EQ(dc.selectBrush(hollow_brush()).kind, Brush::Solid);
    EXPECT_EQ(dc.setRop2(R2_NOTXORPEN), R2_COPYPEN);
    EXPECT_EQ(dc.setBkMode(TRANSPARENT), OPAQUE);
    EXPECT_EQ(dc.setTextColor(0xFF), 0u);
    EXPECT_EQ(dc.setBkColor(0), 0xFFFFFFu);
    // Escapement is in tenths of a degree, so 900 is a quarter turn.
    SelectedFont turned{QFont("DejaVu Sans"), 900};
    EXPECT_EQ(dc.selectFont(turned).escapement, 0);
    EXPECT_EQ(dc.font().escapement, 900);
    auto a = create_compatible_bitmap(dc, 2, 2);
    auto b = create_compatible_bitmap(dc, 3, 3);
    auto initial = dc.selectBitmap(a);
    ASSERT_TRUE(initial);
    // A fresh context already holds a bitmap one pixel wide, so even the first selection returns
    // something that can be selected again later.
    EXPECT_EQ(initial->width(), 1);
    EXPECT_EQ(dc.selectBitmap(b), a);
}

TEST(MemoryContext, MarkedPrintingAnswersPrinting) {
    DrawContext dc;
    EXPECT_FALSE(dc.isPrinting());
    dc.setPrinting(true);
    EXPECT_TRUE(dc.isPrinting());
    auto page = create_compatible_bitmap(dc, 300, 200);
    dc.selectBitmap(page);
    // The resolution follows the selected bitmap, 300 x 200, even while the context is marked as
    // printing. The mark brings no paper measures with it: the density stays at 96 and the
    // physical width at 0.
    EXPECT_EQ(dc.deviceCaps(HORZRES), 300);
    EXPECT_EQ(dc.deviceCaps(VERTRES), 200);
    EXPECT_EQ(dc.deviceCaps(LOGPIXELSX), 96);
    EXPECT_EQ(dc.deviceCaps(PHYSICALWIDTH), 0);
}

TEST(PackedDib, ThreeByTwoIsHeaderAndTwoPaddedRowsBottomFirst) {
    QImage image(3, 2, QImage::Format_RGB32);
    // No two channel values in the top row are alike, so a swapped channel, pixel or row shows up
    // in the byte comparison below.
    image.setPixel(0, 0, qRgb(1, 2, 3));
    image.setPixel(1, 0, qRgb(4, 5, 6));
    image.setPixel(2, 0, qRgb(7, 8, 9));
    for (int x = 0; x < 3; ++x)
        image.setPixel(x, 1, qRgb(0x10 + x, 0x20, 0x30));
    const MemHandle block = export_packed_dib(image, 24);
    ASSERT_NE(block, 0u);
    // A row of three 24-bit pixels takes 9 bytes and is padded to the next multiple of four, 12.
    // With the 40-byte header that makes 40 + 24 = 64.
    ASSERT_EQ(mem_size(block), 40u + 2 * 12);
    const auto *p = static_cast<const unsigned char *>(mem_lock(block));
    std::uint32_t size, compression, image_bytes;
    std::int32_t width, height;
    std::uint16_t planes, bits;
    // The fields are copied out at their byte offsets instead of through a header struct, which
    // checks the layout itself and assumes no alignment.
    std::memcpy(&size, p, 4);
    std::memcpy(&width, p + 4, 4);
    std::memcpy(&height, p + 8, 4);
    std::memcpy(&planes, p + 12, 2);
    std::memcpy(&bits, p + 14, 2);
    std::memcpy(&compression, p + 16, 4);
    std::memcpy(&image_bytes, p + 20, 4);
    EXPECT_EQ(size, 40u);
    EXPECT_EQ(width, 3);
    EXPECT_EQ(height, 2); // positive: bottom row first
    EXPECT_EQ(planes, 1);
    EXPECT_EQ(bits, 24);
    EXPECT_EQ(compression, 0u);
    EXPECT_EQ(image_bytes, 24u);
    // Channels are stored blue, green, red: qRgb(0x10, 0x20, 0x30) becomes 30 20 10. The last
    // three bytes of each row are padding and must be zero.
    const unsigned char bottom[12] = {0x30, 0x20, 0x10, 0x30, 0x20, 0x11,
                                      0x30, 0x20, 0x12, 0,    0,    0};
    const unsigned char top[12] = {3, 2, 1, 6, 5, 4, 9, 8, 7, 0, 0, 0};
    EXPECT_EQ(std::memcmp(p + 40, bottom, 12), 0);
    EXPECT_EQ(std::memcmp(p + 52, top, 12), 0);

    // The effects library reads the block as its own.
    zarn_effects::DibLayout layout;
    // Asserted because the fields of `layout` mean something only after a successful description.
    ASSERT_TRUE(zarn_effects::describe_dib(p, mem_size(block), layout));
    EXPECT_EQ(layout.width, 3);
    EXPECT_EQ(layout.bits, 24);
    EXPECT_EQ(layout.stride, 12u);
    // Header and rows go in as separate pointers, each with its own length. The two rows need
    // exactly 24 bytes; with 23 the import gives a null image and not a partly filled one.
    EXPECT_EQ(import_packed_dib(p, 40, p + 40, 24), image);
    EXPECT_TRUE(import_packed_dib(p, 40, p + 40, 23).isNull());
    mem_unlock(block);
    mem_free(block);

    // A depth the export does not write gives handle 0, so there is nothing to free.
    EXPECT_EQ(export_packed_dib(image, 16), 0u);
    EXPECT_EQ(export_packed_dib(image, 24, 2), 0u); // first row past the bottom
    const MemHandle wide = export_packed_dib(image, 32);
    // At 32 bits a row is 3 x 4 = 12 bytes with no padding, which happens to match the padded
    // 24-bit row.
    EXPECT_EQ(mem_size(wide), 40u + 2 * 12);
    mem_free(wide);
}

TEST(PackedDib, EightBitsCarryATableAndARowRangeTakesThoseRows) {
    QImage image(5, 4, QImage::Format_RGB32);
    // One shade per row, so any pixel read back tells which image row it came from.
    const QRgb shades[4] = {qRgb(200, 0, 0), qRgb(0, 200, 0), qRgb(0, 0, 200), qRgb(9, 9, 9)};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            image.setPixel(x, y, shades[y]);
    const MemHandle block = export_packed_dib(image, 8, 1, 2);
    ASSERT_NE(block, 0u);
    // The table always has 256 entries of 4 bytes here, 1,024 in all, though only two shades occur
    // in the exported rows. Each row of 5 one-byte pixels is padded to 8.
    ASSERT_EQ(mem_size(block), 40u + 1024 + 2 * 8);
    const auto *p = static_cast<const unsigned char *>(mem_lock(block));
    std::int32_t height;
    std::uint16_t bits;
    std::memcpy(&height, p + 8, 4);
    std::memcpy(&bits, p + 14, 2);
    EXPECT_EQ(height, 2);
    EXPECT_EQ(bits, 8);
    // The rows read back are image rows 1 and 2, the lower one stored first.
    const QImage back = import_packed_dib(p, 40 + 1024, p + 40 + 1024, 16);
    ASSERT_EQ(back.size(), QSize(5, 2));
    // The shades are compared exactly, so the table has to hold these very colours and not near
    // matches.
    EXPECT_EQ(back.pixel(3, 0), shades[1]);
    EXPECT_EQ(back.pixel(3, 1), shades[2]);
    mem_unlock(block);
    mem_free(block);

    // A row count past the bottom takes the rows that are there.
    const MemHandle tail = export_packed_dib(image, 24, 3, 10);
    ASSERT_NE(tail, 0u);
    // Only row 3 remains from the requested start, and its 5 x 3 = 15 bytes are padded to 16.
    EXPECT_EQ(mem_size(tail), 40u + 16);
    mem_free(tail);
}

TEST(PackedDib, EveryWidthKeepsEachPixelsBytes) {
    // At 24 bits these widths meet every amount of padding: widths 1, 2, 3 and 4 need 1, 2, 3 and
    // 0 bytes, and then the pattern repeats.
    for (int bits : {24, 32})
        for (int width = 1; width <= 9; ++width) {
            QImage image(width, 3, QImage::Format_RGB32);
            // Red varies with x, green with y and blue with both, so a pixel taken from the wrong
            // place differs. The largest value is 8 x 20 + 1 = 161, so no channel overflows a
            // byte.
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < width; ++x)
                    image.setPixel(x, y, qRgb(x * 20 + 1, y * 30 + 2, x * 7 + y + 3));
            const MemHandle block = export_packed_dib(image, bits);
            const auto *p = static_cast<const unsigned char *>(mem_lock(block));
            ASSERT_NE(p, nullptr);
            // Bits are rounded up to whole 32-bit words: width 5 at 24 bits gives (120 + 31) / 32
            // = 4 words, or 16 bytes for 15 bytes of pixels.
            const int stride = (width * bits + 31) / 32 * 4, step = bits / 8;
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < width; ++x) {
                    // Rows are stored bottom first, so image row 0 is the last of the three, at
                    // index 2 - 0.
                    const unsigned char *at = p + 40 + (2 - y) * stride + x * step;
                    const QRgb c = image.pixel(x, y);
                    EXPECT_EQ(at[0], qBlue(c)) << bits << " " << width << " " << x;
                    EXPECT_EQ(at[1], qGreen(c)) << bits << " " << width << " " << x;
                    EXPECT_EQ(at[2], qRed(c)) << bits << " " << width << " " << x;
                    // The fourth byte is written as zero although the image's own pixels carry an
                    // alpha of 0xFF.
                    if (bits == 32) {
                        EXPECT_EQ(at[3], 0) << width << " " << x;
                    }
                }
            // Here `y` counts stored rows, not image rows; each one must have clean padding, so no
            // flip is needed. At 32 bits the inner loop has nothing to do.
            for (int y = 0; y < 3; ++y)
                for (int pad = width * step; pad < stride; ++pad)
                    EXPECT_EQ(p[40 + y * stride + pad], 0) << bits << " " << width;
            mem_unlock(block);
            mem_free(block);
        }
}

// A bare header of width x 1 pixels, then `extra` (masks or colour table), then one row.
std::vector<unsigned char> one_row_dib(int width, int bits, std::uint32_t compression,
                                       std::uint32_t used, std::vector<unsigned char> extra,
                                       std::vector<unsigned char> row) {
    // The vector starts out zeroed, so header fields not written below, such as the image size at
    // offset 20, stay 0.
    std::vector<unsigned char> b(40);
    const std::uint32_t words[] = {40, std::uint32_t(width), 1};
    std::memcpy(b.data(), words, 12);
    const std::uint16_t planes_bits[] = {1, std::uint16_t(bits)};
    std::memcpy(b.data() + 12, planes_bits, 4);
    std::memcpy(b.data() + 16, &compression, 4);
    // Offset 32 holds the number of table colours in use. It is 2 for the cases with a table and 0
    // for those with masks or neither.
    std::memcpy(b.data() + 32, &used, 4);
    b.insert(b.end(), extra.begin(), extra.end());
    b.insert(b.end(), row.begin(), row.end());
    return b;
}

TEST(PackedDib, ImportReadsEveryUncompressedDepth) {
    // A table entry is four bytes in the order blue, green, red, unused, so {0, 0, 255, 0} is red.
    const std::vector<unsigned char> two_colours = {0, 0, 255, 0, 255, 0, 0, 0}; // red, blue
    // Three little-endian words, the masks for red, green and blue: 0xF800, 0x07E0 and 0x001F.
    const std::vector<unsigned char> masks565 = {0, 0xF8, 0, 0, 0xE0, 0x07, 0, 0, 0x1F, 0, 0, 0};
    // Packed pixels run from the high bits down: 0x40 is 01000000, giving indices 0, 1, 0, and the
    // nibbles of 0x01 0x70 give 0, 1, 7. Sixteen-bit pixels are little-endian, so 00 7C is 0x7C00,
    // full red in 5-5-5. The refused row holds 8 bytes where three 24-bit pixels need 12.
    struct Case {
        const char *name;
        std::vector<unsigned char> block;
        // How many bytes at the end of `block` are pixels; everything before them is header plus
        // table or masks.
        std::size_t row_size;
        std::vector<QRgb> expected; // empty: refused
    } cases[] = {
        {"1 bit",
         one_row_dib(3, 1, 0, 2, two_colours, {0x40, 0, 0, 0}),
         4,
         {qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(255, 0, 0)}},
        {"4 bits",
         one_row_dib(3, 4, 0, 2, two_colours, {0x01, 0x70, 0, 0}),
         4,
         {qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(0, 0, 0)}}, // index 7 lies past the table
        {"8 bits",
         one_row_dib(2, 8, 0, 2, two_colours, {1, 0, 0, 0}),
         4,
         {qRgb(0, 0, 255), qRgb(255, 0, 0)}},
        {"16 bits 5-5-5",
         one_row_dib(2, 16, 0, 0, {}, {0x00, 0x7C, 0x1F, 0x00}),
         4,
         {qRgb(255, 0, 0), qRgb(0, 0, 255)}},
        {"16 bits masked 5-6-5",
         one_row_dib(2, 16, 3, 0, masks565, {0xE0, 0x07, 0x00, 0xF8}),
         4,
         {qRgb(0, 255, 0), qRgb(255, 0, 0)}},
        {"32 bits", one_row_dib(1, 32, 0, 0, {}, {1, 2, 3, 0}), 4, {qRgb(3, 2, 1)}},
        {"32 bits, the fourth byte ignored",
         one_row_dib(1, 32, 0, 0, {}, {1, 2, 3, 0x80}),
         4,
         {qRgb(3, 2, 1)}},
        {"32 bits masked, blue in the high byte",
         one_row_dib(1, 32, 3, 0, {0xFF, 0, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0xFF, 0}, {1, 2, 3, 0}),
         4,
         {qRgb(1, 2, 3)}},
        {"run-length coded", one_row_dib(1, 8, 1, 2, two_colours, {0, 0, 0, 0}), 4, {}},
        {"colour table cut short", one_row_dib(1, 8, 0, 2, {0, 0, 255, 0}, {}), 0, {}},
        {"row cut short", one_row_dib(3, 24, 0, 0, {}, {1, 2, 3, 4, 5, 6, 7, 8}), 8, {}},
    };
    for (const Case &k : cases) {
        // The block is split where the row begins, as callers with separate header and pixel
        // pointers do. For the short table this leaves 44 bytes of header where two entries need
        // 48.
        const unsigned char *rows = k.block.data() + k.block.size() - k.row_size;
        const QImage image =
            import_packed_dib(k.block.data(), k.block.size() - k.row_size, rows, k.row_size);
        if (k.expected.empty()) {
            EXPECT_TRUE(image.isNull()) << k.name;
            continue;
        }
        // Asserted because the loop below uses the image's width to index `expected`.
        ASSERT_EQ(image.width(), int(k.expected.size())) << k.name;
        for (int x = 0; x < image.width(); ++x)
            EXPECT_EQ(image.pixel(x, 0), k.expected[std::size_t(x)]) << k.name << " " << x;
    }
}

TEST(PackedDib, LibrariesCopyBitmapsOntoContextsById) {
    // The hooks are process-wide function pointers, so the test clears them again at its end.
    install_display_hooks();
    PixelCanvas c(10, 10);
    QImage red(2, 2, QImage::Format_RGB32);
    red.fill(qRgb(255, 0, 0));
    // Only one corner is blue, so a copy that is flipped or mirrored puts it in the wrong place.
    red.setPixel(0, 1, qRgb(0, 0, 255)); // bottom left
    const MemHandle block = export_packed_dib(red, 24);
    auto *p = static_cast<unsigned char *>(mem_lock(block));
    // The 2 x 2 source is stretched to 4 x 4 at (3, 4), so each source pixel covers a 2 x 2 patch.
    // The blue corner lands on columns 3 to 4 and rows 6 to 7, and column 7 is the first one
    // untouched. At 24 bits there is no table, so the pixels start at p + 40.
    DibCopyRequest request{c.dc.id(), 3, 4, 4, 4, 0, 0, 2, 2, p + 40, p, 0, SRCCOPY};
    EXPECT_TRUE(platform_copy_dib(request));
    EXPECT_EQ(c.at(3, 4), 0xFFFF0000u);
    EXPECT_EQ(c.at(3, 7), 0xFF0000FFu);
    EXPECT_EQ(c.at(6, 7), 0xFFFF0000u);
    EXPECT_FALSE(c.ink(7, 7));
    // An id that belongs to no context makes the copy fail.
    request.device_context = c.dc.id() + 1000;
    EXPECT_FALSE(platform_copy_dib(request));
    mem_unlock(block);
    mem_free(block);
    EXPECT_EQ(DrawContext::fromId(c.dc.id()), &c.dc);

    // Display bitmaps kept by id are freed through the same hooks.
    std::weak_ptr<Bitmap> watch;
    std::uint32_t id;
    {
        // The local pointer ends with this block, after which only the id table keeps the bitmap
        // alive. The weak pointer can then show whether deleting by id really frees it.
        auto bitmap = create_color_bitmap(4, 4);
        watch = bitmap;
        id = register_bitmap_id(bitmap);
    }
    EXPECT_NE(id, 0u);
    // The pointer from lock() lives only for this statement; one kept longer would hold the bitmap
    // past the deletion below.
    EXPECT_EQ(bitmap_of_id(id), watch.lock());
    EXPECT_TRUE(platform_delete_display_object(id));
    EXPECT_TRUE(watch.expired());
    EXPECT_FALSE(bitmap_of_id(id));
    // An id is spent once deleted, so a second deletion reports failure. A null bitmap gets id 0,
    // which is why 0 can mean "none".
    EXPECT_FALSE(platform_delete_display_object(id));
    EXPECT_EQ(register_bitmap_id(nullptr), 0u);
    platform_set_dib_copier(nullptr);
    platform_set_display_object_deleter(nullptr);
}

TEST(BackingImage, DrawingOutsidePaintAppearsOnTheNextPaint) {
    BackingImageView view;
    view.resize(60, 40);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // The alpha byte is forced to full on each grabbed pixel, so the comparison depends on colour
    // alone.
    EXPECT_EQ(view.grab().toImage().pixel(20, 20) | 0xFF000000u, 0xFFFFFFFFu);
    {
        DrawContext dc(view);
        EXPECT_FALSE(dc.isPrinting());
        dc.selectPen(null_pen());
        dc.selectBrush(solid_brush(make_color(0, 0, 255)));
        // Right and bottom edges are exclusive, and without a pen the fill ends one pixel earlier
        // still: it covers 10 to 29. That is why (30, 30) is expected to stay white.
        dc.rectangle(10, 10, 31, 31);
    }
    // The drawing went to the backing image, not the screen: the paint event copies it.
    EXPECT_EQ(view.backingImage().pixel(20, 20), 0xFF0000FFu);
    QApplication::processEvents();
    const QImage shown = view.grab().toImage();
    // A picture is written only when the environment variable is set, for looking at the result by
    // eye.
    if (qEnvironmentVariableIsSet("TESSARY_TEST_PICTURES"))
        shown.save(qEnvironmentVariable("TESSARY_TEST_PICTURES") + "/view_grab.png");
    EXPECT_EQ(shown.pixel(20, 20) | 0xFF000000u, 0xFF0000FFu);
    EXPECT_EQ(shown.pixel(30, 30) | 0xFF000000u, 0xFFFFFFFFu);
    // Growing the view keeps what was drawn.
    view.resize(90, 70);
    QApplication::processEvents();
    EXPECT_EQ(view.backingImage().pixel(20, 20), 0xFF0000FFu);
    // This point lies in the area gained by growing from 60 x 40 to 90 x 70, which must come up
    // white.
    EXPECT_EQ(view.backingImage().pixel(80, 60), 0xFFFFFFFFu);
}

// A view that draws a red box whenever it is painted.
class PaintingView : public BackingImageView {
public:
    int paints = 0;

protected:
    // Drawing here takes the same kind of context as drawing outside a paint. If it also requested
    // an update, each paint would cause the next and the view would never come to rest.
    void paintContent(const QRect &) override {
        ++paints;
        DrawContext dc(*this);
        dc.selectPen(null_pen());
        dc.selectBrush(solid_brush(make_color(255, 0, 0)));
        dc.rectangle(5, 5, 16, 16);
    }
};

TEST(BackingImage, DrawingDuringPaintIsCopiedWithoutAskingForMorePaints) {
    PaintingView view;
    view.resize(30, 30);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const QImage shown = view.grab().toImage();
    EXPECT_EQ(shown.pixel(10, 10) | 0xFF000000u, 0xFFFF0000u);
    EXPECT_EQ(shown.pixel(20, 20) | 0xFF000000u, 0xFFFFFFFFu);
    QApplication::processEvents();
    // Showing and grabbing may paint any number of times, so no fixed count is expected. The count
    // is read once pending events are done, and must then hold still for 50 ms.
    const int settled = view.paints;
    QTest::qWait(50);
    QApplication::processEvents();
    EXPECT_EQ(view.paints, settled);
}

// Two slots; the "current view" picks the slot, and changes between acquire and release.
struct TwoSlotSource : DrawContextSource {
    DrawContext contexts[2];
    int uses[2] = {0, 0};
    int current = 0;
    // The chosen slot is written to the caller's variable, since `current` may have changed by the
    // time of the release.
    DrawContext *acquireDrawContext(int &slot) override {
        slot = current;
        ++uses[slot];
        return &contexts[slot];
    }
    // Trusts the slot passed in and does not look at `current`.
    void releaseDrawContext(int slot) override { --uses[slot]; }
};

TEST(DrawContextLease, ReleasesToTheSlotItCameFrom) {
    TwoSlotSource source;
    {
        DrawContextLease lease(source);
        EXPECT_EQ(lease.get(), &source.contexts[0]);
        source.current = 1; // a drag moves the current view
        {
            DrawContextLease nested(source);
            EXPECT_EQ(nested.get(), &source.contexts[1]);
        }
        // The nested lease has given back slot 1, while the outer one still holds slot 0.
        EXPECT_EQ(source.uses[0], 1);
        EXPECT_EQ(source.uses[1], 0);
    }
    // Had the outer lease released the current slot instead of its own, the counts would end at 1
    // and -1.
    EXPECT_EQ(source.uses[0], 0);
    EXPECT_EQ(source.uses[1], 0);
}

// A font's size is logical, as a pen's width is: on a mapping that triples, as a printer's
// does, the text is three times as large, at the mapped point, and its extent stays logical.
TEST(Text, FontSizeFollowsTheMapping) {
    QFont font("DejaVu Sans");
    // A size in pixels, unlike one in points, does not depend on the screen's density.
    font.setPixelSize(10);
    // Unites the inked pixels into one bounding box. The box stays empty when nothing was drawn,
    // which the assertions below catch before any sizes are compared.
    auto ink_box = [](PixelCanvas &c) {
        QRect box;
        for (int y = 0; y < c.image().height(); ++y)
            for (int x = 0; x < c.image().width(); ++x)
                if (c.ink(x, y)) box |= QRect(x, y, 1, 1);
        return box;
    };
    PixelCanvas plain(200, 100);
    plain.dc.selectFont({font, 0});
    plain.dc.setBkMode(TRANSPARENT);
    plain.dc.textOut(2, 2, "Hello");
    const QSize logical = plain.dc.textExtent("Hello");

    PixelCanvas tripled(200, 100);
    // In GDI the extents count only in the scalable mapping modes, so the mode is set first.
    // Extents of 1 and 3 then take the logical point (2, 2) to pixel (6, 6).
    tripled.dc.setMapMode(MM_ANISOTROPIC);
    tripled.dc.setWindowExt(QSize(1, 1));
    tripled.dc.setViewportExt(QSize(3, 3));
    tripled.dc.selectFont({font, 0});
    tripled.dc.setBkMode(TRANSPARENT);
    tripled.dc.textOut(2, 2, "Hello");
    tripled.save("text_tripled");
    EXPECT_EQ(tripled.dc.textExtent("Hello"), logical);

    const QRect small = ink_box(plain), large = ink_box(tripled);
    ASSERT_FALSE(small.isEmpty());
    ASSERT_FALSE(large.isEmpty());
    // Glyphs are rasterised afresh at the larger size, so their edges do not fall at exact
    // multiples. Six pixels here are two pixels of the small text.
    EXPECT_NEAR(large.width(), 3 * small.width(), 6);
    EXPECT_NEAR(large.height(), 3 * small.height(), 6);
    EXPECT_NEAR(large.left(), 3 * small.left(), 3);
    EXPECT_NEAR(large.top(), 3 * small.top(), 3);
}

TEST(Text, AlignmentBackgroundAndEscapement) {
    PixelCanvas c(120, 120);
    QFont font("DejaVu Sans");
    font.setPixelSize(16);
    c.dc.selectFont({font, 0});
    const QSize extent = c.dc.textExtent("Hello");
    EXPECT_GT(extent.width(), 30);
    EXPECT_GE(extent.height(), 16);

    // Top-left alignment: the text lies right of and below the point.
    c.dc.setBkColor(make_color(255, 255, 0));
    c.dc.textOut(10, 10, "Hello");
    EXPECT_EQ(c.at(10, 10), 0xFFFFFF00u); // opaque background cell starts at the point
    EXPECT_FALSE(c.ink(9, 9));
    // The cell covers columns 10 to 10 + width - 1, so this is its last column and the next check
    // looks at the first one beyond it.
    EXPECT_EQ(c.at(10 + extent.width() - 1, 10 + extent.height() - 2), 0xFFFFFF00u);
    EXPECT_NE(c.at(10 + extent.width(), 12), 0xFFFFFF00u);
    // Right-bottom alignment, transparent: the text lies left of and above the point.
    c.dc.setBkMode(TRANSPARENT);
    c.dc.setTextAlign(TA_RIGHT | TA_BOTTOM);
    c.dc.textOut(110, 60, "Hello");
    // Ink is counted on each side of column 110, the alignment point. Right-aligned text may leave
    // none at or past it.
    int ink_left = 0, ink_right = 0;
    for (int y = 40; y < 60; ++y)
        for (int x = 60; x < 120; ++x)
            if (c.ink(x, y)) (x < 110 ? ink_left : ink_right)++;
    EXPECT_GT(ink_left, 20);
    EXPECT_EQ(ink_right, 0);
    // Escapement 900: the text runs upward from the point.
    c.dc.setTextAlign(TA_LEFT | TA_BASELINE);
    c.dc.selectFont({font, 900});
    c.dc.textOut(60, 115, "Hello");
    c.save("text");
    // Upward text fills the columns around x = 60 above the point. Row 112 to the right of it is
    // where level text would have run, so it must be empty.
    int above = 0, right = 0;
    for (int y = 60; y < 115; ++y)
        for (int x = 45; x < 61; ++x)
            above += c.ink(x, y);
    for (int x = 62; x < 110; ++x)
        right += c.ink(x, 112);
    EXPECT_GT(above, 20);
    EXPECT_EQ(right, 0);

    // Update mode: the current position advances by the text's width.
    c.dc.selectFont({font, 0});
    // With this flag the point given to textOut is ignored and the text starts at the current
    // position, here (5, 80). The level font is selected first so that the advance is horizontal.
    c.dc.setTextAlign(TA_UPDATECP);
    c.dc.moveTo(5, 80);
    c.dc.textOut(0, 0, "Hello");
    EXPECT_EQ(c.dc.currentPosition(), QPoint(5 + extent.width(), 80));
}

TEST(Text, ExtendedOutputFillsClipsAndPlacesCharacters) {
    PixelCanvas c(100, 40);
    QFont font("DejaVu Sans");
    font.setPixelSize(14);
    c.dc.selectFont({font, 0});
    c.dc.setBkMode(TRANSPARENT);
    c.dc.setBkColor(make_color(0, 255, 0));
    // The right and bottom edges are exclusive, so the box covers columns 5 to 29 and rows 5 to
    // 24.
    const EdgeRect box{5, 5, 30, 25};
    // ETO_OPAQUE fills the box with the background colour even though the background mode is
    // transparent. The eight wide letters run far past column 30, so the clip has something to
    // cut.
    c.dc.extTextOut(8, 8, ETO_OPAQUE | ETO_CLIPPED, &box, "WWWWWWWW", nullptr);
    EXPECT_EQ(c.at(5, 5), 0xFF00FF00u);
    EXPECT_EQ(c.at(29, 24), 0xFF00FF00u);
    for (int y = 0; y < 40; ++y)
        EXPECT_FALSE(c.ink(30, y) || c.ink(40, y)) << y;
    // Spaced characters: each starts at its advance.
    const int advances[] = {20, 20, 20};
    c.dc.extTextOut(35, 10, 0, nullptr, "III", advances);
    c.save("ext_text");
    for (int x0 : {35, 55, 75}) {
        bool inked = false;
        for (int x = x0; x < x0 + 6; ++x)
            inked = inked || c.ink(x, 18);
        EXPECT_TRUE(inked) << x0;
        EXPECT_FALSE(c.ink(x0 + 12, 18)) << x0;
    }
}

// Clipped text, level and on a transparent background, keeps exactly the pixels of the same
// text drawn unclipped inside its box and leaves every pixel outside it as it was: whether
// the text fits its box, touches an edge of it or runs out of it on any side.
TEST(Text, ClippedTextKeepsTheUnclippedPixelsInsideItsBoxAndNoneOutside) {
    const QPoint corner(20, 10);
    // Tallies of the cases whose unclipped text leaves the box and of those that stay inside. The
    // sweep makes 648 cases, and these show that it covers both sorts.
    int reaching_out = 0, staying_inside = 0;
    for (const int pixels : {12, 15}) {
        QFont font("DejaVu Sans");
        font.setPixelSize(pixels);
        for (const char *text : {"Field 1234", "Wg|", "jy"})
            for (const int width : {12, 40, 90})
                for (const int height : {8, 14, 18, 24})
                    for (const int dx : {-2, 0, 1})
                        for (const int dy : {-3, 0, 2}) {
                            const EdgeRect edges{corner.x(), corner.y(), corner.x() + width,
                                                 corner.y() + height};
                            // The two canvases differ only in the clip, so any difference in their
                            // pixels comes from clipping.
                            PixelCanvas clipped(140, 50), whole(140, 50);
                            for (PixelCanvas *c : {&clipped, &whole}) {
                                c->dc.selectFont({font, 0});
                                c->dc.setBkMode(TRANSPARENT);
                                c->dc.setTextColor(make_color(20, 30, 40));
                            }
                            const int x = edges.left + dx, y = edges.top + dy;
                            clipped.dc.extTextOut(x, y, ETO_CLIPPED, &edges, text, nullptr);
                            whole.dc.extTextOut(x, y, 0, nullptr, text, nullptr);
                            // QRect takes its second corner as inclusive, hence the step back from
                            // the exclusive edges.
                            const QRect inside(QPoint(edges.left, edges.top),
                                               QPoint(edges.right - 1, edges.bottom - 1));
                            bool outside_ink = false;
                            for (int py = 0; py < 50; ++py)
                                for (int px = 0; px < 140; ++px) {
                                    const bool in = inside.contains(px, py);
                                    outside_ink = outside_ink || (!in && whole.ink(px, py));
                                    // Outside the box the canvas must still be untouched white;
                                    // inside, the colour must match exactly, not just the presence
                                    // of ink.
                                    const QRgb want = in ? whole.at(px, py) : 0xFFFFFFFFu;
                                    // Asserted so that the first wrong pixel ends the test,
                                    // instead of up to 7,000 messages for each case.
                                    ASSERT_EQ(clipped.at(px, py), want)
                                        << text << " " << pixels << "px in " << width << " x "
                                        << height << " from " << dx << ", " << dy << " at " << px
                                        << ", " << py;
                                }
                            (outside_ink ? reaching_out : staying_inside)++;
                        }
    }
    // Both kinds of text were met.
    EXPECT_GT(reaching_out, 0);
    EXPECT_GT(staying_inside, 0);
}

} // namespace
