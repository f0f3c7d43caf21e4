/*
 * Checks the colour conversions and the in-place colour changes by exact pixel values. The first
 * test goes through plain bytes, while the others build a tiny 32-bit image, call one export, read
 * the words back and free the image. Colours given as a key have red in the low byte, whereas the
 * pixel words have blue there.
 */
#include "effects/hsl.h"
#include "effects/zarn_effects.h"
#include "test_image.h"

#include <gtest/gtest.h>

using namespace zarn_effects;
using namespace test_image;

namespace {

TEST(Hsl, RoundTrips) {
    const std::uint8_t cases[][3] = {{255, 0, 0}, {10, 200, 30},   {128, 128, 128},
                                     {0, 0, 0},   {255, 255, 255}, {200, 100, 50}};
    for (const auto &c : cases) {
        std::uint8_t r, g, b;
        HslToRgb(RgbToHsl(c[0], c[1], c[2]), r, g, b);
        EXPECT_EQ(r, c[0]);
        EXPECT_EQ(g, c[1]);
        EXPECT_EQ(b, c[2]);
    }
    // Pure red has hue 1.0 here rather than 0, so the next test's shift of +1/3 passes 1 and must
    // wrap round to reach green.
    EXPECT_DOUBLE_EQ(RgbToHsl(255, 0, 0).h, 1.0);
}

TEST(AdjustColorHSI, ShiftsOnPureRed) {
    struct Case {
        double h, s, l;
        std::uint32_t expected;
    } cases[] = {{1.0 / 3, 0, 0, rgb(0, 255, 0)},
                 {-1.0 / 3, 0, 0, rgb(0, 0, 255)},
                 {0, 0, 0.25, rgb(255, 128, 128)},
                 {0, -1, 0, rgb(128, 128, 128)}};
    for (const Case &c : cases) {
        MemHandle h = make_image32(1, 1, rgb(255, 0, 0));
        EXPECT_EQ(ImgAdjustColorHSI(h, c.h, c.s, c.l), 1);
        EXPECT_EQ(words32(h)[0], c.expected) << c.h << " " << c.s << " " << c.l;
        free_image(h);
    }
}

// Level 128 holds still and 64 moves 13 either way, to 51 or 77. The ends stay at 0 and 255 even
// when contrast drops, so this is no plain scaling about 128.
TEST(AdjContrast, GreyRampBothWays) {
    const unsigned ramp[] = {0, 64, 128, 192, 255};
    const unsigned up[] = {0, 51, 128, 205, 255}, down[] = {0, 77, 128, 179, 255};
    for (int direction : {1, 0}) {
        MemHandle h = make_image32(5, 1);
        std::vector<std::uint32_t> w;
        for (unsigned v : ramp)
            w.push_back(rgb(v, v, v));
        set_words32(h, w);
        EXPECT_EQ(ImgAdjContrast(h, direction), 1);
        std::vector<std::uint32_t> out = words32(h);
        for (int i = 0; i < 5; ++i) {
            unsigned v = direction ? up[i] : down[i];
            EXPECT_EQ(out[i], rgb(v, v, v)) << direction << " " << ramp[i];
        }
        free_image(h);
    }
}

// Red 100 - 300 must stop at 0, where a wrapped byte would give 56. The second call starts from
// the first one's result.
TEST(AdjustColorRGB, OffsetsClampWithoutWrapping) {
    MemHandle h = make_image32(1, 1, rgb(100, 250, 0));
    EXPECT_EQ(ImgAdjustColorRGB(h, -300, 10, 300), 1);
    EXPECT_EQ(words32(h)[0], rgb(0, 255, 255));
    EXPECT_EQ(ImgAdjustColorRGB(h, 32767, -32768, 0), 1);
    EXPECT_EQ(words32(h)[0], rgb(255, 0, 255));
    free_image(h);
}

TEST(AdjustColor, KeyColourStaysAndChangedPixelsLoseAlpha) {
    MemHandle h = make_image32(2, 1);
    set_words32(h, {rgb(10, 20, 30), rgb(11, 20, 30)});
    {
        Access a(h);
        a.image->transparencyMode = 1;
        a.image->keyColor = 0x1E140A; // COLORREF of (10, 20, 30)
    }
    // The second pixel differs from the key by one step of red, so it is changed: (11, 20, 30)
    // becomes (16, 25, 35) with alpha 0.
    ImgAdjustColorRGB(h, 5, 5, 5);
    EXPECT_EQ(words32(h), (std::vector<std::uint32_t>{rgb(10, 20, 30), 0x00101923}));
    free_image(h);
}

} // namespace
