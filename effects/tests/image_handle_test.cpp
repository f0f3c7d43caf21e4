/*
 * Checks the binary layout of ImageHandle at compile time, then how a handle is built around a
 * DIB, when locking one is refused, and the row, head and 16-bit channel arithmetic beneath. The
 * run-time tests build raw blocks with make_dib or mem_alloc and look inside through Access, which
 * holds locks on the handle and its pixel block for its scope. The inner braces therefore matter:
 * they drop those locks before the memory is freed.
 */
#include "effects/image_handle.h"
#include "effects/pixel_block.h"
#include "test_image.h"

#include <cstddef>
#include <cstring>
#include <gtest/gtest.h>

using namespace zarn_effects;
using namespace test_image;

// The struct is laid over raw block memory, so a field that moves or changes size must stop the
// build. Handles such as header (4 to 8) and pixels (36 to 40) take four bytes whatever the
// pointer size, and reserved102 fills the two bytes up to the aligned field at 104.
static_assert(offsetof(ImageHandle, magic) == 0);
static_assert(offsetof(ImageHandle, header) == 4);
static_assert(offsetof(ImageHandle, flags) == 8);
static_assert(offsetof(ImageHandle, width) == 12);
static_assert(offsetof(ImageHandle, height) == 16);
static_assert(offsetof(ImageHandle, baseWidth) == 20);
static_assert(offsetof(ImageHandle, baseHeight) == 24);
static_assert(offsetof(ImageHandle, libWord28) == 28);
static_assert(offsetof(ImageHandle, libWord32) == 32);
static_assert(offsetof(ImageHandle, pixels) == 36);
static_assert(offsetof(ImageHandle, displayBitmap) == 40);
static_assert(offsetof(ImageHandle, libWord44) == 44);
static_assert(offsetof(ImageHandle, libArea48) == 48);
static_assert(offsetof(ImageHandle, rasterOp) == 64);
static_assert(offsetof(ImageHandle, libWord68) == 68);
static_assert(offsetof(ImageHandle, libArea72) == 72);
static_assert(offsetof(ImageHandle, libWord84) == 84);
static_assert(offsetof(ImageHandle, libWord88) == 88);
static_assert(offsetof(ImageHandle, libWord92) == 92);
static_assert(offsetof(ImageHandle, libWord96) == 96);
static_assert(offsetof(ImageHandle, libByte100) == 100);
static_assert(offsetof(ImageHandle, libByte101) == 101);
static_assert(offsetof(ImageHandle, reserved102) == 102);
static_assert(offsetof(ImageHandle, transparencyMode) == 104);
static_assert(offsetof(ImageHandle, keyColor) == 108);
static_assert(offsetof(ImageHandle, libWord112) == 112);
static_assert(offsetof(ImageHandle, libWord116) == 116);

TEST(ImageHandle, CreationFillsTheFieldsOfATopDownBlock) {
    // The negative height makes the block top-down. Creation turns it in place: the same block
    // handle ends up in pixels, with a height of +20.
    Spec s = spec(7, -20);
    MemHandle dib = make_dib(s);
    { // mark the top row so the turn to bottom-up can be seen
        auto *p = static_cast<unsigned char *>(mem_lock(dib));
        // At 32 bits without masks there is no table, so the first pixel lies right after the
        // 40-byte header.
        reinterpret_cast<std::uint32_t *>(p + 40)[0] = 0xABCDEF;
        mem_unlock(dib);
    }
    MemHandle h = CreateImageHandleFromDib(dib);
    ASSERT_NE(h, 0u);
    EXPECT_EQ(mem_size(h), 120u);
    EXPECT_EQ(mem_flags(h), 0x2042u);
    {
        Access a(h);
        ImageHandle &i = *a.image;
        EXPECT_EQ(std::memcmp(i.magic, "PV20", 4), 0);
        EXPECT_EQ(i.flags, 16u);
        EXPECT_EQ(i.width, 7);
        EXPECT_EQ(i.height, 20);
        EXPECT_EQ(i.baseWidth, 7);
        EXPECT_EQ(i.baseHeight, 20);
        EXPECT_EQ(i.libWord28, 0);
        EXPECT_EQ(i.libWord32, -1);
        EXPECT_EQ(i.pixels, dib);
        EXPECT_EQ(i.displayBitmap, 0u);
        EXPECT_EQ(i.rasterOp, 0x00CC0020u);
        EXPECT_EQ(i.libWord84, 1);
        EXPECT_EQ(i.libWord88, 0);
        EXPECT_EQ(i.libWord92, 1);
        EXPECT_EQ(i.libWord96, 0);
        EXPECT_EQ(i.transparencyMode, -1);
        EXPECT_EQ(i.keyColor, 0u);
        // Creation leaves one lock on the head copy, so the extra mem_lock below needs its own
        // mem_unlock to bring the count back to one.
        EXPECT_EQ(mem_lock_count(i.header), 1u) << "head copy stays locked";
        EXPECT_EQ(a.layout.height, 20);
        EXPECT_FALSE(a.layout.top_down);
        EXPECT_EQ(*a.px32(0, 19), 0xABCDEFu) << "top row is now stored last";
        auto *head = static_cast<unsigned char *>(mem_lock(i.header));
        EXPECT_EQ(std::memcmp(head, a.block, 40), 0);
        mem_unlock(i.header);
    }
    free_image(h);
}

