/*
 * Checks rotation by right angles at six depths against a slow per-pixel reference, then rotation
 * by other angles and its block-wise variant on 32-bit images. Right-angle results must match the
 * source pixel for pixel and carry over its handle fields; other angles give a larger box with
 * clear corners and transparency by alpha. Rows are stored bottom-up, so expected word lists start
 * with the bottom row, and picture_px does the conversion for tests that think from the top. Each
 * rotation returns a new handle, and source and result are freed separately.
 */
#include "effects/zarn_effects.h"
#include "test_image.h"

#include <gtest/gtest.h>

using namespace zarn_effects;
using namespace test_image;

namespace {

// Reads pixel x of a stored row by bit offset, independent of the library's helpers.
std::uint32_t read_px(const unsigned char *row, int x, int bits) {
    if (bits < 8) {
        // Packed pixels start at the high bits of a byte: at 4 bits, pixel 1 has offset 4 and
        // shift 0, which is the low nibble.
        int off = x * bits;
        return (row[off / 8] >> (8 - bits - off % 8)) & ((1u << bits) - 1);
    }
    std::uint32_t v = 0;
    for (int i = 0; i < bits / 8; ++i)
        v |= std::uint32_t(row[x * (bits / 8) + i]) << (8 * i);
    return v;
}

void fill_pattern(MemHandle h) {
    Access a(h);
    // A fixed seed makes a failure repeatable. Bits 16 and up are used because the low bits of
    // such a generator repeat after short periods. The noise also lands in the source's row
    // padding, which lets the later check prove that padding is not copied over.
    unsigned seed = 12345;
    for (std::size_t i = 0; i < a.layout.pixel_bytes; ++i) {
        seed = seed * 1103515245 + 12345;
        a.row(0)[i] = std::uint8_t(seed >> 16);
    }
}

// Picture position (x from left, y from top) of the stored pixel.
std::uint32_t picture_px(const Access &a, int x, int y) {
    // In a picture of three rows, y = 0 is stored row 2.
    return read_px(a.row(a.layout.height - 1 - y), x, a.layout.bits);
}

struct TurnCase {
    int bits, angle, w, h;
};

class RightAngle : public ::testing::TestWithParam<TurnCase> {};

TEST_P(RightAngle, MatchesPerPixelReference) {
    TurnCase c = GetParam();
    Spec s = spec(c.w, c.h, c.bits);
    MemHandle src = make_image(s);
    fill_pattern(src);
    {
        Access a(src);
        // These values differ from what creation sets (0, -1 and 0), so finding them in the result
        // proves a copy.
        a.image->keyColor = 0x123456;
        a.image->transparencyMode = 3;
        a.image->libWord88 = 77;
    }
    MemHandle dst = ImgRotate(src, c.angle, 0);
    ASSERT_NE(dst, 0u);
    {
        Access a(src), b(dst);
        const int W = c.w, H = c.h;
        bool quarter = c.angle == 90 || c.angle == 270;
        ASSERT_EQ(b.layout.width, quarter ? H : W);
        ASSERT_EQ(b.layout.height, quarter ? W : H);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                // Positions count from the top left. 90 turns counterclockwise: with W = 10, the
                // top right pixel (9, 0) goes to (0, 0). 270 is the opposite turn and brings the
                // bottom left pixel there.
                int rx = x, ry = y;
                if (c.angle == 90)
                    rx = y, ry = W - 1 - x;
                else if (c.angle == 180)
                    rx = W - 1 - x, ry = H - 1 - y;
                else if (c.angle == 270)
                    rx = H - 1 - y, ry = x;
                ASSERT_EQ(picture_px(b, rx, ry), picture_px(a, x, y)) << x << "," << y;
            }
        // The stride divided by the pixel size gives the slots in a row: 10 pixels of 1 bit sit in
        // 32 slots, so slots 10 to 31 must be zero.
        for (int y = 0; y < b.layout.height; ++y) // padding bits stay zero
            for (int x = b.layout.width; x < int(b.layout.stride * 8 / c.bits); ++x)
                ASSERT_EQ(read_px(b.row(y), x, c.bits), 0u);
        EXPECT_EQ(b.image->keyColor, 0x123456u);
        EXPECT_EQ(b.image->transparencyMode, 3);
        EXPECT_EQ(b.image->libWord88, 77);
    }
    free_image(src);
    free_image(dst);
}

