// Resampling, depth changes and colour reduction.
#include "fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <set>
#include <vector>

using namespace imaging_test;

namespace {

// Checks resampling, depth conversion and colour reduction on picture handles wrapped around
// generated DIBs. Results are held against single pixel reads, the raw bytes of the block, or a
// second working of the resampling filter: dib_bytes unpacks a picture, axis computes the weights
// along one direction, and filtered applies them across and then down. The sample picture steps
// its channels by 37, 53 and 11 modulo 256, so neighbouring pixels differ. Handles are plain
// numbers with 0 for failure, and a test frees each picture it makes.
std::uint32_t colourful(int w, int h) {
    return ImgWrapDib(make_dib24(w, h, [](int x, int y) {
        return std::uint32_t((x * 37 % 256) << 16 | (y * 53 % 256) << 8 | ((x + y) * 11 % 256));
    }));
}

TEST(Conversion, ResampleGivesTheSizeAskedAndTheCrop) {
    const std::uint32_t h = colourful(100, 60);
    std::int32_t w = 0, ht = 0;
    const std::uint32_t whole = ImgResample(h, 33, 17, nullptr, 1);
    ASSERT_NE(whole, 0u);
    ImgSize(whole, &w, &ht);
    EXPECT_EQ(w, 33);
    EXPECT_EQ(ht, 17);
    // A crop resampled to its own size is the crop itself.
    const ImgRect crop{10, 10, 49, 29};
    // Both edges of a rectangle belong to it, so 10 to 49 is 40 columns and 10 to 29 is 20 rows.
    // At a scale of exactly 1 the neighbouring pixels get weight 0 and the source pixel comes
    // through unchanged.
    const std::uint32_t part = ImgResample(h, 40, 20, &crop, 1);
    ASSERT_NE(part, 0u);
    for (int y = 0; y < 20; y += 7)
        for (int x = 0; x < 40; x += 9)
            EXPECT_EQ(rgb_at(part, x, y), rgb_at(h, x + 10, y + 10));
    // A refused size answers 0 and leaves nothing to free. The three cases are a side of 16385, an
    // area of 81 million pixels and a width of 0.
    EXPECT_EQ(ImgResample(h, 16385, 10, nullptr, 1), 0u);
    EXPECT_EQ(ImgResample(h, 9000, 9000, nullptr, 1), 0u);
    EXPECT_EQ(ImgResample(h, 0, 10, nullptr, 1), 0u);
    ImgFree(whole);
    ImgFree(part);
    ImgFree(h);
}

TEST(Conversion, ThirtyTwoBitsAndBackKeepTheBytes) {
    const std::uint32_t h = colourful(13, 7);
    const std::uint32_t wide = ImgConvertDepth(h, 32, 0x80);
    ASSERT_NE(wide, 0u);
    std::int32_t flags = 0;
    const auto *info = static_cast<const std::uint8_t *>(ImgHeader(wide, &flags));
    ASSERT_NE(info, nullptr);
    // Byte 14 of a DIB header is the low byte of its bits per pixel; the other tests read the
    // depth there too.
    EXPECT_EQ(info[14], 32);
    const std::uint32_t back = ImgConvertDepth(wide, 24, 0);
    ASSERT_NE(back, 0u);
    // The whole blocks are compared, so the header must survive the round trip as well as the
    // pixels.
    EXPECT_EQ(block_bytes(ImgDib(back, 0, 0)), block_bytes(ImgDib(h, 0, 0)));
    // A 24-bit picture has no palette, and the answer is 0 rather than an empty block.
    EXPECT_EQ(ImgPalette(h), 0u);
    ImgFree(wide);
    ImgFree(back);
    ImgFree(h);
}

TEST(Conversion, ReductionUsesOnlyPaletteColoursAndKeepsTheKey) {
    const std::uint32_t h = colourful(64, 64);
    // A key colour not otherwise near the picture's colours.
    const MemHandle dib = ImgDib(h, 0, 0);
    // Pixels start at byte 40, right after the header, in blue, green, red order. DIB rows are
    // stored from the bottom, so these five are the left end of the bottom row, y = 63.
    auto *p = static_cast<std::uint8_t *>(mem_lock(dib));
    for (int x = 0; x < 5; ++x)
        p[40 + 3 * x] = 0, p[41 + 3 * x] = 0xFF, p[42 + 3 * x] = 0;
    mem_unlock(dib);
    ImgSetKeyColor(h, 0x00FF00);
    for (std::int32_t code : {0x12, 0x22, 0x42, 0x02}) {
        // Each pass reduces the same source again, so the result of one code cannot affect the
        // next.
        const std::uint32_t r = ImgReduceColors(h, 256, code);
        ASSERT_NE(r, 0u) << code;
        const auto *info = static_cast<const std::uint8_t *>(ImgHeader(r, nullptr));
        EXPECT_EQ(info[14], 8);
        std::set<std::uint32_t> palette;
        // The colour table follows the 40-byte header with four bytes an entry, blue first. It is
        // read through the header pointer, so this has to happen before the picture is freed.
        for (int i = 0; i < 256; ++i)
            palette.insert(std::uint32_t(info[40 + 4 * i + 2]) << 16 | info[40 + 4 * i + 1] << 8 |
                           info[40 + 4 * i]);
        for (int y = 0; y < 64; y += 3)
            for (int x = 0; x < 64; x += 3)
                EXPECT_TRUE(palette.count(rgb_at(r, x, y))) << code;
        EXPECT_EQ(rgb_at(r, 2, 63), 0x00FF00u) << code;
        std::uint32_t key = 0;
        EXPECT_EQ(ImgTransparency(r, &key), 1);
        // The top byte is masked off, so only the three colour channels are compared.
        EXPECT_EQ(key & 0xFFFFFF, 0x00FF00u);
        // Only key pixels have the key colour.
        int keys = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                keys += rgb_at(r, x, y) == 0x00FF00u;
        // More than five would mean that an ordinary pixel was matched to the key's entry and had
        // turned transparent; fewer, that a key pixel was lost.
        EXPECT_EQ(keys, 5) << code;
        const MemHandle palette_block = ImgPalette(r);
        EXPECT_NE(palette_block, 0u);
        // The palette comes as a block of its own, which the caller frees apart from the picture.
        mem_free(palette_block);
        ImgFree(r);
    }
    ImgFree(h);
}

TEST(Conversion, FewColoursGiveSmallDepths) {
    const std::uint32_t h = colourful(20, 20);
    const std::uint32_t two = ImgConvertDepth(h, 1, 0);
    const std::uint32_t sixteen = ImgReduceColors(h, 16, 0);
    ASSERT_NE(two, 0u);
    ASSERT_NE(sixteen, 0u);
    EXPECT_EQ(static_cast<const std::uint8_t *>(ImgHeader(two, nullptr))[14], 1);
    // Sixteen colours fit in 4 bits, so the limit on colours also picks the depth of the result.
    EXPECT_EQ(static_cast<const std::uint8_t *>(ImgHeader(sixteen, nullptr))[14], 4);
    EXPECT_LE(ImgColorsUsed(sixteen), 16);
    ImgFree(two);
    ImgFree(sixteen);
    ImgFree(h);
}

TEST(Conversion, APictureOfFewColoursKeepsThemExactly) {
    // Neighbouring colours share a histogram cell: only an exact palette tells them apart.
    const std::uint32_t h = ImgWrapDib(imaging_test::make_dib24(
        30, 10, [](int x, int y) { return 0x404040u + std::uint32_t(x % 3) + (y % 2) * 0x100; }));
    // The picture has six colours, three blues by two greens, each a single step apart. That is
    // far below 256, so none may be merged or shifted.
    for (int code : {0, 2}) {
        const std::uint32_t r = ImgReduceColors(h, 256, code);
        ASSERT_NE(r, 0u);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 30; ++x)
                ASSERT_EQ(imaging_test::rgb_at(r, x, y), imaging_test::rgb_at(h, x, y))
                    << x << "," << y << " code " << code;
        ImgFree(r);
    }
    ImgFree(h);
}

} // namespace

