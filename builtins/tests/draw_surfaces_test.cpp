// Off-screen surfaces: their row layout, the one kept factory and the one kept surface.
#include "builtins/surfaces/draw_surfaces.h"

#include "platform/gui/draw_context.h"
#include "platform/gui/draw_types.h"
#include "platform/gui/system_tables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

TEST(DrawSurfaces, RowsAreWholeWordsOfPixels) {
    struct Case {
        int width, bits, pitch;
    };
    // A row is rounded up to four bytes: 10 pixels of 24 bits take 30 bytes and get 32, one pixel
    // takes 3 and gets 4, while 4 pixels fill 12 exactly. Rows of 32 bits need no padding.
    for (Case c : {Case{10, 24, 32}, Case{1, 24, 4}, Case{4, 24, 12}, Case{10, 32, 40},
                   Case{3, 32, 12}, Case{0, 24, 0}})
        EXPECT_EQ(SurfacePitch(c.width, c.bits), c.pitch) << c.width << " at " << c.bits;
}

TEST(DrawSurfaces, OneFactoryIsKeptUntilReleased) {
    DrawSurfaceFactory **first = CreateDirectDraw(0);
    DrawSurfaceFactory **second = CreateDirectDraw(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    DrawSurfaceFactory *made = *first;
    EXPECT_EQ(*second, made);
    // The release clears the slot that first points to, not first itself, so the slot can still be
    // read and released again below.
    ReleaseComObject(first);
    EXPECT_EQ(*first, nullptr);
    ReleaseComObject(first); // nothing left to release
    EXPECT_NE(*CreateDirectDraw(0), nullptr);
}

TEST(DrawSurfaces, TheContextDrawsIntoTheCallersMemory) {
    DrawSurfaceFactory *factory = *CreateDirectDraw(0);
    const int width = 10, height = 3;
    // Sized by the pitch, since three rows of 32 bytes need 96 bytes where the bare pixels would
    // need 90.
    std::vector<std::uint8_t> memory(std::size_t(SurfacePitch(width, 24)) * height, 0);
    DrawContext *dc = CreateSurfaceDC(factory, width, height, 24, memory.data());
    ASSERT_NE(dc, nullptr);
    // The right and bottom edges are exclusive, so this fills the single pixel at column 1, row 1.
    // Its bytes start at 32 + 3 = 35, and byte 38, the next pixel's first, stays zero.
    dc->fillRect(EdgeRect{1, 1, 2, 2}, solid_brush(RGB(0x11, 0x22, 0x33)));
    // Row 1, pixel 1: blue, green, red in memory order.
    const std::size_t at = std::size_t(SurfacePitch(width, 24)) + 3;
    EXPECT_EQ(memory[at], 0x33);
    EXPECT_EQ(memory[at + 1], 0x22);
    EXPECT_EQ(memory[at + 2], 0x11);
    EXPECT_EQ(memory[at + 3], 0x00);
    EXPECT_TRUE(FreeSurfaceDC(dc));
    EXPECT_EQ(CreateSurfaceDC(factory, width, height, 16, nullptr), nullptr);
    EXPECT_EQ(CreateSurfaceDC(factory, 0, height, 32, nullptr), nullptr);
    EXPECT_EQ(CreateSurfaceDC(nullptr, width, height, 32, nullptr), nullptr);
}

TEST(DrawSurfaces, OnlyTheKeptContextIsFreedAndASecondOneReplacesIt) {
    DrawSurfaceFactory *factory = *CreateDirectDraw(0);
    DrawContext *kept = CreateSurfaceDC(factory, 8, 8, 32, nullptr);
    ASSERT_NE(kept, nullptr);
    // Taken while the context lives, so that the later lookups by id need not touch a context that
    // has been freed.
    const std::uint32_t kept_id = kept->id();
    DrawContext foreign;
    EXPECT_FALSE(FreeSurfaceDC(&foreign));
    EXPECT_FALSE(FreeSurfaceDC(nullptr));
    EXPECT_EQ(DrawContext::fromId(kept_id), kept);
    // A second surface frees the first one's pair.
    DrawContext *next = CreateSurfaceDC(factory, 4, 4, 24, nullptr);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(DrawContext::fromId(kept_id), nullptr);
    EXPECT_TRUE(FreeSurfaceDC(next));
    EXPECT_FALSE(FreeSurfaceDC(next));
}

} // namespace
