// Resampling, depth changes and colour reduction.
#include "fixtures.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include <set>

using namespace imaging_test;

namespace {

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
    const std::uint32_t part = ImgResample(h, 40, 20, &crop, 1);
    ASSERT_NE(part, 0u);
    for (int y = 0; y < 20; y += 7)
        for (int x = 0; x < 40; x += 9)
            EXPECT_EQ(rgb_at(part, x, y), rgb_at(h, x + 10, y + 10));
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
    EXPECT_EQ(info[14], 32);
    const std::uint32_t back = ImgConvertDepth(wide, 24, 0);
    ASSERT_NE(back, 0u);
    EXPECT_EQ(block_bytes(ImgDib(back, 0, 0)), block_bytes(ImgDib(h, 0, 0)));
    EXPECT_EQ(ImgPalette(h), 0u);
    ImgFree(wide);
    ImgFree(back);
    ImgFree(h);
}

TEST(Conversion, ReductionUsesOnlyPaletteColoursAndKeepsTheKey) {
    const std::uint32_t h = colourful(64, 64);
    // A key colour not otherwise near the picture's colours.
    const MemHandle dib = ImgDib(h, 0, 0);
    auto *p = static_cast<std::uint8_t *>(mem_lock(dib));
    for (int x = 0; x < 5; ++x)
        p[40 + 3 * x] = 0, p[41 + 3 * x] = 0xFF, p[42 + 3 * x] = 0;
    mem_unlock(dib);
    ImgSetKeyColor(h, 0x00FF00);
    for (std::int32_t code : {0x12, 0x22, 0x42, 0x02}) {
        const std::uint32_t r = ImgReduceColors(h, 256, code);
        ASSERT_NE(r, 0u) << code;
        const auto *info = static_cast<const std::uint8_t *>(ImgHeader(r, nullptr));
        EXPECT_EQ(info[14], 8);
        std::set<std::uint32_t> palette;
        for (int i = 0; i < 256; ++i)
            palette.insert(std::uint32_t(info[40 + 4 * i + 2]) << 16 | info[40 + 4 * i + 1] << 8 |
                           info[40 + 4 * i]);
        for (int y = 0; y < 64; y += 3)
            for (int x = 0; x < 64; x += 3)
                EXPECT_TRUE(palette.count(rgb_at(r, x, y))) << code;
        EXPECT_EQ(rgb_at(r, 2, 63), 0x00FF00u) << code;
        std::uint32_t key = 0;
        EXPECT_EQ(ImgTransparency(r, &key), 1);
        EXPECT_EQ(key & 0xFFFFFF, 0x00FF00u);
        // Only key pixels have the key colour.
        int keys = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                keys += rgb_at(r, x, y) == 0x00FF00u;
        EXPECT_EQ(keys, 5) << code;
        const MemHandle palette_block = ImgPalette(r);
        EXPECT_NE(palette_block, 0u);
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
