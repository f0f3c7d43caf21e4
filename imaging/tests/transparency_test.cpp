// Keys, alpha, masks and opaque bounds.
#include "fixtures.h"

#include "testing/temp_folder.h"

#include <gtest/gtest.h>

using namespace imaging_test;

namespace {

// Only column 0 is green, so (0, 1) and (1, 1) tell a key pixel from an opaque one. Clearing the
// key must make the same pixel count as hit again.
TEST(Transparency, KeyColourIsReported) {
    const std::uint32_t h =
        ImgWrapDib(make_dib24(4, 4, [](int x, int) { return x ? 0x123456u : 0x00FF00u; }));
    std::uint32_t info = 0;
    EXPECT_EQ(ImgTransparency(h, &info), 0);
    EXPECT_EQ(ImgSetKeyColor(h, 0x00FF00), 1);
    EXPECT_NE(ImgTransparency(h, &info), 0);
    // Only the low 24 bits are compared with the key; the alpha test below shows that bit 31 of
    // this word carries a flag.
    EXPECT_EQ(info & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(ImgHitTest(h, 0, 1), 0);
    EXPECT_EQ(ImgHitTest(h, 1, 1), 1);
    EXPECT_EQ(ImgClearKey(h), 1);
    EXPECT_EQ(ImgTransparency(h, &info), 0);
    EXPECT_EQ(ImgHitTest(h, 0, 1), 1);
    ImgFree(h);
}

TEST(Transparency, AlphaPngHasFlagAndBit31) {
    testing_support::TempFolder folder("imaging");
    Rgba picture{4, 3, {}};
    // Alpha climbs by 20 a pixel from 0 to 220, so it stays within a byte. Pixel (0, 0) is fully
    // clear and (1, 0) has alpha 20, which is already enough for a hit.
    for (int i = 0; i < 12; ++i)
        picture.pixels.insert(picture.pixels.end(), {200, 10, 10, std::uint8_t(i * 20)});
    write_png(folder.file("alpha.png"), picture, true);
    const std::uint32_t h = ImgLoadFile(folder.file("alpha.png").c_str(), 0);
    ASSERT_NE(h, 0u);
    std::int32_t flags = 0;
    ASSERT_NE(ImgHeader(h, &flags), nullptr);
    EXPECT_EQ(flags & 8, 8);
    std::uint32_t info = 0;
    EXPECT_NE(ImgTransparency(h, &info), 0);
    EXPECT_NE(info & 0x80000000u, 0u);
    EXPECT_EQ(ImgHitTest(h, 0, 0), 0);
    EXPECT_EQ(ImgHitTest(h, 1, 0), 1);
    // Without its alpha channel the picture has no transparency left.
    const std::uint32_t reduced = ImgReduceColors(h, 16, 0);
    ASSERT_NE(reduced, 0u);
    EXPECT_EQ(ImgTransparency(reduced, &info), 0);
    ImgFree(reduced);
    ImgFree(h);
}

TEST(Transparency, KeyMaskIsZeroAtKeyPixels) {
    // The key pixels run diagonally, so a mask with its rows upside down or its bits mirrored
    // would not match.
    const auto colour = [](int x, int y) { return (x + 2 * y) % 3 == 0 ? 0xFF00FFu : 0x336699u; };
    const std::uint32_t h = ImgWrapDib(make_dib24(11, 5, colour));
    ImgSetKeyColor(h, 0xFF00FF);
    const MemHandle mask = ImgKeyMask(0, h, 0);
    ASSERT_NE(mask, 0u);
    // The block is a 40-byte header with the bit depth at offset 14, then two 4-byte palette
    // entries at 40 and 44, then the pixel bits from 48.
    const std::vector<std::uint8_t> m = block_bytes(mask);
    ASSERT_EQ(m[14], 1);
    EXPECT_EQ(std::uint32_t(m[40] | m[41] << 8 | m[42] << 16), 0xFFFFFFu); // 0: white
    EXPECT_EQ(std::uint32_t(m[44] | m[45] << 8 | m[46] << 16), 0x000000u); // 1: black
    // Eleven one-bit pixels need two bytes, and DIB rows are padded to a multiple of four.
    const std::size_t stride = 4, height = 5;
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 11; ++c) {
            // Rows are stored bottom up, so picture row 0 is the last one, at 48 + 4 * 4 = 64. The
            // leftmost pixel is the highest bit: column 9 is bit 6 of the row's second byte.
            const std::uint8_t byte = m[48 + (height - 1 - r) * stride + c / 8];
            const int bit = (byte >> (7 - c % 8)) & 1;
            EXPECT_EQ(bit, colour(c, r) == 0xFF00FFu ? 0 : 1) << c << "," << r;
        }
    mem_free(mask);
    ImgFree(h);
}

// Runs of neighbouring colours fill whole words of the counting set; repeats count once,
// and colours far apart (the same low bits, a different red) each count, at either depth;
// narrow rows end on pixels read apart from the rest.
TEST(Transparency, ColoursUsedCountsEachColourOnce) {
    struct Case {
        int width, height;
        std::uint32_t (*colour)(int x, int y);
        std::int32_t used;
    };
    // The expected counts follow from the formulas. In the first case y % 64 repeats the upper 64
    // rows in the lower ones, leaving 64 * 512 = 32768 colours; the last has 6 reds times 2 greens
    // or blues, 12 in all.
    const Case cases[] = {
        {512, 128, [](int x, int y) { return std::uint32_t((y % 64) * 512 + x); }, 32768},
        {256, 2, [](int x, int y) { return std::uint32_t(x) << 16 | std::uint32_t(y); }, 512},
        {64, 64, [](int, int) { return 0xFFFFFFu; }, 1},
        {3, 1, [](int x, int) { return x == 1 ? 0u : 0xFFFFFFu; }, 2},
        {1, 3, [](int, int y) { return std::uint32_t(y) << 8; }, 3},
        {6, 2, [](int x, int y) { return std::uint32_t(x) << 16 | std::uint32_t(y) << 4; }, 12},
    };
    for (const Case &c : cases) {
        const std::uint32_t h = ImgWrapDib(make_dib24(c.width, c.height, c.colour));
        EXPECT_EQ(ImgColorsUsed(h), c.used) << c.width << " x " << c.height;
        // The same picture in 32 bits must give the same count, so the added fourth byte may not
        // make colours differ.
        const std::uint32_t wide = ImgConvertDepth(h, 32, 0);
        EXPECT_EQ(ImgColorsUsed(wide), c.used) << c.width << " x " << c.height << " in 32 bits";
        ImgFree(wide);
        ImgFree(h);
    }
}

// The square covers columns and rows 40 to 59. Bounds are inclusive, so the right edge is 59
// rather than 60, and 99 for the whole picture of 100 columns.
TEST(Transparency, OpaqueBoundsOfACentredSquare) {
    const std::uint32_t h = ImgWrapDib(make_dib24(100, 100, [](int x, int y) {
        return x >= 40 && x < 60 && y >= 40 && y < 60 ? 0x804020u : 0x00FF00u;
    }));
    ImgRect bounds{};
    ASSERT_EQ(ImgOpaqueBounds(h, &bounds), 1); // without a key every pixel is opaque
    EXPECT_EQ(bounds.right, 99);
    ImgSetKeyColor(h, 0x00FF00);
    ASSERT_EQ(ImgOpaqueBounds(h, &bounds), 1);
    EXPECT_EQ(bounds.left, 40);
    EXPECT_EQ(bounds.top, 40);
    EXPECT_EQ(bounds.right, 59);
    EXPECT_EQ(bounds.bottom, 59);
    EXPECT_EQ(ImgColorsUsed(h), 2);
    // The new colour is given with red in the low byte, while rgb_at has red in the high one, so
    // 0x0000FF reads back as 0xFF0000. Green is the same in both orders.
    EXPECT_EQ(ImgReplaceColor(h, 0x00FF00, 0x0000FF), 1);
    EXPECT_EQ(rgb_at(h, 0, 0), 0xFF0000u);
    ImgFree(h);
}

} // namespace

