/*
 * Checks that mirroring and inverting work in place at the supported depths, leave padding and
 * key-coloured pixels alone, and keep the handle's other parts in step with the pixels. Tests
 * write known bytes through a short-lived Access, call the operation once the locks are gone, and
 * read the bytes back through a new Access. The display bitmap test also swaps a process-wide
 * deleter, which it must reset before it ends.
 */
#include "effects/zarn_effects.h"
#include "platform/base/display_surface.h"
#include "test_image.h"

#include <gtest/gtest.h>

using namespace zarn_effects;
using namespace test_image;

namespace {

// Outlives a single test, so a test that counts deletions has to clear it first.
std::vector<std::uint32_t> deleted_objects;
bool record_delete(std::uint32_t id) {
    deleted_objects.push_back(id);
    return true;
}

// The factor 37 is odd, so the values do not repeat within 256 bytes, and a misplaced byte shows
// up. Row padding is filled as well, so a change there is noticed too.
void fill_bytes(MemHandle h) {
    Access a(h);
    for (std::size_t i = 0; i < a.layout.pixel_bytes; ++i)
        a.row(0)[i] = std::uint8_t(i * 37 + 11);
}

TEST(Mirror, TwiceRestoresAtEveryDepth) {
    for (int bits : {1, 4, 8, 16, 24, 32})
        for (int rows = 0; rows < 2; ++rows)
            for (int cols = 0; cols < 2; ++cols) {
                // Five columns and three rows leave a middle column and row that must stay put,
                // and at 1 and 4 bits the row ends inside a byte.
                Spec s = spec(5, 3, bits);
                MemHandle h = make_image(s);
                fill_bytes(h);
                // The temporary Access is gone at the end of the statement; pixels() returns a
                // copy, so it remains valid after the unlock.
                std::vector<unsigned char> before = Access(h).pixels();
                EXPECT_EQ(ImgMirror(h, rows, cols), 1);
                if (rows || cols) {
                    EXPECT_NE(Access(h).pixels(), before) << bits;
                }
                EXPECT_EQ(ImgMirror(h, rows, cols), 1);
                EXPECT_EQ(Access(h).pixels(), before) << bits << " " << rows << cols;
                free_image(h);
            }
}

TEST(Mirror, ColumnsOfPackedPixels) {
    Spec s = spec(10, 1, 1);
    MemHandle h = make_image(s);
    {
        Access a(h);
        // Pixel x moves to 9 - x, so the set pixels 0, 1, 3 and 9 become 9, 8, 6 and 0. The six
        // low bits of the second byte belong to no pixel and must not take part.
        a.row(0)[0] = 0b11010000; // pixels 0, 1, 3
        a.row(0)[1] = 0b01011111; // pixel 9, then padding bits set
    }
    ImgMirror(h, 0, 1);
    {
        Access a(h);
        EXPECT_EQ(a.row(0)[0], 0b10000010); // pixels 0 and 6
        EXPECT_EQ(a.row(0)[1], 0b11011111); // pixels 8, 9; padding unchanged
    }
    free_image(h);
    s.width = 5;
    s.bits = 4;
    h = make_image(s);
    {
        Access a(h);
        // The last nibble is padding. Turning all six nibbles would give 05 43 21 instead of 54 32
        // 10.
        a.row(0)[0] = 0x12, a.row(0)[1] = 0x34, a.row(0)[2] = 0x50;
    }
    ImgMirror(h, 0, 1);
    {
        Access a(h);
        EXPECT_EQ(a.row(0)[0], 0x54);
        EXPECT_EQ(a.row(0)[1], 0x32);
        EXPECT_EQ(a.row(0)[2], 0x10);
    }
    free_image(h);
}

TEST(Mirror, RowsOfThreeSwapOuterRows) {
    MemHandle h = make_image32(2, 3);
    set_words32(h, {1, 2, 3, 4, 5, 6});
    ImgMirror(h, 1, 0);
    EXPECT_EQ(words32(h), (std::vector<std::uint32_t>{5, 6, 3, 4, 1, 2}));
    free_image(h);
}

TEST(Mirror, DisplayBitmapReleasedOnlyWhenPixelsChange) {
    platform_set_display_object_deleter(record_delete);
    deleted_objects.clear();
    MemHandle h = make_image32(2, 2);
    Access(h).image->displayBitmap = 99;
    // With neither direction set, the pixels do not change, so the bitmap stays attached. The next
    // call changes them and must delete id 99 exactly once and clear the field.
    EXPECT_EQ(ImgMirror(h, 0, 0), 1);
    EXPECT_EQ(Access(h).image->displayBitmap, 99u);
    EXPECT_EQ(ImgMirror(h, 0, 1), 1);
    EXPECT_EQ(Access(h).image->displayBitmap, 0u);
    EXPECT_EQ(deleted_objects, std::vector<std::uint32_t>{99});
    platform_set_display_object_deleter(nullptr);
    free_image(h);
}

TEST(Mirror, WithoutPixelBlockOnlyTheNoOpSucceeds) {
    MemHandle h = make_image32(2, 2);
    MemHandle pixels = swap_pixels_field(h, 0);
    EXPECT_EQ(ImgMirror(h, 0, 0), 1);
    EXPECT_EQ(ImgMirror(h, 1, 0), 0);
    EXPECT_EQ(ImgInvert(h), 0);
    // free_image frees whatever the field holds, so the real block has to go back first or it
    // would leak.
    swap_pixels_field(h, pixels);
    free_image(h);
}

TEST(Invert, PaletteImagesChangeOnlyTheTable) {
    Spec s = spec(4, 2, 8);
    MemHandle h = make_image(s);
    fill_bytes(h);
    std::vector<unsigned char> pixels = Access(h).pixels();
    std::uint32_t entry5 = Access(h).table()[5];
    EXPECT_EQ(ImgInvert(h), 1);
    {
        Access a(h);
        EXPECT_EQ(a.pixels(), pixels);
        // All four bytes of an entry flip, the unused one too: the grey entry 0x00050505 becomes
        // 0xFFFAFAFA. The head copy must follow, table included, as the comparison over head_size
        // checks.
        EXPECT_EQ(a.table()[5], ~entry5);
        auto *head = static_cast<unsigned char *>(mem_lock(a.image->header));
        EXPECT_EQ(std::memcmp(head, a.block, a.layout.head_size), 0);
        mem_unlock(a.image->header);
    }
    ImgInvert(h);
    EXPECT_EQ(Access(h).table()[5], entry5);
    free_image(h);
}

TEST(Invert, KeyedPixelsStay) {
    Spec s = spec(2, 1, 24);
    MemHandle h = make_image(s);
    {
        Access a(h);
        a.image->transparencyMode = 1;
        a.image->keyColor = 0xFFFFFF;
        unsigned char px[8] = {255, 255, 255, 0, 0, 0, 0xAA, 0xBB}; // white, black, padding
        std::memcpy(a.row(0), px, 8);
    }
    ImgInvert(h);
    {
        Access a(h);
        unsigned char want[8] = {255, 255, 255, 255, 255, 255, 0xAA, 0xBB};
        EXPECT_EQ(std::memcmp(a.row(0), want, 8), 0);
    }
    free_image(h);

    MemHandle h32 = make_image32(2, 1);
    set_words32(h32, {0xFF000000, 0xFF123456});
    ImgInvert(h32);
    // The top byte is cleared, not flipped. The second round below shows the difference:
    // 0x80000000 gives 0x00FFFFFF, not 0x7FFFFFFF.
    EXPECT_EQ(words32(h32), (std::vector<std::uint32_t>{0x00FFFFFF, 0x00EDCBA9}));
    {
        Access a(h32);
        a.image->transparencyMode = 1;
        a.image->keyColor = 0x00A9CBED; // COLORREF of 0xEDCBA9
    }
    set_words32(h32, {0x80EDCBA9, 0x80000000});
    ImgInvert(h32); // the key matches by colour, whatever the alpha
    EXPECT_EQ(words32(h32), (std::vector<std::uint32_t>{0x80EDCBA9, 0x00FFFFFF}));
    free_image(h32);
}

TEST(Invert, SixteenBitKeyAndAlphaTransparency) {
    Spec s = spec(2, 1, 16);
    MemHandle h = make_image(s);
    {
        Access a(h);
        a.image->transparencyMode = 1;
        a.image->keyColor = 0x0000FF; // red: 0x7C00 in 5-5-5
        auto *p = reinterpret_cast<std::uint16_t *>(a.row(0));
        p[0] = 0x7C00;
        p[1] = 0x0001;
    }
    ImgInvert(h);
    {
        Access a(h);
        auto *p = reinterpret_cast<std::uint16_t *>(a.row(0));
        EXPECT_EQ(p[0], 0x7C00);
        // All 16 bits flip, including bit 15, which carries no colour in 5-5-5.
        EXPECT_EQ(p[1], 0xFFFE);
    }
    free_image(h);
    MemHandle h32 = make_image32(1, 1, 0x40102030);
    // Bit 31 in the key selects transparency by alpha instead of by colour: the colour bytes 10 20
    // 30 become EF DF CF and the alpha 0x40 stays.
    set_transparency(h32, 1, 0x80000000);
    ImgInvert(h32);
    EXPECT_EQ(words32(h32)[0], 0x40EFDFCFu);
    free_image(h32);
}

} // namespace