namespace {

// Bytes of a 24- or 32-bit DIB, rows from the top.
struct DibBytes {
    // Channels are counted in bytes per pixel, 3 or 4. A row holds pixel bytes without the
    // padding, so two pictures can be compared by their rows alone.
    int width = 0, height = 0, channels = 0;
    std::vector<std::vector<std::uint8_t>> rows;
};

DibBytes dib_bytes(std::uint32_t image) {
    const std::vector<std::uint8_t> b = block_bytes(ImgDib(image, 0, 0));
    DibBytes d;
    // The first three fields of the header are its own size, the width and the height. They are
    // copied out because a byte vector promises no alignment for wider reads. The height must be
    // positive, meaning rows stored from the bottom.
    std::int32_t head[3];
    std::memcpy(head, b.data(), sizeof head);
    std::uint32_t compression;
    std::memcpy(&compression, b.data() + 16, 4);
    d.width = head[1];
    d.height = head[2];
    d.channels = b[14] / 8;
    // Stored rows are padded to a multiple of four bytes: 33 pixels of 3 bytes are 99, so the
    // stride is 100.
    const std::size_t stride = (std::size_t(d.width) * d.channels + 3) & ~std::size_t(3);
    // Compression 3 is BI_BITFIELDS, where three 4-byte colour masks stand between a 40-byte
    // header and the pixels.
    const std::size_t pixels = std::size_t(head[0]) + (compression == 3 ? 12 : 0);
    for (int y = 0; y < d.height; ++y) {
        // The top row is stored last: with 17 rows, row 0 starts 16 strides into the pixels.
        const std::uint8_t *row = b.data() + pixels + std::size_t(d.height - 1 - y) * stride;
        d.rows.emplace_back(row, row + std::size_t(d.width) * d.channels);
    }
    return d;
}

// One axis of the filter: output i takes source pixels first[i] + k with weights[i][k], a
// triangle as wide as the scale (never narrower than a pixel), in 14-bit fixed point.
struct Axis {
    std::vector<int> first;
    std::vector<std::vector<int>> weights;
};

// For 4 pixels shrunk to 2, scale and support are 2 and output 0 is centred at 1. Pixels 0, 1 and
// 2 get 0.75, 0.75 and 0.25, in all 1.75, which become 7022, 7022 and 2341. Rounding each weight
// by itself makes the sum 16385, not 16384, and an exact comparison has to include that.
Axis axis(int from, int span, int out) {
    Axis a;
    const double scale = double(span) / out, support = std::max(scale, 1.0);
    const int most = int(std::ceil(support)) * 2 + 1;
    for (int i = 0; i < out; ++i) {
        const double centre = (i + 0.5) * scale;
        // The window is cut at the edges of the crop, so pixels outside the crop never take part.
        const int lo = std::max(0, int(std::floor(centre - support)));
        const int hi = std::min(span, int(std::ceil(centre + support)));
        std::vector<double> w;
        double total = 0;
        for (int s = lo; s < hi && int(w.size()) < most; ++s) {
            const double d = std::abs((s + 0.5 - centre) / support);
            // A pixel out of reach still gets an entry of 0, because entry k must stand for pixel
            // lo + k.
            w.push_back(d < 1 ? 1 - d : 0);
            total += w.back();
        }
        a.first.push_back(from + lo);
        a.weights.emplace_back();
        // Dividing by the total of the pixels present keeps the brightness at the edges, where
        // part of the triangle is cut away.
        for (double x : w)
            a.weights.back().push_back(total > 0 ? int(std::lround(x / total * 16384)) : 0);
    }
    return a;
}

// Adding 8192, half of 16384, rounds to nearest: a sum of 24576 stands for 1.5 and gives 2.
std::uint8_t rounded(int sum) {
    return std::uint8_t(std::clamp((sum + 8192) >> 14, 0, 255));
}

// The crop of `in` filtered to w x h: across each row first, rounded to bytes, then down.
DibBytes filtered(const DibBytes &in, const ImgRect &crop, int w, int h) {
    // The right and bottom edges are inclusive, hence the 1 added to each span.
    const Axis across = axis(crop.left, crop.right - crop.left + 1, w);
    const Axis down = axis(crop.top, crop.bottom - crop.top + 1, h);
    const int c = in.channels;
    std::vector<std::vector<std::uint8_t>> mid;
    // Just the rows of the crop are filtered across, so mid[0] is row crop.top of the picture.
    for (int y = crop.top; y <= crop.bottom; ++y) {
        mid.emplace_back(std::size_t(w) * c);
        for (int x = 0; x < w; ++x)
            for (int ch = 0; ch < c; ++ch) {
                int sum = 0;
                for (std::size_t k = 0; k < across.weights[x].size(); ++k)
                    sum += in.rows[y][(across.first[x] + k) * c + ch] * across.weights[x][k];
                // Rounding to bytes here, between the passes, is part of the expected result;
                // carrying the full sums into the second pass could change the last bit.
                mid.back()[std::size_t(x) * c + ch] = rounded(sum);
            }
    }
    DibBytes out{w, h, c, {}};
    for (int y = 0; y < h; ++y) {
        out.rows.emplace_back(std::size_t(w) * c);
        for (std::size_t i = 0; i < out.rows[y].size(); ++i) {
            int sum = 0;
            // The first source row counts from the top of the picture while mid starts at the
            // crop, so crop.top is taken off: with a crop from row 7, source row 7 is mid[0].
            for (std::size_t k = 0; k < down.weights[y].size(); ++k)
                sum += mid[down.first[y] - crop.top + k][i] * down.weights[y][k];
            out.rows[y][i] = rounded(sum);
        }
    }
    return out;
}

} // namespace

