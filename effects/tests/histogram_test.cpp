/*
 * Checks the two exports that remap levels by how often they occur. Most cases use grey images of
 * 100 pixels, so that counts read as percentages and results can be worked out by hand, and the
 * last one adds colour and a transparent key.
 */
#include "effects/zarn_effects.h"
#include "test_image.h"

#include <gtest/gtest.h>

using namespace test_image;

namespace {

std::uint32_t grey(unsigned v) {
    return 0xFF000000 | v << 16 | v << 8 | v;
}

// The list is in storage order and should hold w * h levels.
MemHandle grey_image(int w, int h, const std::vector<unsigned> &levels) {
    MemHandle img = make_image32(w, h);
    std::vector<std::uint32_t> words;
    for (unsigned v : levels)
        words.push_back(grey(v));
    set_words32(img, words);
    return img;
}

TEST(Equalise, HalfAndHalf) {
    std::vector<unsigned> levels(100, 50);
    std::fill(levels.begin() + 50, levels.end(), 200);
    MemHandle h = grey_image(10, 10, levels);
    EXPECT_EQ(ImgEqualise(h), 1);
    std::vector<std::uint32_t> out = words32(h);
    // Half the pixels are at or below level 50, so it moves to 255 × 50 / 100 = 127, and level
    // 200, which completes the count, moves to 255.
    EXPECT_EQ(out[0], grey(127));
    EXPECT_EQ(out[99], grey(255));
    free_image(h);
    MemHandle small = grey_image(4, 4, std::vector<unsigned>(16, 50));
    EXPECT_EQ(ImgEqualise(small), 1);
    // The share of pixels alone would send this single level to 255, but it stays.
    EXPECT_EQ(words32(small)[0], grey(50));
    free_image(small);
}

TEST(Normalise, Cases) {
    struct Case {
        std::vector<unsigned> levels;
        std::vector<std::pair<unsigned, unsigned>> expected; // level before, after
    };
    std::vector<unsigned> spread(98, 0);
    spread.push_back(128);
    spread.push_back(255);
    std::vector<unsigned> halves(100, 50);
    std::fill(halves.begin() + 50, halves.end(), 200);
    std::vector<unsigned> with64 = spread;
    with64[0] = 64;
    // In the first case the one pixel at 255 is within the ignored hundredth, so 128 is the high
    // point and both end at 254. With one pixel at 64 added, that level lands halfway at 127.
    Case cases[] = {
        {spread, {{0, 0}, {128, 254}, {255, 254}}},
        {halves, {{50, 0}, {200, 254}}},
        {std::vector<unsigned>(100, 77), {{77, 77}}},
        {with64, {{64, 127}}},
    };
    for (const Case &c : cases) {
        MemHandle h = grey_image(10, 10, c.levels);
        EXPECT_EQ(ImgNormalise(h), 1);
        std::vector<std::uint32_t> out = words32(h);
        for (auto [before, after] : c.expected)
            for (std::size_t i = 0; i < c.levels.size(); ++i) {
                if (c.levels[i] == before) {
                    EXPECT_EQ(out[i], grey(after)) << before;
                }
            }
        free_image(h);
    }
}

TEST(Normalise, ColoursKeepTheirChannelsAndKeyPixelsStay) {
    MemHandle h = make_image32(10, 10, 0xFF000000);
    std::vector<std::uint32_t> w = words32(h);
    for (int i = 50; i < 100; ++i)
        w[i] = 0xFFC83200; // red 200, green 50
    w[0] = 0xFF0000FF;     // the key, blue
    set_words32(h, w);
    set_transparency(h, 1, 0xFF0000);
    ImgNormalise(h);
    std::vector<std::uint32_t> out = words32(h);
    EXPECT_EQ(out[0], 0xFF0000FFu);
    EXPECT_EQ(out[99] >> 24, 0u) << "mapped pixels lose alpha in key mode";
    // By the weights in filter_test.cpp this colour has brightness 89, so red 200 is cut to 254
    // and green 50 becomes 142. The test asks just for their order.
    EXPECT_GT((out[99] >> 16) & 0xFF, (out[99] >> 8) & 0xFF);
    free_image(h);
}

} // namespace