TEST(ImageHandle, LockRefusesOtherBlocksAndLeavesThemUnlocked) {
    // Each block has a single defect: this one has the full 120 bytes but a wrong last magic byte,
    // the next has the right magic but 8 bytes. The lock counts show that a refusal gives back any
    // lock it took.
    MemHandle plain = mem_alloc(kImageHandleFlags, 120);
    std::memcpy(mem_lock(plain), "PV21", 4);
    mem_unlock(plain);
    EXPECT_EQ(LockImageHandle(plain), nullptr);
    EXPECT_EQ(mem_lock_count(plain), 0u);
    MemHandle shortBlock = mem_alloc(kImageHandleFlags, 8);
    std::memcpy(mem_lock(shortBlock), "PV20", 4);
    mem_unlock(shortBlock);
    EXPECT_EQ(LockImageHandle(shortBlock), nullptr);
    EXPECT_EQ(mem_lock_count(shortBlock), 0u);
    EXPECT_EQ(LockImageHandle(0), nullptr);
    mem_free(plain);
    mem_free(shortBlock);
}

TEST(ImageHandle, CreationRefusesBlocksTooSmallForTheirHeader) {
    Spec s = spec(10, 10);
    MemHandle dib = make_dib(s);
    // The block needs 40 + 400 bytes and gets 439, one short. After the refusal the block is
    // unlocked and still belongs to the caller, who frees it.
    ASSERT_EQ(mem_realloc(dib, 40 + 10 * 10 * 4 - 1, 0), dib);
    EXPECT_EQ(CreateImageHandleFromDib(dib), 0u);
    EXPECT_EQ(mem_lock_count(dib), 0u);
    EXPECT_EQ(CreateImageHandleFromDib(0), 0u);
    mem_free(dib);
}

TEST(PixelBlock, LayoutOfRowsAndHeads) {
    // Rows are padded to whole 32-bit words: five 4-bit pixels take 20 bits and so 4 bytes, three
    // 16-bit pixels take 48 bits and so 8 bytes.
    EXPECT_EQ(row_bytes(1, 24), 4u);
    EXPECT_EQ(row_bytes(10, 1), 4u);
    EXPECT_EQ(row_bytes(5, 4), 4u);
    EXPECT_EQ(row_bytes(3, 16), 8u);
    // With biClrUsed at 0, an 8-bit block has the full 256 entries of four bytes; a count of 3
    // shrinks that to 12 bytes.
    BitmapInfoHeader info{40, 4, 4, 1, 8, kBiRgb, 0, 0, 0, 0, 0};
    EXPECT_EQ(dib_head_size(info), 40u + 1024u);
    info.biClrUsed = 3;
    EXPECT_EQ(dib_head_size(info), 40u + 12u);
    info.biBitCount = 16;
    info.biCompression = kBiBitfields;
    info.biClrUsed = 0;
    EXPECT_EQ(dib_head_size(info), 52u);
    info.biBitCount = 24; // bit fields are for 16 and 32 bits only
    EXPECT_EQ(dib_head_size(info), 0u);
    info.biBitCount = 2;
    info.biCompression = kBiRgb;
    EXPECT_EQ(dib_head_size(info), 0u);
}

TEST(PixelBlock, SixteenBitChannels) {
    DibLayout l;
    l.has_masks = false;
    unsigned char none[52] = {};
    Channels16 c = channels16(none, l);
    std::uint8_t rgb[3];
    unpack16(0x7FFF, c, rgb);
    EXPECT_EQ(rgb[0], 255);
    EXPECT_EQ(rgb[1], 255);
    EXPECT_EQ(rgb[2], 255);
    EXPECT_EQ(pack16(rgb, c), 0x7FFF);

    unsigned char masked[52] = {};
    std::uint32_t m[3] = {0xF800, 0x07E0, 0x001F};
    std::memcpy(masked + 40, m, 12);
    l.has_masks = true;
    c = channels16(masked, l);
    EXPECT_EQ(c.shift[0], 11u);
    EXPECT_EQ(c.shift[1], 5u);
    EXPECT_EQ(c.width[1], 6u);
    unpack16(0xFFFF, c, rgb);
    EXPECT_EQ(pack16(rgb, c), 0xFFFF);
    // The largest channel value must reach 255 and the rest spread evenly: 16 of 31 gives 0x84,
    // where a bare shift by three would give 0x80 and never get past 248.
    EXPECT_EQ(widen_channel(0x3F, 6), 255);
    EXPECT_EQ(widen_channel(0x10, 5), 0x84);
}
