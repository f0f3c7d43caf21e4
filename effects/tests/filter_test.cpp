/*
 * Tests the filters that work on a pixel's neighbourhood, each of which changes a 32-bit image in
 * place. Small cases with results worked out by hand come first, then a plain second
 * implementation is compared with the library on noise, and enhance and despeckle follow with
 * cases of their own. Pixels are addressed as y * width + x, so index 4 is the centre of a 3 × 3
 * image. Channels are filtered separately, and border pixels without a full neighbourhood keep
 * their value in sharpen and blur.
 */
#include "effects/zarn_effects.h"
#include "test_image.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace test_image;

namespace {

using Filter = std::function<std::int32_t(std::uint32_t)>;

// A w × h image of `fill` whose pixel at index `centre` is `value`.
MemHandle spot_image(int w, int h, std::uint32_t fill, int centre, std::uint32_t value) {
    // The index is not checked, so it must be below w * h. The caller frees the image.
    MemHandle img = make_image32(w, h, fill);
    std::vector<std::uint32_t> words = words32(img);
    words[centre] = value;
    set_words32(img, words);
    return img;
}

// Gives filters with different arguments one signature, so that a loop can run them and print
// which one failed.
struct Named {
    const char *name;
    Filter run;
};

// At these amounts the weights add up to the divisor, so flat areas keep their value. Blur stops
// at 74, where the centre weight is 0: at 100 the sum for a bright spot falls below 0, the spot
// stays, and the test that expects the centre to change would fail.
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

// The weights of both filters add up to 0 here; for edge at amount 50 the centre counts 4 and each
// corner -1.
TEST(Filters, EmbossAndEdgeTurnAUniformImageBlack) {
    for (Filter f : {Filter(ImgEmboss), Filter([](std::uint32_t h) { return ImgEdge(h, 50); })}) {
        MemHandle h = make_image32(5, 5, 0xFF405060);
        EXPECT_EQ(f(h), 1);
        std::vector<std::uint32_t> w = words32(h);
        // The border is left out because the normalisation after the filter stretches its levels
        // too, although the filter itself skips it.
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

// The eight neighbours weigh 12 together, which gives the 120. Half the divisor is added so that
// the division rounds: 640 / 26 is 24.6 and becomes 25, not 24.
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
    // Red is 13 × 31 - 12 = 391, cut to 255. Green and blue are 13 - 12 = 1 and stay, since no
    // channel affects another.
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
    // The first blur left the centre as it was, so moving the key away is enough for the second
    // one to filter it.
    Access(h).image->keyColor = 0x303030;
    ImgBlur(h, 0);
    EXPECT_EQ(words32(h)[4] >> 24, 0u);
    free_image(h);
    // alpha mode: transparent pixels keep their colour
    h = spot_image(3, 3, 0xFF101010, 4, 0x00202020);
    // This value in the key field selects alpha mode instead of naming a colour.
    set_transparency(h, 1, 0x80000000);
    // Were the pixel filtered, its channels would become (63 × 32 - 12 × 16 + 25) / 51 = 36
    // instead of 32.
    ImgSharpen(h, 0);
    EXPECT_EQ(words32(h)[4], 0x00202020u);
    free_image(h);
}

// An image two pixels wide has no pixel with neighbours on both sides, which counts as success
// with nothing to do. A wrong depth is a refusal.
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

namespace {

// The four filters written out plainly, pixel by pixel and channel by channel, to hold the
// library's row-wise sums to: weights in storage order (previous row first), then the
// per-filter result rule, then for emboss and edge the normalisation.
enum class Kind { Sharpen, Blur, Emboss, Edge };

// Returns the finished value of one channel, where n[4] is the pixel itself. Edge works in doubles
// with the centre and corners alone; the others share an integer sum and differ in their weights
// and in what they do with a result out of range.
int reference_channel(Kind kind, double amount, const int n[9]) {
    if (kind == Kind::Edge) {
        const double k = (100 - amount) / 20 + 1.5;
        // Each product is cut to a whole number before it is added, and the order matters: at
        // amount 0 and a flat level of 3, 19 - 4 × 4 leaves 3, where the exact sum would be 0.
        double s = std::trunc(k * n[4]);
        for (int i : {0, 2, 6, 8})
            s += std::trunc(-(k / 4) * n[i]);
        return int(std::clamp(s, 0.0, 255.0));
    }
    // The weights add up to 0 and change sign across the diagonal, so a rise towards later rows
    // and columns gives a bright value and a fall is clamped to 0.
    int w[9] = {-1, -2, 0, -2, 0, 2, 0, 2, 1}; // emboss
    int d = 1;
    if (kind == Kind::Sharpen) {
        const int k = int(std::trunc((100 - amount) / 2 + 13));
        // k - 12 is the sum of all nine weights, so dividing by it keeps brightness. From 1
        // downwards the divisor is held at 1, which avoids dividing by zero or by a negative
        // number at large amounts.
        d = k - 12 >= 2 ? k - 12 : 1;
        const int sharpen[9] = {-1, -2, -1, -2, k, -2, -1, -2, -1};
        std::copy(sharpen, sharpen + 9, w);
    } else if (kind == Kind::Blur) {
        const int c = int(std::trunc((100 - amount) / 2 - 13));
        d = c + 12 >= 2 ? c + 12 : 1;
        const int blur[9] = {1, 2, 1, 2, c, 2, 1, 2, 1};
        std::copy(blur, blur + 9, w);
    }
    int s = 0;
    for (int i = 0; i < 9; ++i)
        s += w[i] * n[i];
    if (kind == Kind::Emboss) return std::clamp(s, 0, 255);
    // Sharpen clamps at both ends before it divides, whereas blur below gives up on a result out
    // of range and keeps the pixel's old value.
    if (kind == Kind::Sharpen) return s < 0 ? 0 : s > 255 * d ? 255 : (s + d / 2) / d;
    const int q = (s + d / 2) / d;
    return q < 0 || q > 255 ? n[4] : q;
}

// Stretches the levels between a low and a high point over 0 to 254. The points come from the
// brightness of all pixels, key pixels included, but the stretch is applied to each channel.
void reference_normalise(std::vector<std::uint32_t> &px, bool keyed, std::uint32_t key) {
    std::uint64_t counts[256] = {};
    // The weights add up to 256, so the shift brings the result back to 0 to 255 and a grey pixel
    // counts at its own level.
    for (std::uint32_t p : px)
        ++counts[(77 * ((p >> 16) & 0xFF) + 150 * ((p >> 8) & 0xFF) + 29 * (p & 0xFF)) >> 8];
    // Walks in from each end until more than t pixels have been passed. With 100 pixels t is 1, so
    // a single stray pixel at either end is ignored.
    auto points = [&](std::uint64_t t, int &lo, int &hi) {
        std::uint64_t sum = 0;
        for (lo = 0; lo < 255 && (sum += counts[lo]) <= t; ++lo) {
        }
        sum = 0;
        for (hi = 255; hi > 0 && (sum += counts[hi]) <= t; --hi) {
        }
    };
    int lo, hi;
    points(px.size() / 100, lo, hi);
    // When ignoring the outermost hundredth leaves one level, the true lowest and highest are
    // used. If these are equal as well, the picture stays as it is, alpha included, and the
    // division by hi - lo is never reached.
    if (lo == hi) points(0, lo, hi);
    if (lo == hi) return;
    auto map = [&](unsigned v) {
        // A channel can lie outside the two points because they were taken from brightness, so
        // both sides need a limit. With points 0 and 128, level 64 becomes 64 × 254 / 128 = 127.
        return v < unsigned(lo) ? 0u : v > unsigned(hi) ? 254u : (v - lo) * 254 / (hi - lo);
    };
    for (std::uint32_t &p : px)
        if (!(keyed && (p & 0xFFFFFF) == key))
            p = (keyed ? 0 : p & 0xFF000000) | map((p >> 16) & 0xFF) << 16 |
                map((p >> 8) & 0xFF) << 8 | map(p & 0xFF);
}

std::vector<std::uint32_t> reference_filter(const std::vector<std::uint32_t> &src, int w, int h,
                                            Kind kind, double amount, int mode, std::uint32_t key) {
    // Edge has no alpha mode: it filters transparent pixels like the rest.
    const bool keyed = mode == 1, alpha = mode == 2 && kind != Kind::Edge;
    // Starting from a copy keeps the border and skipped pixels, and reading neighbours from src
    // keeps results already written out of later sums.
    std::vector<std::uint32_t> out = src;
    for (int y = 1; y < h - 1; ++y)
        for (int x = 1; x < w - 1; ++x) {
            const std::uint32_t p = src[std::size_t(y) * w + x];
            if ((keyed && (p & 0xFFFFFF) == key) || (alpha && (p >> 24) == 0)) continue;
            std::uint32_t result = keyed ? 0 : p & 0xFF000000;
            for (int shift = 0; shift < 24; shift += 8) {
                int n[9];
                for (int i = 0; i < 9; ++i)
                    n[i] =
                        int((src[std::size_t(y - 1 + i / 3) * w + x - 1 + i % 3] >> shift) & 0xFF);
                result |= std::uint32_t(reference_channel(kind, amount, n)) << shift;
            }
            out[std::size_t(y) * w + x] = result;
        }
    if (kind == Kind::Emboss || kind == Kind::Edge) reference_normalise(out, keyed, key);
    return out;
}

} // namespace

// Noise with key-coloured and clear pixels through every filter, amounts inside and far
// outside 0 to 100 (the widest leave no room for a table of results), in each mode.
TEST(Filters, EveryPixelAsTheKernelGivesIt) {
    const int w = 13, h = 9;
    const std::uint32_t key = 0x405060;
    std::vector<std::uint32_t> noise(std::size_t(w) * h);
    // A fixed start makes the noise the same on every run, so a failure can be repeated.
    std::uint32_t seed = 7;
    for (std::uint32_t &p : noise) {
        seed = seed * 1103515245u + 12345u;
        p = seed ^ (seed >> 13);
        // The key colour keeps whatever alpha the noise gave it, and the next line may clear that
        // too, so key pixels occur with and without alpha.
        if ((seed >> 8) % 11 == 0) p = (p & 0xFF000000) | key;
        if ((seed >> 12) % 7 == 0) p &= 0x00FFFFFF;
    }
    struct Case {
        Kind kind;
        double amount;
    };
    const Case cases[] = {{Kind::Sharpen, 0},   {Kind::Sharpen, 50},  {Kind::Sharpen, 100},
                          {Kind::Sharpen, 180}, {Kind::Sharpen, -40}, {Kind::Sharpen, 5e5},
                          {Kind::Blur, 0},      {Kind::Blur, 50},     {Kind::Blur, 74},
                          {Kind::Blur, 100},    {Kind::Blur, 300},    {Kind::Blur, -1e6},
                          {Kind::Emboss, 0},    {Kind::Edge, 0},      {Kind::Edge, 50},
                          {Kind::Edge, 130},    {Kind::Edge, -1e6}};
    for (const Case &c : cases)
        for (int mode = 0; mode < 3; ++mode) {
            SCOPED_TRACE(testing::Message() << int(c.kind) << " " << c.amount << " mode " << mode);
            MemHandle img = make_image32(w, h);
            set_words32(img, noise);
            // 0x605040 is the key with its bytes in the other order, red lowest. Mode 0 leaves the
            // transparency fields as the image was made.
            if (mode) set_transparency(img, 1, mode == 1 ? 0x605040 : 0x80000000);
            switch (c.kind) {
            case Kind::Sharpen:
                ImgSharpen(img, c.amount);
                break;
            case Kind::Blur:
                ImgBlur(img, c.amount);
                break;
            case Kind::Emboss:
                ImgEmboss(img);
                break;
            case Kind::Edge:
                ImgEdge(img, c.amount);
                break;
            }
            EXPECT_EQ(words32(img), reference_filter(noise, w, h, c.kind, c.amount, mode, key));
            free_image(img);
        }
}

// Pixels closer than two to an edge stay unchanged, so a 4 × 4 image has none to smooth and a 5 ×
// 5 image has index 12. A difference of 10 in red is smoothed and one of 50 is not; the exact
// limit between them is not tested.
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

// The spot falls from 200 to 184 and its four direct neighbours may rise by at most 2. In a flat
// image of level 100 corners lose 6 and the middles of the sides 1 to 3. For a single pixel just
// the return value is checked.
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
