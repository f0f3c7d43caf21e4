/*
 * Checks brightness, contrast and gamma, both on whole images and through the functions that
 * compute a single value. The image tests use small 24-bit rows built by image24 and read back by
 * rgb24, which convert between red-green-blue order in the test and blue-first order in memory.
 * Operations change the image in place, so a second call starts from the first one's result.
 */
#include "effects/tone.h"
#include "effects/zarn_effects.h"
#include "test_image.h"

#include <gtest/gtest.h>

using namespace zarn_effects;
using namespace test_image;

namespace {

MemHandle image24(std::initializer_list<std::array<std::uint8_t, 3>> rgb) {
    Spec s = spec(int(rgb.size()), 1, 24);
    MemHandle h = make_image(s);
    Access a(h);
    int x = 0;
    for (auto &c : rgb) {
        a.row(0)[3 * x] = c[2], a.row(0)[3 * x + 1] = c[1], a.row(0)[3 * x + 2] = c[0];
        ++x;
    }
    return h;
}

std::array<std::uint8_t, 3> rgb24(MemHandle h, int x) {
    Access a(h);
    return {a.row(0)[3 * x + 2], a.row(0)[3 * x + 1], a.row(0)[3 * x]};
}

TEST(Brightness, AddsAndClamps) {
    MemHandle h = image24({{250, 10, 128}});
    EXPECT_EQ(ImgBrightness(h, 100), 1);
    EXPECT_EQ(rgb24(h, 0), (std::array<std::uint8_t, 3>{255, 110, 228}));
    // The huge step must end at 0 in each channel without wrapping round.
    EXPECT_EQ(ImgBrightness(h, -1000000), 1);
    EXPECT_EQ(rgb24(h, 0), (std::array<std::uint8_t, 3>{0, 0, 0}));
    free_image(h);
}

TEST(Brightness, FlagsEightRefusesBrightnessAndGammaOnly) {
    MemHandle h = image24({{10, 10, 10}});
    // Adds the bit to the flags that creation set. Contrast does not look at it and still succeeds
    // below.
    Access(h).image->flags |= 8;
    EXPECT_EQ(ImgBrightness(h, 10), 0);
    EXPECT_EQ(ImgGamma(h, 20), 0);
    EXPECT_EQ(rgb24(h, 0), (std::array<std::uint8_t, 3>{10, 10, 10}));
    EXPECT_EQ(ImgContrast(h, 10), 1);
    free_image(h);
}

TEST(Brightness, PaletteAndSixteenBitAndKey) {
    Spec s = spec(3, 1, 8);
    MemHandle h = make_image(s);
    std::uint32_t entry = Access(h).table()[10];
    ImgBrightness(h, 5);
    {
        Access a(h);
        // Entry 10 of the ramp is 0x000A0A0A and becomes 0x000F0F0F; the fourth byte gets no
        // increment.
        EXPECT_EQ(a.table()[10], entry + 0x050505);
        auto *head = static_cast<unsigned char *>(mem_lock(a.image->header));
        EXPECT_EQ(std::memcmp(head, a.block, a.layout.head_size), 0);
        mem_unlock(a.image->header);
    }
    free_image(h);

    s.bits = 16;
    h = make_image(s);
    // Red is already at its maximum of 31, so the sum must stop there and not carry into bit 15.
    reinterpret_cast<std::uint16_t *>(Access(h).row(0))[0] = 0x7C00;
    ImgBrightness(h, 10);
    EXPECT_EQ(reinterpret_cast<std::uint16_t *>(Access(h).row(0))[0] >> 10, 31);
    free_image(h);

    MemHandle k = make_image32(2, 1);
    set_words32(k, {0x7F0000FF, 0x7F000010});
    {
        Access a(k);
        a.image->transparencyMode = 1;
        a.image->keyColor = 0xFF0000; // blue
    }
    ImgBrightness(k, 1);
    EXPECT_EQ(words32(k), (std::vector<std::uint32_t>{0x7F0000FF, 0x7F010111}));
    // With bit 31 set, the key no longer shields pixels by colour: the blue pixel now changes as
    // well, its blue staying at 255, and alpha 0x7F is kept.
    Access(k).image->keyColor = 0x80FF0000;
    ImgBrightness(k, 1);
    EXPECT_EQ(words32(k), (std::vector<std::uint32_t>{0x7F0101FF, 0x7F020212}));
    free_image(k);
}

TEST(Contrast, ValueTable) {
    // At +50, values up to and including the mean drop by 50, so 60 gives 10 and 100 gives 50,
    // while 200 rises to 255. At -50, 50 moves halfway to the mean of 100, giving 75. At -100 only
    // the mean is left, cut from 77.7 to 77.
    struct Case {
        int value, contrast;
        double mean;
        int expected;
    } cases[] = {{60, 50, 100, 10},    {200, 50, 100, 255}, {100, 50, 100, 50},
                 {30, -100, 77.7, 77}, {50, -50, 100, 75},  {0, 0, 10, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(ContrastValue(c.value, c.contrast, c.mean), c.expected) << c.value;
}

TEST(Contrast, MinusHundredGivesTheMeanAndOneBitIsRefused) {
    // The mean of 0 and 255 is 127.5, which is cut to 127.
    MemHandle h = image24({{0, 0, 0}, {255, 255, 255}});
    EXPECT_EQ(ImgContrast(h, -100), 1);
    EXPECT_EQ(rgb24(h, 0), (std::array<std::uint8_t, 3>{127, 127, 127}));
    EXPECT_EQ(rgb24(h, 1), (std::array<std::uint8_t, 3>{127, 127, 127}));
    free_image(h);
    Spec s;
    s.bits = 1;
    h = make_image(s);
    EXPECT_EQ(ImgContrast(h, 10), 0);
    free_image(h);
}

TEST(Gamma, CurveValues) {
    // Gamma is given in tenths: 20 means 2.0, and 255 × (128 / 255)^(1 / 2) is 180.7, rounded to
    // 181.
    EXPECT_EQ(GammaCurveValue(15, 128), 161);
    EXPECT_EQ(GammaCurveValue(20, 128), 181);
    EXPECT_EQ(GammaCurveValue(25, 128), 194);
    EXPECT_EQ(GammaCurveValue(30, 128), 203);
    // Values between the curves are interpolated: 12 lies two fifths of the way from 128 at 10 to
    // 161 at 15, so 141. The power formula itself would give about 144.
    EXPECT_EQ(GammaCurveValue(12, 128), 141);
    // Gamma above 30 behaves like 30.
    EXPECT_EQ(GammaCurveValue(50, 77), GammaCurveValue(30, 77));
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(GammaCurveValue(10, i), i);
    MemHandle h = image24({{128, 0, 255}});
    EXPECT_EQ(ImgGamma(h, 15), 1);
    EXPECT_EQ(rgb24(h, 0), (std::array<std::uint8_t, 3>{161, 0, 255}));
    free_image(h);
}

} // namespace