std::vector<TurnCase> turn_cases() {
    std::vector<TurnCase> v;
    for (int bits : {1, 4, 8, 16, 24, 32})
        for (int angle : {0, 90, 180, 270}) {
            // Neither size is square, so swapped sides are noticed, and the sides 3, 5, 9 and 10
            // end inside a byte at 1 bit in both orientations.
            v.push_back({bits, angle, 10, 3});
            v.push_back({bits, angle, 5, 9});
        }
    return v;
}

INSTANTIATE_TEST_SUITE_P(AllDepths, RightAngle, ::testing::ValuesIn(turn_cases()),
                         [](const auto &info) {
                             const TurnCase &c = info.param;
                             // GoogleTest wants unique names made of letters, digits and
                             // underscores, such as bits1_angle90_10x3.
                             return "bits" + std::to_string(c.bits) + "_angle" +
                                    std::to_string(c.angle) + "_" + std::to_string(c.w) + "x" +
                                    std::to_string(c.h);
                         });

TEST(RightAngle, ThreeByTwoFixture) {
    MemHandle h = make_image32(3, 2);
    set_words32(h, {4, 5, 6, 1, 2, 3}); // bottom row stored first
    MemHandle r90 = ImgRotate(h, 90, 0), r270 = ImgRotate(h, 270, 0);
    // rows from the top: 3 6 / 2 5 / 1 4, stored bottom-up
    EXPECT_EQ(words32(r90), (std::vector<std::uint32_t>{1, 4, 2, 5, 3, 6}));
    // From the top this picture reads 4 1 / 5 2 / 6 3.
    EXPECT_EQ(words32(r270), (std::vector<std::uint32_t>{6, 3, 5, 2, 4, 1}));
    for (MemHandle m : {h, r90, r270})
        free_image(m);
}

MemHandle square(int side) {
    MemHandle h = make_image32(side, side);
    std::vector<std::uint32_t> w(std::size_t(side) * side);
    // The blue byte runs from 48 to at most 247 and never carries, so red 0x10 and green 0x20 hold
    // for the whole image and can be checked at the centre.
    for (std::size_t i = 0; i < w.size(); ++i)
        w[i] = 0x00102030 + std::uint32_t(i % 200);
    set_words32(h, w);
    return h;
}

TEST(AnyAngle, FortyFiveDegreesGivesTheBoundingBoxWithClearCorners) {
    MemHandle h = square(100);
    MemHandle r = ImgRotate(h, 45, 0);
    ASSERT_NE(r, 0u);
    {
        Access a(r);
        // The diagonal of 100 is 141.4, rounded up to 142.
        EXPECT_EQ(a.layout.width, 142);
        EXPECT_EQ(a.layout.height, 142);
        EXPECT_EQ(a.image->transparencyMode, 1);
        EXPECT_EQ(a.image->keyColor & 0x80000000u, 0x80000000u);
        // The point (10, 10) is not a corner but still lies outside the turned square, so it must
        // be clear as well.
        for (auto [x, y] : {std::pair{0, 0}, {141, 0}, {0, 141}, {141, 141}, {10, 10}})
            EXPECT_EQ(*a.px32(x, y), 0u) << x << "," << y;
        std::uint32_t centre = *a.px32(71, 71);
        EXPECT_EQ(centre >> 24, 255u);
        EXPECT_EQ((centre & 0xFFFF00), 0x102000u);
    }
    free_image(h);
    free_image(r);
}

TEST(AnyAngle, OnlyThirtyTwoBitsTurnByOtherAngles) {
    Spec s = spec(6, 4, 24);
    MemHandle h = make_image(s);
    EXPECT_EQ(ImgRotate(h, 30, 0), 0u);
    MemHandle r = ImgRotate(h, 90, 0);
    ASSERT_NE(r, 0u);
    {
        Access a(r);
        EXPECT_EQ(a.layout.width, 4);
        EXPECT_EQ(a.layout.bits, 24);
    }
    free_image(h);
    free_image(r);
}

