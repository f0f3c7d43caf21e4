#include "effects/zarn_effects.h"
#include "test_image.h"

#include <functional>
#include <gtest/gtest.h>

using namespace test_image;

namespace {

using Filter = std::function<std::int32_t(std::uint32_t)>;

// A w × h image of `fill` whose pixel at index `centre` is `value`.
MemHandle spot_image(int w, int h, std::uint32_t fill, int centre, std::uint32_t value) {
    MemHandle img = make_image32(w, h, fill);
    std::vector<std::uint32_t> words = words32(img);
    words[centre] = value;
    set_words32(img, words);
    return img;
}

struct Named {
    const char *name;
    Filter run;
};

const Named smoothing[] = {
    {"sharpen 0", [](std::uint32_t h) { return ImgSharpen(h, 0); }},
    {"sharpen 100", [](std::uint32_t h) { return ImgSharpen(h, 100); }},
    {"blur 0", [](std::uint32_t h) { return ImgBlur(h, 0); }},
    {"blur 74", [](std::uint32_t h) { return ImgBlur(h, 74); }},
};

TEST(Filters, UniformImageStaysUnderSharpenAndBlur) {
    for (const Named &f : smoothing) {
        MemHandle h = make_image32(6, 5, 0xFF405060);
        EXPECT_EQ(f.run(h), 1);
        EXPECT_EQ(words32(h), std::vector<std::uint32_t>(30, 0xFF405060)) << f.name;
        free_image(h);
    }
}

TEST(Filters, EmbossAndEdgeTurnAUniformImageBlack) {
    for (Filter f : {Filter(ImgEmboss), Filter([](std::uint32_t h) { return ImgEdge(h, 50); })}) {
        MemHandle h = make_image32(5, 5, 0xFF405060);
        EXPECT_EQ(f(h), 1);
        std::vector<std::uint32_t> w = words32(h);
        for (int y = 1; y < 4; ++y)
            for (int x = 1; x < 4; ++x)
                EXPECT_EQ(w[y * 5 + x], 0xFF000000u);
        free_image(h);
    }
}

TEST(Filters, OnThreeByThreeOnlyTheCentreChanges) {
    for (const Named &f : smoothing) {
        MemHandle h = spot_image(3, 3, 0xFF404040, 4, 0xFF5E5E5E); // centre 30 brighter
        f.run(h);
        std::vector<std::uint32_t> out = words32(h);
        for (int i = 0; i < 9; ++i) {
            if (i != 4) {
                EXPECT_EQ(out[i], 0xFF404040u) << f.name;
            }
        }
        EXPECT_NE(out[4], 0xFF5E5E5Eu) << f.name;
        free_image(h);
    }
}

TEST(Filters, CentreWeightsAndDivisorsByAmount) {
    // neighbours 10, centre 20: sharpen s = 20 k - 120, blur s = 20 c + 120
    struct Case {
        bool sharpen;
        double amount;
        unsigned expected;
    } cases[] = {
        {true, 0, 22},    // k 63, d 51: (1140 + 25) / 51
        {true, 50, 25},   // k 38, d 26: (640 + 13) / 26
        {true, 100, 140}, // k 13, d 1
        {false, 0, 18},   // c 37, d 49: (860 + 24) / 49
        {false, 50, 15},  // c 12, d 24: (360 + 12) / 24
        {false, 74, 10},  // c 0, d 12: (120 + 6) / 12
        {false, 100, 20}, // c -13, d 1: -140 is out of range, the value stays
    };
    for (const Case &c : cases) {
        MemHandle h = spot_image(3, 3, 0xFF0A0A0A, 4, 0xFF141414);
        if (c.sharpen)
            ImgSharpen(h, c.amount);
        else
            ImgBlur(h, c.amount);
        EXPECT_EQ(words32(h)[4] & 0xFF, c.expected) << c.sharpen << " " << c.amount;
        free_image(h);
    }
}

TEST(Filters, SharpenHundredAndBlurRanges) {
    MemHandle h = spot_image(3, 3, 0xFF010101, 4, 0xFF1F0101); // red + 30
    ImgSharpen(h, 100);                                        // d = 1: red + 12 × 30, clamped
    EXPECT_EQ(words32(h)[4], 0xFFFF0101u);
    free_image(h);
    // blur 100: c = -13, d = 1; a bright centre sums below 0 and keeps its value
    h = spot_image(3, 3, 0xFF000000, 4, 0xFF100000);
    ImgBlur(h, 100);
    EXPECT_EQ(words32(h)[4], 0xFF100000u);
    free_image(h);
}

TEST(Filters, TransparencyModes) {
    // key mode: key pixel (any alpha) stays; filtered pixels come out with alpha 0
    MemHandle h = spot_image(3, 3, 0xFF101010, 4, 0xFF202020);
    set_transparency(h, 1, 0x202020);
    ImgBlur(h, 0);
    EXPECT_EQ(words32(h)[4], 0xFF202020u);
    Access(h).image->keyColor = 0x303030;
    ImgBlur(h, 0);
    EXPECT_EQ(words32(h)[4] >> 24, 0u);
    free_image(h);
    // alpha mode: transparent pixels keep their colour
    h = spot_image(3, 3, 0xFF101010, 4, 0x00202020);
    set_transparency(h, 1, 0x80000000);
    ImgSharpen(h, 0);
    EXPECT_EQ(words32(h)[4], 0x00202020u);
    free_image(h);
}

TEST(Filters, SmallOrWrongDepthImages) {
    MemHandle h = make_image32(2, 5, 0xFF123456);
    EXPECT_EQ(ImgSharpen(h, 0), 1);
    EXPECT_EQ(ImgEmboss(h), 1);
    EXPECT_EQ(words32(h), std::vector<std::uint32_t>(10, 0xFF123456));
    free_image(h);
    Spec s = spec(5, 5, 24);
    h = make_image(s);
    for (Filter f : {Filter(ImgEmboss), Filter(ImgEnhance), Filter(ImgDespeckle),
                     Filter(ImgEqualise), Filter(ImgNormalise)})
        EXPECT_EQ(f(h), 0);
    free_image(h);
}

TEST(Enhance, SmoothsOnlyWithinTheColourDistance) {
    MemHandle small = make_image32(4, 4, 0xFF000000);
    std::vector<std::uint32_t> w = words32(small);
    w[5] = 0xFF101010;
    set_words32(small, w);
    EXPECT_EQ(ImgEnhance(small), 1);
    EXPECT_EQ(words32(small), w);
    free_image(small);

    MemHandle h = make_image32(5, 5, 0xFF646464);
    w = words32(h);
    w[12] = 0xFF6E6464; // red 10 above its neighbours
    set_words32(h, w);
    ImgEnhance(h);
    std::vector<std::uint32_t> out = words32(h);
    EXPECT_EQ(out[12], 0xFF666464u); // (80 × 110 + 420 × 100 + 250 - 1) / 500
    for (int i = 0; i < 25; ++i) {
        if (i != 12) {
            EXPECT_EQ(out[i], w[i]);
        }
    }
    w[12] = 0xFF966464; // 50 away: only the centre counts
    set_words32(h, w);
    ImgEnhance(h);
    EXPECT_EQ(words32(h)[12], 0xFF966464u);
    free_image(h);
}

TEST(Despeckle, WearsASpeckDownAndDarkensTheBorder) {
    MemHandle h = spot_image(7, 7, 0xFF646464, 24, 0xFFC8C8C8);
    EXPECT_EQ(ImgDespeckle(h), 1);
    std::vector<std::uint32_t> out = words32(h);
    EXPECT_EQ(out[24] & 0xFF, 184u);
    EXPECT_EQ((out[24] >> 16) & 0xFF, 184u);
    for (int i : {17, 23, 25, 31}) {
        EXPECT_GE(out[i] & 0xFF, 100u);
        EXPECT_LE(out[i] & 0xFF, 102u);
    }
    free_image(h);

    h = make_image32(7, 7, 0xFF646464);
    ImgDespeckle(h);
    out = words32(h);
    for (int i : {0, 6, 42, 48})
        EXPECT_EQ(out[i] & 0xFF, 94u) << i;
    for (int i : {3, 21, 27, 45}) {
        EXPECT_GE(out[i] & 0xFF, 97u);
        EXPECT_LE(out[i] & 0xFF, 99u);
    }
    EXPECT_GE(out[24] & 0xFF, 99u);
    free_image(h);

    h = make_image32(1, 1, 0xFF646464);
    EXPECT_EQ(ImgDespeckle(h), 1);
    free_image(h);
}

} // namespace