namespace {

TEST(Transparency, KeyedDibToAlphaAndBlendedOntoAnother) {
    const MemHandle keyed =
        make_dib24(4, 2, [](int x, int) { return x % 2 ? 0xFF0000u : 0x00FF00u; });
    const std::uint32_t key = 0x00FF00;
    // The key colour turns into alpha 0 and other pixels into 255. The source block is left
    // usable, as the 8-bit conversion below starts from it again.
    const MemHandle alpha = ImgConvertDib(keyed, 32, &key, 0);
    ASSERT_NE(alpha, 0u);
    const std::vector<std::uint8_t> a = block_bytes(alpha);
    ASSERT_EQ(a[14], 32);
    // Byte 3 of each 4-byte pixel is its alpha. Only the first stored row is read, which is enough
    // because the colour depends on the column alone.
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(a[40 + 4 * x + 3], x % 2 ? 255 : 0) << x;
    const MemHandle target = make_dib24(6, 3, [](int, int) { return 0x0000FFu; });
    // The rectangle is inclusive, 4 by 2 pixels, and lands with its corner at (1, 1). Target (1,
    // 1) therefore takes source (0, 0), a key pixel, and (2, 1) takes the red (1, 0), while (0, 0)
    // lies outside.
    const ImgRect from{0, 0, 3, 1};
    ASSERT_EQ(ImgAlphaBlendDib(target, alpha, &from, 1, 1), 1);
    // From here the target is released through its image handle, so it gets no mem_free of its
    // own.
    const std::uint32_t t = ImgWrapDib(target);
    EXPECT_EQ(rgb_at(t, 1, 1), 0x0000FFu); // a key pixel: the target shows through
    EXPECT_EQ(rgb_at(t, 2, 1), 0xFF0000u);
    EXPECT_EQ(rgb_at(t, 0, 0), 0x0000FFu);
    const MemHandle reduced = ImgConvertDib(keyed, 8, &key, 0x22);
    ASSERT_NE(reduced, 0u);
    EXPECT_EQ(block_bytes(reduced)[14], 8);
    mem_free(reduced);
    ImgFree(t);
    mem_free(alpha);
    mem_free(keyed);
}

// The 2 by 2 mask is spread over the 8 by 8 area, so each mask pixel governs a 4 by 4 quarter.
// White lies on the diagonal, which clears the top left and bottom right quarters.
TEST(Transparency, WhiteMaskPixelsBecomeTransparent) {
    const std::uint32_t h = ImgWrapDib(make_dib24(8, 8, [](int, int) { return 0x336699u; }));
    // No pixel has this key colour beforehand, so the misses below come from the mask alone.
    ImgSetKeyColor(h, 0x00FF00);
    const std::uint32_t mask =
        ImgWrapDib(make_dib24(2, 2, [](int x, int y) { return x == y ? 0xFFFFFFu : 0u; }));
    const ImgRect area{0, 0, 7, 7};
    ASSERT_EQ(ImgApplyMask(h, mask, &area), 1);
    EXPECT_EQ(ImgHitTest(h, 1, 1), 0);
    EXPECT_EQ(ImgHitTest(h, 6, 6), 0);
    EXPECT_EQ(ImgHitTest(h, 6, 1), 1);
    EXPECT_EQ(ImgHitTest(h, 1, 6), 1);
    ImgFree(mask);
    ImgFree(h);
}

} // namespace
