// The filter options and bit counts an export asks of the imaging library.
#include "image_export/window_export.h"

#include <gtest/gtest.h>

namespace {

// The default quality of 0 adds no quality entry, so tests of the other options can compare the
// whole text.
SaveWindowImageOptions options_with(int transparent, int quality = 0) {
    SaveWindowImageOptions o;
    o.color_depth = 24;
    o.transparent_mode = transparent;
    o.quality = quality;
    o.key_color = 0x00FF00;
    return o;
}

TEST(ExportOptions, EveryEntryInItsOrder) {
    // Entries come in a fixed order, each ended by \r. The key colour is printed in decimal:
    // 0x00FF00 is 255 × 256 = 65280.
    SaveWindowImageOptions o = options_with(1, 80);
    o.interlaced = 1;
    o.png_filter = 5;
    EXPECT_EQ(ExportOptionText("page.PNG", o), "interlace = 1\rfilterType = 5\rtransparentOn = 1\r"
                                               "transparentClr = 65280\rLOSSY_QUALITY = 80\r");
}

// Mode 1 yields text just for GIF and PNG, matched in any case as "a.Png" shows; mode 2 asks for
// alpha even from types that get no key entries.
TEST(ExportOptions, KeyColourOnlyForGifAndPngAlphaForEveryType) {
    const struct {
        const char *file;
        int transparent;
        const char *text;
    } cases[] = {
        {"a.jpg", 1, ""},
        {"a.gif", 1, "transparentOn = 1\rtransparentClr = 65280\r"},
        {"a.Png", 1, "transparentOn = 1\rtransparentClr = 65280\r"},
        {"a.bmp", 1, ""},
        {"a.jpg", 2, "transparentOn = 1\ralphaOn = 1\r"},
        {"a.gif", 2, "transparentOn = 1\ralphaOn = 1\r"},
        {"a.bmp", 2, "transparentOn = 1\ralphaOn = 1\r"},
        {"a.png", 0, ""},
    };
    for (const auto &c : cases) {
        SaveWindowImageOptions o = options_with(c.transparent);
        EXPECT_EQ(ExportOptionText(c.file, o), c.text) << c.file << " " << c.transparent;
    }
}

TEST(ExportOptions, QualityIsClampedAndStoredBack) {
    // 250 is over the limit, so both the text and the record must show 100. A quality of 0 means
    // no entry at all, not the lowest quality.
    SaveWindowImageOptions o = options_with(0, 250);
    EXPECT_EQ(ExportOptionText("a.jpg", o), "LOSSY_QUALITY = 100\r");
    EXPECT_EQ(o.quality, 100);
    SaveWindowImageOptions none = options_with(0, 0);
    EXPECT_EQ(ExportOptionText("a.jpg", none), "");
}

TEST(ExportOptions, TargetDepthFollowsTheFileType) {
    // GIF is cut to 8 bits but keeps a lower 4, JPG gives 24 whatever was asked, and PNG follows
    // the request unless alpha raises it to 32.
    const struct {
        const char *file;
        int depth, transparent, expected;
    } cases[] = {
        {"a.GIF", 24, 0, 8}, {"a.gif", 4, 0, 4},   {"a.JPG", 8, 0, 24},
        {"a.PNG", 8, 2, 32}, {"a.png", 16, 0, 16}, {"a.jpg", 8, 2, 24},
    };
    for (const auto &c : cases) {
        SaveWindowImageOptions o = options_with(c.transparent);
        o.color_depth = c.depth;
        EXPECT_EQ(ExportTargetDepth(c.file, o), c.expected) << c.file << " " << c.depth;
    }
}

TEST(ExportOptions, PackedBitmapsOfTwentyFourBitsFlipTheirRows) {
    MemHandle dib = 0;
    EXPECT_FALSE(AllocPackedDib24(3, 2, 32, &dib));
    EXPECT_EQ(dib, 0u);
    ASSERT_TRUE(AllocPackedDib24(3, 2, 24, &dib));
    auto *p = static_cast<unsigned char *>(mem_lock(dib));
    EXPECT_EQ(p[14], 24);
    // Rows are padded to a multiple of 4 bytes: 3 pixels × 3 bytes = 9, stored as 12, so two rows
    // of 12 follow the 40-byte header.
    EXPECT_EQ(mem_size(dib), 40u + 2 * 12);
    p[40] = 1;      // first row's first byte
    p[40 + 12] = 2; // second row's
    mem_unlock(dib);
    FlipPackedDib(dib);
    p = static_cast<unsigned char *>(mem_lock(dib));
    EXPECT_EQ(p[40], 2);
    EXPECT_EQ(p[52], 1);
    mem_unlock(dib);
    mem_free(dib);
}

} // namespace
