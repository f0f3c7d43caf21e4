/*
 * Covers the drawing helpers for icons and text: embossing a 16-colour icon, building gradient and
 * tiled bitmaps through a mask, and drawing a gradient on a device context. Bitmaps are stored
 * bottom row first, so the tests convert between picture rows and stored rows. Icons are whole
 * images released with free_image, while masks, tiles and the returned bitmaps are single blocks
 * released with mem_free. Rectangles include their right and bottom edges, so 0 to 255 means 256
 * rows.
 */
#include "effects/zarn_effects.h"
#include "platform/base/display_surface.h"
#include "test_image.h"

#include <gtest/gtest.h>

using namespace zarn_effects;
using namespace test_image;

namespace {

// A 16-colour icon whose entry 0 is black and the rest white; `dark` lists picture
// positions (x, y from the top) of black pixels.
MemHandle icon(int w, int h, std::vector<std::pair<int, int>> dark) {
    // Positions in the list must lie inside the icon, as they are not checked. The caller frees
    // the image.
    Spec s = spec(w, h, 4);
    MemHandle img = make_image(s);
    Access a(img);
    for (int i = 0; i < 16; ++i)
        a.table()[i] = i ? 0x00FFFFFF : 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            set_index(a.row(y), x, 4, 15);
    for (auto [x, y] : dark)
        set_index(a.row(h - 1 - y), x, 4, 0);
    return img;
}

// Checks the whole picture: a pixel that is not listed must have index 0, so stray marks fail as
// well.
void expect_only(MemHandle img, std::vector<std::tuple<int, int, unsigned>> marks) {
    Access a(img);
    for (int y = 0; y < a.layout.height; ++y)
        for (int x = 0; x < a.layout.width; ++x) {
            unsigned want = 0;
            for (auto [mx, my, v] : marks)
                if (mx == x && my == y) want = v;
            EXPECT_EQ(get_index(a.row(a.layout.height - 1 - y), x, 4), want) << x << "," << y;
        }
}

// Each dark pixel becomes index 2 and the place one step right and down becomes index 1, unless
// that place is dark itself: in the diagonal case (3, 3) stays 2. All the rest becomes index 0.
TEST(EmbossIcon, Indices) {
    MemHandle one = icon(6, 6, {{2, 2}});
    EXPECT_EQ(MeroEmbossIcon(one, 160, 0xFFFFFF, 0x808080), 1);
    expect_only(one, {{2, 2, 2}, {3, 3, 1}});
    {
        Access a(one);
        // Entry 0 turns green, and entries 1 and 2 take the two colours from the call in that
        // order.
        EXPECT_EQ(a.table()[0], 0x0000FF00u);
        EXPECT_EQ(a.table()[1], 0x00FFFFFFu);
        EXPECT_EQ(a.table()[2], 0x00808080u);
        auto *head = static_cast<unsigned char *>(mem_lock(a.image->header));
        // The image keeps its header and colour table in a second block too, which must match the
        // changed table.
        EXPECT_EQ(std::memcmp(head, a.block, a.layout.head_size), 0);
        mem_unlock(a.image->header);
    }
    free_image(one);

    MemHandle pair = icon(6, 6, {{2, 2}, {3, 2}});
    MeroEmbossIcon(pair, 160, 1, 2);
    expect_only(pair, {{2, 2, 2}, {3, 2, 2}, {3, 3, 1}, {4, 3, 1}});
    free_image(pair);

    MemHandle diagonal = icon(6, 6, {{2, 2}, {3, 3}});
    MeroEmbossIcon(diagonal, 160, 1, 2);
    expect_only(diagonal, {{2, 2, 2}, {3, 3, 2}, {4, 4, 1}});
    free_image(diagonal);

    MemHandle light = icon(4, 4, {});
    MeroEmbossIcon(light, 160, 1, 2);
    expect_only(light, {});
    free_image(light);
}

TEST(EmbossIcon, Refusals) {
    Spec s = spec(4, 4, 4);
    // The result uses indices 0 to 2, and a table of two entries has no place for the last.
    s.colours_used = 2;
    MemHandle two = make_image(s);
    EXPECT_EQ(MeroEmbossIcon(two, 160, 1, 2), 0);
    s.bits = 24;
    s.colours_used = 0;
    MemHandle deep = make_image(s);
    EXPECT_EQ(MeroEmbossIcon(deep, 160, 1, 2), 0);
    free_image(two);
    free_image(deep);
}

// Bare packed bitmaps for masks and tiles.
MemHandle bare(int w, int h, int bits, unsigned char fill) {
    // Header, colour table and pixels share one block, so the fill starts after the head and
    // covers the padding of each row too.
    Spec s = spec(w, h, bits);
    MemHandle m = make_dib(s);
    auto *p = static_cast<unsigned char *>(mem_lock(m));
    zarn_effects::DibLayout l;
    describe_dib(p, mem_size(m), l);
    std::memset(p + l.head_size, fill, l.pixel_bytes);
    mem_unlock(m);
    return m;
}

std::vector<std::uint32_t> bare_words(MemHandle m) {
    auto *p = static_cast<unsigned char *>(mem_lock(m));
    zarn_effects::DibLayout l;
    EXPECT_TRUE(describe_dib(p, mem_size(m), l));
    // Reads width × height words without a gap, which fits 32-bit bitmaps alone, as their rows
    // need no padding.
    auto *w = reinterpret_cast<std::uint32_t *>(p + l.head_size);
    std::vector<std::uint32_t> v(w, w + std::size_t(l.width) * l.height);
    mem_unlock(m);
    return v;
}

TEST(GradientForText, VerticalAndHorizontalRamps) {
    EffectRect rect{0, 0, 0, 255};
    MemHandle mask = bare(1, 256, 1, 0);
    MemHandle g = MeroGradientForText(0, &rect, 0x000000, 0xFFFFFF, 0, mask);
    ASSERT_NE(g, 0u);
    std::vector<std::uint32_t> w = bare_words(g);
    for (int i = 0; i < 256; ++i) { // row i from the top is stored row 255 - i
        std::uint32_t v = std::uint32_t(i);
        ASSERT_EQ(w[255 - i], 0xFF000000 | v << 16 | v << 8 | v) << i;
    }
    mem_free(g);
    MemHandle flipped = MeroGradientForText(0, &rect, 0x000000, 0xFFFFFF, 180, mask);
    // Stored row 255 is the top of the picture, so a turn of 180 degrees puts the second colour
    // there.
    EXPECT_EQ(bare_words(flipped)[255] & 0xFFFFFF, 0xFFFFFFu);
    mem_free(flipped);
    mem_free(mask);

    EffectRect wide{0, 0, 1, 0};
    mask = bare(2, 1, 1, 0);
    // At 90 degrees the gradient runs from left to right. The colours have red in the low byte, so
    // the first pixel is red and the second blue.
    g = MeroGradientForText(0, &wide, 0x0000FF, 0xFF0000, 90, mask);
    EXPECT_EQ(bare_words(g), (std::vector<std::uint32_t>{0xFFFF0000, 0xFF0000FF}));
    mem_free(g);
    mem_free(mask);
}

TEST(GradientForText, DirectionWithoutExtentGivesTheMeanColour) {
    // one column at 90 degrees: the gradient would run across no pixels at all
    EffectRect column{0, 0, 0, 1};
    MemHandle mask = bare(1, 2, 1, 0);
    MemHandle g = MeroGradientForText(0, &column, 0x000000, 0xFEFEFE, 90, mask);
    // The mean of 0 and 254 is 127, or 0x7F, in each channel, and alpha is full because the mask
    // is clear.
    EXPECT_EQ(bare_words(g), (std::vector<std::uint32_t>(2, 0xFF7F7F7F)));
    mem_free(g);
    mem_free(mask);
}

TEST(GradientForText, MaskOnesAreTransparentAndBadMasksAreRefused) {
    EffectRect rect{0, 0, 3, 1};
    MemHandle ones = bare(4, 2, 1, 0xFF);
    MemHandle g = MeroGradientForText(0, &rect, 0, 0xFFFFFF, 0, ones);
    // The lower row would be white, so a result of 0 shows that a set mask bit clears the colour
    // along with alpha.
    EXPECT_EQ(bare_words(g), std::vector<std::uint32_t>(8, 0));
    mem_free(g);
    // A mask must have one bit per pixel and exactly the rectangle's size: one of these is a
    // column short and the other has 8 bits.
    MemHandle small = bare(3, 2, 1, 0), deep = bare(4, 2, 8, 0);
    EXPECT_EQ(MeroGradientForText(0, &rect, 0, 1, 0, small), 0u);
    EXPECT_EQ(MeroGradientForText(0, &rect, 0, 1, 0, deep), 0u);
    EXPECT_EQ(MeroGradientForText(0, &rect, 0, 1, 0, 0), 0u);
    EffectRect inverted{5, 0, 3, 1};
    EXPECT_EQ(MeroGradientForText(0, &inverted, 0, 1, 0, ones), 0u);
    for (MemHandle m : {ones, small, deep})
        mem_free(m);
}

TEST(TileForText, RepeatsFromTheBottomLeft) {
    Spec s = spec(2, 2);
    MemHandle tile = make_dib(s);
    {
        // Ten words skip the 40-byte header, after which the lower row comes first.
        auto *p = static_cast<std::uint32_t *>(mem_lock(tile)) + 10;
        p[0] = 0xA0, p[1] = 0xA1, p[2] = 0xB0, p[3] = 0xB1;
        mem_unlock(tile);
    }
    EffectRect rect{10, 10, 14, 12};
    MemHandle mask = bare(5, 3, 1, 0);
    MemHandle t = MeroTileForText(0, &rect, mask, tile);
    ASSERT_NE(t, 0u);
    // The rectangle is 5 × 3, so the last column and the top row show half a tile. The words
    // arrive unchanged, with their alpha of 0.
    EXPECT_EQ(bare_words(t),
              (std::vector<std::uint32_t>{0xA0, 0xA1, 0xA0, 0xA1, 0xA0, 0xB0, 0xB1, 0xB0, 0xB1,
                                          0xB0, 0xA0, 0xA1, 0xA0, 0xA1, 0xA0}));
    mem_free(t);
    MemHandle tile24 = bare(2, 2, 24, 0);
    EXPECT_EQ(MeroTileForText(0, &rect, mask, tile24), 0u);
    EXPECT_EQ(MeroTileForText(0, &rect, mask, mask), 0u);
    for (MemHandle m : {tile, mask, tile24})
        mem_free(m);
}

std::vector<DibCopyRequest> copies;
std::vector<unsigned char> copied_pixels;
// Stands in for the drawing layer and keeps each request for the test to inspect. The pixels are
// copied during the call, so the test does not depend on how long the source buffer lives. The row
// length assumes 24-bit pixels.
bool record_copy(const DibCopyRequest &r) {
    copies.push_back(r);
    const auto *p = static_cast<const unsigned char *>(r.bits);
    copied_pixels.assign(p, p + row_bytes(r.src_width, 24) * r.src_height);
    return true;
}

TEST(Gradient, DrawsThroughTheDeviceContextHook) {
    EffectRect rect{3, 4, 4, 4};
    // This relies on no copier being installed yet, which is why the test removes its own at the
    // end.
    EXPECT_EQ(MeroGradient(7, &rect, 0x0000FF, 0xFF0000, 90), 0) << "no drawing layer";
    platform_set_dib_copier(record_copy);
    copies.clear();
    EXPECT_EQ(MeroGradient(7, &rect, 0x0000FF, 0xFF0000, 90), 1);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].device_context, 7u);
    EXPECT_EQ(copies[0].dest_x, 3);
    EXPECT_EQ(copies[0].dest_y, 4);
    EXPECT_EQ(copies[0].dest_width, 2);
    EXPECT_EQ(copies[0].raster_op, 0x00CC0020u);
    // Two pixels take 6 bytes, stored blue first, and the row is filled with zeros to 8.
    const unsigned char want[8] = {0, 0, 255, 255, 0, 0, 0, 0}; // red, blue, padding
    EXPECT_EQ(std::memcmp(copied_pixels.data(), want, 8), 0);
    platform_set_dib_copier(nullptr);
}

} // namespace