// Every byte of a filtered resampling, at 24 and 32 bits, shrinking by whole and broken
// scales (to a tenth, whose taps are many), growing, from crops that differ in one side each,
// drawn at the same size, and to rows of odd and even widths down to one pixel.
TEST(Conversion, FilteredResamplingGivesEachBytesWeightedSum) {
    struct Case {
        int width, height, bits, to_width, to_height;
        ImgRect crop;
    } cases[] = {
        {32, 32, 24, 16, 16, {0, 0, 31, 31}},  {32, 32, 32, 16, 16, {0, 0, 31, 31}},
        {100, 60, 24, 33, 17, {0, 0, 99, 59}}, {100, 60, 32, 37, 11, {0, 0, 99, 59}},
        {7, 5, 24, 20, 13, {0, 0, 6, 4}},      {7, 5, 32, 9, 3, {0, 0, 6, 4}},
        {50, 40, 24, 13, 9, {5, 7, 44, 30}},   {50, 40, 24, 13, 9, {5, 3, 44, 30}},
        {50, 40, 24, 13, 9, {5, 3, 44, 27}},   {50, 40, 24, 13, 9, {6, 3, 44, 27}},
        {50, 40, 24, 13, 9, {6, 3, 41, 27}},   {1, 9, 32, 5, 4, {0, 0, 0, 8}},
        {60, 45, 24, 12, 9, {0, 0, 59, 44}},   {100, 30, 32, 10, 3, {0, 0, 99, 29}},
        {100, 12, 24, 11, 12, {0, 0, 99, 11}}, {9, 6, 24, 1, 3, {0, 0, 8, 5}},
        {9, 6, 32, 1, 3, {0, 0, 8, 5}},        {9, 6, 24, 2, 3, {0, 0, 8, 5}},
    };
    for (const Case &c : cases) {
        const std::uint32_t narrow = ImgWrapDib(make_dib24(c.width, c.height, [](int x, int y) {
            return std::uint32_t((x * 97 + y * 31) % 256 << 16 | (x * y * 13 + 7) % 256 << 8 |
                                 (255 - (x * 5 + y * 41) % 256));
        }));
        // In the 24-bit cases source and narrow are the same handle, which is why source is freed
        // below only when the two differ.
        const std::uint32_t source = c.bits == 32 ? ImgConvertDepth(narrow, 32, 0x80) : narrow;
        ASSERT_NE(source, 0u);
        const bool whole = c.crop.left == 0 && c.crop.top == 0 && c.crop.right == c.width - 1 &&
                           c.crop.bottom == c.height - 1;
        // A crop covering everything is passed as null, so both ways of naming the source area are
        // used.
        const std::uint32_t made =
            ImgResample(source, c.to_width, c.to_height, whole ? nullptr : &c.crop, 1);
        ASSERT_NE(made, 0u);
        const DibBytes in = dib_bytes(source), got = dib_bytes(made);
        ASSERT_EQ(in.channels, c.bits / 8);
        ASSERT_EQ(got.channels, c.bits / 8);
        // At 32 bits the fourth byte must follow the same weighted sum as the colours.
        EXPECT_EQ(got.rows, filtered(in, c.crop, c.to_width, c.to_height).rows)
            << c.width << "x" << c.height << " at " << c.bits << " to " << c.to_width << "x"
            << c.to_height;
        ImgFree(made);
        if (source != narrow) ImgFree(source);
        ImgFree(narrow);
    }
}

