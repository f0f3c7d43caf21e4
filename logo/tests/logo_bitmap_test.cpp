#include "logo/logo_bitmap.h"
#include "logo_fixture.h"
#include "testing/temp_folder.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using testing_support::TempFolder;

LogoBlock load(const QByteArray &file) {
    TempFolder folder("logo");
    write_file(folder.file("zarnLOGH.SYS"), file);
    return LoadLogoBitmap(folder.path().string(), "zarnLOGH.SYS");
}

TEST(LogoBitmap, APlainBitmapLoadsWholeIntoABlockTwoBytesLonger) {
    const QByteArray file = bmp_file(test_picture(40, 30));
    const LogoBlock block = load(file);
    ASSERT_EQ(block.size(), std::size_t(file.size()) + 2);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(block.data()), file.size()), file);
    EXPECT_EQ(block[block.size() - 2], 0);
    EXPECT_EQ(block[block.size() - 1], 0);
    LogoHeader header;
    ASSERT_TRUE(read_logo_header(block, header));
    EXPECT_EQ(header.width, 40);
    EXPECT_EQ(header.height, 30);
    EXPECT_EQ(header.bits_per_pixel, 24);
    EXPECT_EQ(header.colour_count, 0u);
}

TEST(LogoBitmap, OnlyTheBytesTheSizeFieldCountsAreLoaded) {
    QByteArray file = bmp_file(test_picture(8, 8));
    const qsizetype size = file.size();
    file.append("trailing bytes");
    const LogoBlock block = load(file);
    EXPECT_EQ(block.size(), std::size_t(size) + 2);
}

TEST(LogoBitmap, AColourTableOfColoursUsedOrOfTheWholeDepth) {
    QByteArray file = bmp_file(indexed_test_picture(16, 4));
    LogoHeader header;
    ASSERT_TRUE(read_logo_header(load(file), header));
    EXPECT_EQ(header.bits_per_pixel, 8);
    EXPECT_EQ(header.colour_count, 256u);
    put_u32(file, 46, 0);
    ASSERT_TRUE(read_logo_header(load(file), header));
    EXPECT_EQ(header.colour_count, 256u) << "0 colours used is the whole table";
}

struct Refused {
    const char *what;
    std::function<void(QByteArray &)> spoil;
};

TEST(LogoBitmap, FilesThatAreNotPlainBitmapsCountAsAbsent) {
    const Refused cases[] = {
        {"not BM", [](QByteArray &f) { f[1] = 'A'; }},
        {"shorter than its size field", [](QByteArray &f) { f.chop(1); }},
        {"a size field beyond the real file", [](QByteArray &f) { put_u32(f, 2, 0xFFFFFFF0u); }},
        {"a size field smaller than the headers", [](QByteArray &f) { put_u32(f, 2, 40); }},
        {"a size field cutting the pixels", [](QByteArray &f) { put_u32(f, 2, f.size() - 4); }},
        {"a pixel offset outside the block", [](QByteArray &f) { put_u32(f, 10, f.size() + 10); }},
        {"a pixel offset leaving too few rows",
         [](QByteArray &f) { put_u32(f, 10, f.size() - 10); }},
        {"a pixel offset inside the colour table", [](QByteArray &f) { put_u32(f, 10, 54); }},
        {"a negative height (top-down rows)", [](QByteArray &f) { put_u32(f, 22, 0xFFFFFFFCu); }},
        {"no width", [](QByteArray &f) { put_u32(f, 18, 0); }},
        {"a height beyond any window", [](QByteArray &f) { put_u32(f, 22, 40000); }},
        {"an info header of 108 bytes", [](QByteArray &f) { put_u32(f, 14, 108); }},
        {"an info header of 12 bytes", [](QByteArray &f) { put_u32(f, 14, 12); }},
        {"compressed rows", [](QByteArray &f) { put_u32(f, 30, 1); }},
        {"an unknown depth", [](QByteArray &f) { put_u16(f, 28, 7); }},
        {"more colours used than the depth has", [](QByteArray &f) { put_u32(f, 46, 257); }},
        {"empty", [](QByteArray &f) { f.clear(); }},
        {"only the signature", [](QByteArray &f) { f = "BM"; }},
    };
    const QByteArray good = bmp_file(indexed_test_picture(16, 4));
    ASSERT_FALSE(load(good).empty());
    for (const Refused &c : cases) {
        QByteArray file = good;
        c.spoil(file);
        EXPECT_TRUE(load(file).empty()) << c.what;
    }
}

TEST(LogoBitmap, AMissingFileCountsAsAbsent) {
    TempFolder folder("logo");
    EXPECT_TRUE(LoadLogoBitmap(folder.path().string(), "zarnLOGL.SYS").empty());
    EXPECT_TRUE(read_logo_block(nullptr).empty());
}

TEST(LogoBitmap, TheDisplayDepthChoosesWhichFileComesFirst) {
    for (int depth : {1, 4, 8}) {
        EXPECT_STREQ(logo_file_order(depth).first, "zarnLOGL.SYS") << depth;
        EXPECT_STREQ(logo_file_order(depth).second, "zarnLOGH.SYS") << depth;
    }
    for (int depth : {15, 16, 24, 32}) {
        EXPECT_STREQ(logo_file_order(depth).first, "zarnLOGH.SYS") << depth;
        EXPECT_STREQ(logo_file_order(depth).second, "zarnLOGL.SYS") << depth;
    }
}

TEST(LogoBitmap, ThePictureHasTheFilesPixelsTheRightWayUp) {
    struct Case {
        QImage picture;
        QImage::Format format;
    } cases[] = {
        {test_picture(37, 21), QImage::Format_RGB32},
        {indexed_test_picture(300, 3), QImage::Format_Indexed8},
        {test_picture(9, 7).convertToFormat(QImage::Format_Mono, Qt::ThresholdDither),
         QImage::Format_Indexed8},
    };
    for (const Case &c : cases) {
        const QImage image = logo_image(load(bmp_file(c.picture)));
        ASSERT_FALSE(image.isNull()) << c.picture.format();
        EXPECT_EQ(image.format(), c.format);
        EXPECT_EQ(image.convertToFormat(QImage::Format_RGB32),
                  c.picture.convertToFormat(QImage::Format_RGB32))
            << c.picture.format();
    }
}

TEST(LogoBitmap, IndicesBeyondTheColoursUsedDrawBlack) {
    QByteArray file = bmp_file(indexed_test_picture(4, 1));
    put_u32(file, 46, 2); // the table is still 256 entries long in the file
    const QImage image = logo_image(load(file));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(1, 0), qRgb(254, 7, 1));
    EXPECT_EQ(image.pixel(2, 0), qRgb(0, 0, 0));
}

} // namespace
