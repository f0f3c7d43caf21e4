// XBM files, the bitmaps of resource packs and the cache every loaded bitmap is kept in.
#include "imaging/bitmaps/bitmap_loading.h"
#include "imaging/bitmaps/xbm_reader.h"

#include "platform/gui/bitmap.h"
#include "testing/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// 1 for a foreground pixel of the rows (foreground is 0 in them).
int foreground(const XbmBitmap &xbm, int x, int y) {
    const std::size_t row_bytes = std::size_t(xbm.width + 15) / 16 * 2;
    const std::uint8_t byte = xbm.rows[row_bytes * std::size_t(y) + std::size_t(x) / 8];
    return (byte >> (7 - x % 8) & 1) ? 0 : 1;
}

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
    const int first_row[10] = {1, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    for (int x = 0; x < 10; ++x) {
        EXPECT_EQ(foreground(*xbm, x, 0), first_row[x]) << x;
        EXPECT_EQ(foreground(*xbm, x, 1), 1) << x;
    }
}

TEST(XbmReader, X10RowsTakeSixteenBitWords) {
    const std::optional<XbmBitmap> xbm =
        ReadXbm(xbm_text("static short", 20, 1, "0x8001, 0x0008"));
    ASSERT_TRUE(xbm);
    for (int x = 0; x < 20; ++x)
        EXPECT_EQ(foreground(*xbm, x, 0), x == 0 || x == 15 || x == 19 ? 1 : 0) << x;
    EXPECT_TRUE(ReadXbm(xbm_text("static char", 8, 1, "0x00")));
}

TEST(XbmReader, MalformedFilesFail) {
    const std::string long_comment = "/*" + std::string(123, '*') + "*/\n";
    const std::string shorter_comment = "/*" + std::string(122, '*') + "*/\n";
    struct Case {
        const char *what;
        std::string text;
        bool reads;
    } cases[] = {
        {"bits before the width",
         "static char logo_bits[] = {\n0x00};\n#define logo_width 8\n#define logo_height 1\n",
         false},
        {"a line of 127 characters", long_comment + xbm_text("static char", 8, 1, "0x00"), false},
        {"a line of 126 characters", shorter_comment + xbm_text("static char", 8, 1, "0x00"),
         true},
        {"too few values", xbm_text("static char", 8, 2, "0x00"), false},
        {"a value without 0x", xbm_text("static char", 8, 1, "12"), false},
        {"a value without digits", xbm_text("static char", 8, 1, "0xg0"), false},
        {"a variable that is not bits", "#define a_width 8\n#define a_height 1\n"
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
    BitmapLoading() { ClearBitmapCache(); }
    ~BitmapLoading() override { ClearBitmapCache(); }
    testing_support::TempFolder folder{"tessary-bitmaps"};
};

TEST_F(BitmapLoading, BmpNamesAreReadAsXbmFilesAndCached) {
    const std::string logo = folder.file("logo.bmp");
    std::ofstream(logo) << xbm_text("static unsigned char", 10, 2, "0x01, 0x02, 0xff, 0x03");
    int width = 0, height = 0;
    Bitmap *bitmap = LoadBitmapOrXbm(logo.c_str(), &width, &height);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_TRUE(bitmap->monochrome());
    EXPECT_EQ(width, 10);
    EXPECT_EQ(height, 2);
    EXPECT_EQ(bitmap->image().pixelIndex(0, 0), 0) << "a foreground pixel is 0";
    EXPECT_EQ(bitmap->image().pixelIndex(1, 0), 1);

    std::ofstream(logo) << "changed";
    int again_width = 0, again_height = 0;
    EXPECT_EQ(LoadBitmapOrXbm(logo.c_str(), &again_width, &again_height), bitmap);
    EXPECT_EQ(again_width, 10);
    EXPECT_EQ(again_height, 2);
    EXPECT_EQ(LoadBitmapOrXbm(folder.file("none.bmp").c_str(), &width, &height), nullptr);
}

TEST_F(BitmapLoading, ProgramAndPackResourcesByName) {
    int width = 0, height = 0;
    Bitmap *program = LoadBitmapOrXbm("276.___", &width, &height);
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(width, program->width());
    EXPECT_GT(width, 0);
    EXPECT_EQ(LoadBitmapOrXbm("logo.___", &width, &height), nullptr) << "no such resource";
    EXPECT_EQ(LoadBitmapOrXbm(".___", &width, &height), nullptr);
    Bitmap *packed = LoadBitmapOrXbm("testpack::x", &width, &height);
    ASSERT_NE(packed, nullptr);
    EXPECT_EQ(height, packed->height());
    EXPECT_EQ(LoadBitmapOrXbm("nopack::x", &width, &height), nullptr);
}

} // namespace