namespace {

// The colour starts at 0 so that a failed read still returns a defined value. The check is an
// EXPECT because an ASSERT cannot be used in a function that returns something.
std::uint32_t pixel_of(std::uint32_t image, int x, int y) {
    std::uint32_t colour = 0;
    EXPECT_EQ(ImgPixel(image, &colour, x, y), 1);
    return colour;
}

} // namespace

// The whole-picture passes read rows a run at a time; each depth must give what the single
// pixel reads give.
TEST(Conversion, RowPassesAgreeWithSinglePixelsAtEveryDepth) {
    const int w = 37, h = 11; // odd, so the last byte of a 1- or 4-bit row is partly used
    const std::uint32_t source = colourful(w, h);
    for (int bits : {1, 4, 8, 16, 24, 32}) {
        // Depths up to 8 come from colour reduction, with 1 << bits colours (4 bits allow 16), and
        // the others from depth conversion. The 24-bit case is a duplicate, so that it can be
        // freed in the loop while the source lives on.
        const std::uint32_t picture = bits == 24  ? ImgDuplicate(source)
                                      : bits <= 8 ? ImgReduceColors(source, 1 << bits, 0)
                                                  : ImgConvertDepth(source, bits, 0);
        ASSERT_NE(picture, 0u) << bits;
        ASSERT_EQ(static_cast<const std::uint8_t *>(ImgHeader(picture, nullptr))[14], bits);
        std::set<std::uint32_t> distinct;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                distinct.insert(pixel_of(picture, x, y));
        // The count made by the row pass must match the set gathered one pixel at a time.
        EXPECT_EQ(ImgColorsUsed(picture), std::int32_t(distinct.size())) << bits;
        // The target always differs from the depth under test, so a real conversion takes place,
        // and neither 24 nor 32 bits may lose a colour.
        const std::uint32_t wide = ImgConvertDepth(picture, bits == 32 ? 24 : 32, 0);
        ASSERT_NE(wide, 0u) << bits;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                ASSERT_EQ(pixel_of(wide, x, y), pixel_of(picture, x, y))
                    << bits << " bits at " << x << "," << y;
        ImgFree(wide);
        ImgFree(picture);
    }
    ImgFree(source);
}