TEST(AnyAngle, PixelRules) {
    // plain: alpha 255 inside; key: key colour becomes 0; alpha: passes through
    struct Case {
        int mode;
        std::uint32_t key, pixel, expected;
    } cases[] = {
        {-1, 0, 0x00112233, 0xFF112233},
        {1, 0x00332211, 0x00112233, 0}, // COLORREF red 0x11 green 0x22 blue 0x33
        {1, 0x00332211, 0x00112234, 0xFF112234},
        {1, 0x80000000, 0x40112233, 0x40112233},
    };
    for (const Case &c : cases) {
        MemHandle h = make_image32(20, 20, c.pixel);
        set_transparency(h, c.mode, c.key);
        MemHandle r = ImgRotate(h, 10, 0);
        ASSERT_NE(r, 0u);
        {
            Access a(r);
            EXPECT_EQ(*a.px32(a.layout.width / 2, a.layout.height / 2), c.expected) << c.pixel;
            // The old key colour survives in the low bits, and bit 31 is added to mark
            // transparency by alpha: 0x00332211 becomes 0x80332211.
            EXPECT_EQ(a.image->keyColor, c.key | 0x80000000u);
        }
        free_image(h);
        free_image(r);
    }
}

TEST(AnyAngle, ImagesWiderThanSixteenBitPositions) {
    // 40000 columns overflow 16.16 positions held in 32 bits; the turned copy must still
    // sample the source across its whole width.
    const int w = 40000;
    MemHandle h = make_image32(w, 2);
    std::vector<std::uint32_t> words(std::size_t(w) * 2);
    // Each pixel holds its own column number, so a sampled value tells which source column it came
    // from; the centre must come from near column 20000.
    for (int x = 0; x < w; ++x)
        words[x] = words[w + x] = std::uint32_t(x);
    set_words32(h, words);
    MemHandle r = ImgRotate(h, 1, 0);
    ASSERT_NE(r, 0u);
    {
        Access a(r);
        const int cx = a.layout.width / 2, cy = a.layout.height / 2;
        EXPECT_NEAR(double(*a.px32(cx, cy) & 0xFFFFFF), w / 2.0, 100);
        EXPECT_EQ(*a.px32(cx, cy) >> 24, 255u);
    }
    free_image(h);
    free_image(r);
}

TEST(AnyAngle, OneByOneAtFortyFiveGivesTwoByTwo) {
    MemHandle h = make_image32(1, 1, 0x00AABBCC);
    MemHandle r = ImgRotate(h, 45, 0);
    ASSERT_NE(r, 0u);
    {
        Access a(r);
        EXPECT_EQ(a.layout.width, 2);
        EXPECT_EQ(a.layout.height, 2);
    }
    free_image(h);
    free_image(r);
}

TEST(BlockRotate, LevelTwoGivesUniformFourByFourBlocks) {
    MemHandle h = make_image32(100, 60);
    {
        std::vector<std::uint32_t> w(6000);
        for (std::size_t i = 0; i < w.size(); ++i)
            w[i] = std::uint32_t(i);
        set_words32(h, w);
    }
    MemHandle r = ImgBlockRotate(h, 30, 0, 2);
    ASSERT_NE(r, 0u);
    {
        Access a(r);
        // The 100 × 60 source is handled as 25 × 15 cells of 4 × 4 pixels, so the result's sides
        // are whole cells.
        EXPECT_EQ(a.layout.width % 4, 0);
        EXPECT_EQ(a.layout.height % 4, 0);
        // the box of a 25 × 15 rectangle turned by 30 degrees: 29.15 × 25.49 cells
        EXPECT_EQ(a.layout.width, 30 * 4);
        EXPECT_EQ(a.layout.height, 26 * 4);
        int nonzero = 0;
        for (int y = 0; y < a.layout.height; ++y)
            for (int x = 0; x < a.layout.width; ++x) {
                std::uint32_t v = *a.px32(x, y);
                // Clearing the low two bits gives the first pixel of the block. Stored rows count
                // from the bottom, but the height is a multiple of 4, so the blocks line up from
                // either end.
                ASSERT_EQ(v, *a.px32(x & ~3, y & ~3)) << x << "," << y;
                nonzero += v != 0;
            }
        // An empty result would pass the uniformity check, so a good part of the 6000 source
        // pixels has to show up.
        EXPECT_GT(nonzero, 4000);
    }
    free_image(h);
    free_image(r);
}

TEST(BlockRotate, LevelIsCheckedOnlyOffTheRightAngles) {
    MemHandle h = make_image32(8, 8, 0xFF0000FF);
    for (int level : {0, 4})
        EXPECT_EQ(ImgBlockRotate(h, 30, 0, level), 0u) << level;
    // A right angle ignores the level, even 0, which the loop above shows refused at 30 degrees.
    // The image is square and of one colour, so the turned copy has the same words.
    MemHandle r = ImgBlockRotate(h, 90, 0, 0);
    ASSERT_NE(r, 0u);
    EXPECT_EQ(words32(r), words32(h));
    free_image(r);
    free_image(h);
}

} // namespace
