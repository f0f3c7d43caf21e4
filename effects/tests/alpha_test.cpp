/*
 * Checks the alpha operations against exact pixel words and the transparency fields of the image
 * record. The tests build a small image, set its words, call ImgOpaque, ImgCopyAlpha,
 * ImgInsertAlpha or ImgDiff, and read the result back through words32 or Access. Refused calls are
 * checked too, mostly by looking for fields that stayed as they were. Handles are freed by hand at
 * the end of a test.
 */
#include "effects/zarn_effects.h"
#include "test_image.h"

#include <gtest/gtest.h>

using namespace test_image;

namespace {

// Level 100 is taken off the alpha: 255 - 100 = 155 = 0x9B. The black pixel equals key 0 and loses
// its alpha entirely.
TEST(Opaque, PlainRuleWithBlackKey) {
    MemHandle h = make_image32(2, 1);
    set_words32(h, {0xFF000000, 0xFF102030});
    EXPECT_EQ(ImgOpaque(h, 100, 0), 1);
    EXPECT_EQ(words32(h), (std::vector<std::uint32_t>{0x00000000, 0x9B102030}));
    {
        // The inner scope ends the life of `a` before the image is freed.
        Access a(h);
        EXPECT_EQ(a.image->transparencyMode, 1);
        EXPECT_EQ(a.image->keyColor & 0x80000000u, 0x80000000u);
    }
    free_image(h);
}

// Prior transparency makes the level a drop from the present alpha: 255 - 40 = 215 = 0xD7, while
// 0x20 - 40 stops at 0 instead of wrapping.
TEST(Opaque, AlphaLevelsDropAndSoftKeyClears) {
    MemHandle h = make_image32(2, 1);
    set_words32(h, {0xFF000000, 0x20102030});
    set_transparency(h, 1, 0x80000000);
    ImgOpaque(h, 40, 0);
    EXPECT_EQ(words32(h), (std::vector<std::uint32_t>{0xD7000000, 0x00102030}));
    ImgOpaque(h, 252, 0x80000000 | 0x123456);
    EXPECT_EQ(words32(h), (std::vector<std::uint32_t>{0x00000000, 0x00102030}));
    free_image(h);
}

TEST(Opaque, SoftKeyTolerance) {
    // key red 100: exact key → 0; outside the tolerance → 255 without prior transparency;
    // near the key with prior transparency → scaled down.
    MemHandle h = make_image32(3, 1);
    // The low byte holds blue, so the three pixels lie 0, 100 and 2 away from the key's 100.
    set_words32(h, {0xFF000064, 0xFF0000C8, 0xFF000066});
    ImgOpaque(h, 11, 0x80640000); // COLORREF blue 0x64
    std::vector<std::uint32_t> out = words32(h);
    EXPECT_EQ(out[0], 0x00000064u);
    EXPECT_EQ(out[1], 0xFF0000C8u);
    EXPECT_EQ(out[2], 0xFF000066u) << "no prior transparency: alpha stays";
    // The first call changed the words, so they are set again; the one difference in this run is
    // the prior transparency.
    set_words32(h, {0xFF000064, 0xFF0000C8, 0xFF000066});
    set_transparency(h, 1, 0);
    ImgOpaque(h, 11, 0x80640000);
    // Worked through, (-1.84375)^3 is about -6.268, the divisor about 2.732 and the quotient
    // 92.96, cut to 92.
    out = words32(h);
    // t = 10: m = 2/3, f = 254; alpha = trunc(254 / (((10 - 128) / 64)^3 + 9))
    EXPECT_EQ(out[2] >> 24, 92u);
    free_image(h);
}

TEST(Opaque, RefusesOtherDepthsUnchanged) {
    Spec s;
    s.bits = 24;
    MemHandle h = make_image(s);
    EXPECT_EQ(ImgOpaque(h, 10, 0), 0);
    EXPECT_EQ(Access(h).image->transparencyMode, -1);
    free_image(h);
}

// Colours of the source are ignored and those of the target stay. The 3-wide target does not match
// the 2-wide source, and its mode must remain -1.
TEST(CopyAlpha, CopiesAlphaAndTransparencyOnlyOnSuccess) {
    MemHandle src = make_image32(2, 1), dst = make_image32(2, 1, 0xFF112233);
    set_words32(src, {0x10FFFFFF, 0x20000000});
    set_transparency(src, 1, 0x80000000);
    EXPECT_EQ(ImgCopyAlpha(dst, src), 1);
    EXPECT_EQ(words32(dst), (std::vector<std::uint32_t>{0x10112233, 0x20112233}));
    EXPECT_EQ(Access(dst).image->keyColor, 0x80000000u);
    MemHandle other = make_image32(3, 1);
    EXPECT_EQ(ImgCopyAlpha(other, src), 0);
    EXPECT_EQ(Access(other).image->transparencyMode, -1);
    for (MemHandle h : {src, dst, other})
        free_image(h);
}

TEST(InsertAlpha, SecondCallIsRefused) {
    MemHandle h = make_image32(2, 1);
    set_words32(h, {0xFF0000FF, 0xFF00FF00});
    EXPECT_EQ(ImgInsertAlpha(h, 0, 0xFF0000), 1); // COLORREF blue
    EXPECT_EQ(words32(h), (std::vector<std::uint32_t>{0x000000FF, 0xFF00FF00}));
    EXPECT_EQ(Access(h).image->keyColor, 0x80000000u);
    // Green would match the second pixel, so its unchanged alpha shows that the refused call wrote
    // nothing there.
    EXPECT_EQ(ImgInsertAlpha(h, 0, 0x00FF00), 0);
    EXPECT_EQ(words32(h)[1], 0xFF00FF00u);
    free_image(h);
    Spec s;
    s.bits = 24;
    h = make_image(s);
    EXPECT_EQ(ImgInsertAlpha(h, 0, 0), 0);
    EXPECT_EQ(Access(h).image->transparencyMode, -1);
    free_image(h);
}

std::vector<unsigned> alphas(MemHandle h) {
    std::vector<unsigned> a;
    for (std::uint32_t w : words32(h))
        a.push_back(w >> 24);
    return a;
}

// The margin is spread + 1 on each side, so 1 pixel with spread 2 gives 1 + 2 * 3 = 7. Alpha falls
// by 255 / 3 = 85 a ring.
TEST(Diff, RingsAroundTheOpaquePart) {
    MemHandle h = make_image32(1, 1, 0xFF123456);
    MemHandle d = ImgDiff(h, 2);
    ASSERT_NE(d, 0u);
    {
        Access a(d);
        EXPECT_EQ(a.layout.width, 7);
        EXPECT_EQ(a.layout.height, 7);
        EXPECT_EQ(a.image->transparencyMode, 1);
        EXPECT_EQ(a.image->keyColor, 0x80000000u);
    }
    std::vector<unsigned> a = alphas(d);
    const unsigned ring[4] = {255, 170, 85, 0};
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 7; ++x) {
            // Rings are square: the distance is the larger of the two axis offsets from the centre
            // pixel (3, 3).
            int r = std::max(std::abs(x - 3), std::abs(y - 3));
            EXPECT_EQ(a[y * 7 + x], ring[r]) << x << "," << y;
            EXPECT_EQ(words32(d)[y * 7 + x] & 0xFFFFFF, 0x123456u);
        }
    free_image(d);
    d = ImgDiff(h, 0);
    EXPECT_EQ(alphas(d), (std::vector<unsigned>{0, 0, 0, 0, 255, 0, 0, 0, 0}));
    free_image(d);
    free_image(h);

    h = make_image32(2, 2, 0xFF000000);
    d = ImgDiff(h, 3);
    a = alphas(d);
    // Spread 3 makes the side 2 + 2 * 4 = 10, with the opaque part starting at (4, 4). Going left,
    // the alphas are quarters of 255 rounded down: 191, 127, 63 and 0.
    EXPECT_EQ(a[4 * 10 + 4], 255u);
    EXPECT_EQ(a[4 * 10 + 3], 191u);
    EXPECT_EQ(a[4 * 10 + 2], 127u);
    EXPECT_EQ(a[4 * 10 + 1], 63u);
    EXPECT_EQ(a[4 * 10 + 0], 0u);
    free_image(d);
    free_image(h);
}

TEST(Diff, RefusesOtherDepthsAndHugeSpreads) {
    Spec s;
    s.bits = 24;
    MemHandle h = make_image(s);
    EXPECT_EQ(ImgDiff(h, 1), 0u);
    free_image(h);
    h = make_image32(1, 1);
    // In 32 bits this spread plus one would wrap to 0, so a zero handle is expected instead of a
    // tiny image.
    EXPECT_EQ(ImgDiff(h, 0xFFFFFFFF), 0u);
    free_image(h);
}

} // namespace
