// XBM files, the bitmaps of resource packs and the cache every loaded bitmap is kept in,
// captures of contexts, and the bitmaps of menu images.
#include "fixtures.h"
#include "image_fixture.h"

#include "image/image_seams.h"
#include "imaging/bitmaps/bitmap_loading.h"
#include "imaging/bitmaps/cdib.h"
#include "imaging/bitmaps/mero_image.h"
#include "imaging/bitmaps/xbm_reader.h"
#include "imaging/imaging_calls.h"

#include "platform/gui/bitmap.h"
#include "platform/gui/draw_context.h"
#include "platform/gui/draw_types.h"
#include "testing/hook_swap.h"
#include "testing/temp_folder.h"

#include <QPdfWriter>

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace {

// 1 for a foreground pixel of the rows (foreground is 0 in them).
int foreground(const XbmBitmap &xbm, int x, int y) {
    // Rows are padded to 16-bit units: a width of 10 takes 25 / 16 * 2 = 2 bytes and a width of 20
    // takes 4.
    const std::size_t row_bytes = std::size_t(xbm.width + 15) / 16 * 2;
    const std::uint8_t byte = xbm.rows[row_bytes * std::size_t(y) + std::size_t(x) / 8];
    // The leftmost pixel is the highest bit, the reverse of the order in the file. Pixel 9 is in
    // byte 1 and is shifted down by 7 - 1 = 6.
    return (byte >> (7 - x % 8) & 1) ? 0 : 1;
}

// Puts both sizes ahead of the bits, as the reader requires, and a hot spot line between them that
// it has to pass over. The form chooses the type of the values.
std::string xbm_text(const char *form, int width, int height, const char *values) {
    return "#define logo_width " + std::to_string(width) + "\n#define logo_height " +
           std::to_string(height) + "\n#define logo_x_hot 1\n" + form + " logo_bits[] = {\n" +
           values + "};\n";
}

TEST(XbmReader, X11RowsTakeWholeBytesLeastSignificantBitFirst) {
    const std::optional<XbmBitmap> xbm =
        ReadXbm(xbm_text("static unsigned char", 10, 2, "   0x01, 0x02, 0xff, 0x03"));
    ASSERT_TRUE(xbm);
    EXPECT_EQ(xbm->width, 10);
    EXPECT_EQ(xbm->height, 2);
    // 0x01 has only its lowest bit set, which is pixel 0, and bit 1 of the second byte, 0x02, is
    // pixel 8 + 1 = 9. The second row, 0xff and 0x03, sets all ten pixels.
    const int first_row[10] = {1, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    for (int x = 0; x < 10; ++x) {
        EXPECT_EQ(foreground(*xbm, x, 0), first_row[x]) << x;
        EXPECT_EQ(foreground(*xbm, x, 1), 1) << x;
    }
}

TEST(XbmReader, X10RowsTakeSixteenBitWords) {
    // Bits 0 and 15 of the first word are pixels 0 and 15, and bit 3 of the second word is pixel
    // 16 + 3 = 19.
    const std::optional<XbmBitmap> xbm = ReadXbm(xbm_text("static short", 20, 1, "0x8001, 0x0008"));
    ASSERT_TRUE(xbm);
    for (int x = 0; x < 20; ++x)
        EXPECT_EQ(foreground(*xbm, x, 0), x == 0 || x == 15 || x == 19 ? 1 : 0) << x;
    EXPECT_TRUE(ReadXbm(xbm_text("static char", 8, 1, "0x00")));
}

TEST(XbmReader, MalformedFilesFail) {
    // The comment marks add four characters, so 123 stars make a line of 127 and 122 stars a line
    // of 126. The two cases below pin the longest line that still reads; the line end is not
    // counted.
    const std::string long_comment = "/*" + std::string(123, '*') + "*/\n";
    const std::string shorter_comment = "/*" + std::string(122, '*') + "*/\n";
    // The cases that fail each spoil one thing. An 8 by 2 bitmap needs two values and gets one;
    // 60000 by 60000 would need 7500 * 60000 = 450 million bytes, which the short text cannot
    // supply.
    struct Case {
        const char *what;
        std::string text;
        bool reads;
    } cases[] = {
        {"bits before the width",
         "static char logo_bits[] = {\n0x00};\n#define logo_width 8\n#define logo_height 1\n",
         false},
        {"a line of 127 characters", long_comment + xbm_text("static char", 8, 1, "0x00"), false},
        {"a line of 126 characters", shorter_comment + xbm_text("static char", 8, 1, "0x00"), true},
        {"too few values", xbm_text("static char", 8, 2, "0x00"), false},
        {"a value without 0x", xbm_text("static char", 8, 1, "12"), false},
        {"a value without digits", xbm_text("static char", 8, 1, "0xg0"), false},
        {"a variable that is not bits",
         "#define a_width 8\n#define a_height 1\n"
         "static char a_mask[] = {\n0x00};\n",
         false},
        {"a size the text cannot fill", xbm_text("static char", 60000, 60000, "0x00"), false},
        {"no text", "", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ReadXbm(c.text).has_value(), c.reads) << c.what;
}

class BitmapLoading : public ::testing::Test {
protected:
    // The cache outlives a single test, so it is emptied on both sides: bitmaps of an earlier test
    // cannot answer a load here, and none from the temporary folder stay behind.
    BitmapLoading() { ClearBitmapCache(); }
    ~BitmapLoading() override { ClearBitmapCache(); }
    testing_support::TempFolder folder{"tessary-bitmaps"};
};

TEST_F(BitmapLoading, BmpNamesAreReadAsXbmFilesAndCached) {
    const std::string logo = folder.file("logo.bmp");
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before the load reads it.
    std::ofstream(logo) << xbm_text("static unsigned char", 10, 2, "0x01, 0x02, 0xff, 0x03");
    int width = 0, height = 0;
    Bitmap *bitmap = LoadBitmapOrXbm(logo.c_str(), &width, &height);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_TRUE(bitmap->monochrome());
    EXPECT_EQ(width, 10);
    EXPECT_EQ(height, 2);
    EXPECT_EQ(bitmap->image().pixelIndex(0, 0), 0) << "a foreground pixel is 0";
    EXPECT_EQ(bitmap->image().pixelIndex(1, 0), 1);

    // The new content is no bitmap at all, so the same pointer and the old size can come only from
    // the cache. A hit must fill in the width and height as well.
    std::ofstream(logo) << "changed";
    int again_width = 0, again_height = 0;
    EXPECT_EQ(LoadBitmapOrXbm(logo.c_str(), &again_width, &again_height), bitmap);
    EXPECT_EQ(again_width, 10);
    EXPECT_EQ(again_height, 2);
    EXPECT_EQ(LoadBitmapOrXbm(folder.file("none.bmp").c_str(), &width, &height), nullptr);
}

TEST_F(BitmapLoading, ProgramAndPackResourcesByName) {
    int width = 0, height = 0;
    Bitmap *program = LoadBitmapOrXbm("288.___", &width, &height);
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(width, program->width());
    EXPECT_GT(width, 0);
    EXPECT_EQ(LoadBitmapOrXbm("logo.___", &width, &height), nullptr) << "no such resource";
    EXPECT_EQ(LoadBitmapOrXbm(".___", &width, &height), nullptr);
    // The text before the two colons names the pack and the text after it the bitmap; an unknown
    // pack gives null below.
    Bitmap *packed = LoadBitmapOrXbm("testpack::x", &width, &height);
    ASSERT_NE(packed, nullptr);
    EXPECT_EQ(height, packed->height());
    EXPECT_EQ(LoadBitmapOrXbm("nopack::x", &width, &height), nullptr);
}

} // namespace

namespace {

// Puts the value together from single bytes, so the fields at offsets 2 and 10 need no alignment
// and the machine's byte order does not matter.
std::uint32_t read32(const std::uint8_t *at) {
    return std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8 | std::uint32_t(at[2]) << 16 |
           std::uint32_t(at[3]) << 24;
}

class Capture : public ::testing::Test {
protected:
    Capture() : memory(create_memory_context()) {
        bitmap = create_compatible_bitmap(*memory, 10, 6);
        memory->selectBitmap(bitmap);
        memory->fillRect(EdgeRect{0, 0, 10, 6}, solid_brush(0xFFFFFF));
        // The colour has red in its low byte, so this is a red block over the top-left quarter of
        // a white 10 by 6 bitmap. The uneven picture lets a flipped or shifted capture show.
        memory->fillRect(EdgeRect{0, 0, 5, 3}, solid_brush(0x0000FF));
    }
    std::unique_ptr<DrawContext> memory;
    std::shared_ptr<Bitmap> bitmap;
};

TEST_F(Capture, HeadersColourTablesAndMasksByBitCount) {
    // The row bytes are ten pixels rounded up to a multiple of four: 24 bits need 30 and take 32,
    // 4 bits need 5 and take 8, 1 bit needs 2 and takes 4. Only the 16-bit form has masks, three
    // of four bytes, and with them compression 3.
    struct Case {
        int bits;
        std::uint32_t colours, masks, compression, row_bytes;
    } cases[] = {
        {24, 0, 0, 0, 32}, {8, 256, 0, 0, 12}, {4, 16, 0, 0, 8},
        {1, 2, 0, 0, 4},   {16, 0, 12, 3, 20}, {32, 0, 0, 0, 40},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bits);
        CDib dib(memory.get(), c.bits, true);
        ASSERT_NE(dib.block(), 0u);
        const std::uint8_t *file = dib.fileHeader();
        // The pixels follow the 14-byte file header, the 40-byte info header, four bytes for each
        // colour and the masks: 54 for 24 bits, 54 + 1024 = 1078 for 8 bits.
        const std::uint32_t offset = 14 + 40 + 4 * c.colours + c.masks;
        EXPECT_EQ(file[0], 'B');
        EXPECT_EQ(file[1], 'M');
        EXPECT_EQ(read32(file + 2), dib.length());
        EXPECT_EQ(read32(file + 10), offset);
        EXPECT_EQ(dib.bits(), file + offset);
        // The length is four bytes more than the offset and the rows together: for 24 bits 54 +
        // 192 + 4 = 250. The file header must state this same length.
        EXPECT_EQ(dib.length(), 58 + 4 * c.colours + c.masks + c.row_bytes * 6);
        EXPECT_EQ(read32(dib.infoHeader() + 16), c.compression) << "compression is never kept";
        EXPECT_EQ(read32(dib.infoHeader() + 4), 10u);
        EXPECT_EQ(read32(dib.infoHeader() + 8), 6u);
    }
}

TEST_F(Capture, StretchDrawsTheCaptureAndNeedsABlock) {
    CDib dib(memory.get(), 24, false);
    auto target = create_memory_context();
    auto picture = create_compatible_bitmap(*target, 20, 12);
    target->selectBitmap(picture);
    // Drawing at twice the size puts the red quarter on columns 0 to 9 and rows 0 to 5, so (2, 2)
    // is red and (15, 9) is white.
    ASSERT_TRUE(dib.Stretch(target.get(), 0, 0, 20, 12, SRCCOPY));
    target->flush();
    EXPECT_EQ(picture->image().pixel(2, 2), qRgb(255, 0, 0)) << "the top-left stays on top";
    EXPECT_EQ(picture->image().pixel(15, 9), qRgb(255, 255, 255));

    // A printer's context has no bitmap to capture.
    testing_support::TempFolder folder{"tessary-capture"};
    QPdfWriter pdf(QString::fromStdString(folder.file("page.pdf")));
    DrawContext printer(pdf);
    CDib nothing(&printer, 24, false);
    EXPECT_EQ(nothing.block(), 0u);
    EXPECT_FALSE(nothing.Stretch(target.get(), 0, 0, 20, 12, SRCCOPY));
}

} // namespace

namespace {

using MenuImage = image_test::ImageObjectTest;

TEST_F(MenuImage, PackBitmapsAndContainerPicturesBecomeBitmaps) {
    EXPECT_TRUE(CMeroImage("testpack::x").IsValid());
    EXPECT_FALSE(CMeroImage("testpack::none").IsValid());
    EXPECT_FALSE(CMeroImage("x.bmp").IsValid()) << "a file name is not a menu image";

    // Static so that the lambda below, which captures nothing, can still name it.
    static ImageId picture = 0;
    // Assigned apart from the initialiser, which runs only once, so that a repeated run of the
    // test wraps a new picture.
    picture = Imaging().wrapDib(
        imaging_test::make_dib24(6, 4, [](int x, int) { return x < 3 ? 0xFF0000u : 0x0000FFu; }));
    ASSERT_NE(picture, 0u);
    // Held in an optional so that the swap can be ended in the middle of the test, before the
    // checks.
    std::optional<HookSwap<ImageObjectSeams>> seams_swap(std::in_place, ImageSeams());
    ImageSeams().findContainer = [](int number, ImageContainerView *out) {
        // Only container 7 exists, so number 8 tests a failed lookup and "x" a name without a
        // number.
        if (number != 7) return false;
        out->image = picture;
        return true;
    };
    CMeroImage container("ImageContainer 7");
    CMeroImage missing("ImageContainer 8");
    CMeroImage no_number("ImageContainer x");
    // The swap is ended and the picture freed before the bitmap is looked at, so the image object
    // has to hold pixels of its own.
    seams_swap.reset();
    Imaging().free(picture);
    ASSERT_TRUE(container.IsValid());
    EXPECT_EQ(container.GetBitmap()->width(), 6);
    // The mask drops the alpha byte. Red on the left and blue on the right also show that the two
    // channels are not exchanged on the way.
    EXPECT_EQ(container.GetBitmap()->image().pixel(0, 0) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(container.GetBitmap()->image().pixel(5, 3) & 0xFFFFFF, 0x0000FFu);
    EXPECT_FALSE(missing.IsValid());
    EXPECT_FALSE(no_number.IsValid());
}

} // namespace
