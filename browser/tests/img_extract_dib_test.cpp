/*
 * Selects a 300 x 100 bitmap into a drawing context, extracts it with ImgExtractDIB as a packed
 * DIB, and checks the block's size, header fields and pixels. The colour of a row encodes its
 * number, so one pixel tells which row landed where. Each block obtained is locked for reading,
 * then unlocked and freed. A request that cannot be met yields handle 0.
 */
#include "browser/render/img_extract_dib.h"

#include "platform/gui/bitmap.h"
#include "platform/gui/draw_context.h"
#include "platform/gui/packed_dib.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>

namespace {

// Copying with memcpy allows a read at any byte offset without alignment or aliasing trouble; the
// value comes out in the host's byte order.
std::int32_t word_at(const unsigned char *p, std::size_t at) {
    std::int32_t v;
    std::memcpy(&v, p + at, 4);
    return v;
}

std::uint16_t half_at(const unsigned char *p, std::size_t at) {
    std::uint16_t v;
    std::memcpy(&v, p + at, 2);
    return v;
}

// A 300 x 100 bitmap whose row y is coloured (y, 255 - y, 7).
struct RowBitmap {
    DrawContext context;
    std::shared_ptr<Bitmap> bitmap = create_color_bitmap(300, 100);
    RowBitmap() {
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 300; ++x)
                bitmap->image().setPixel(x, y, qRgb(y, 255 - y, 7));
        context.selectBitmap(bitmap);
    }
};

} // namespace

TEST(ImgExtractDib, OwnDepthIsTwentyFourBitsWithoutATable) {
    RowBitmap b;
    // After the context come first row, row count and bit depth. Zeros here give the full 100 rows
    // at 24 bits.
    const MemHandle block = ImgExtractDIB(b.context, 0, 0, 0);
    ASSERT_NE(block, 0u);
    EXPECT_EQ(mem_size(block), 40u + 900u * 100u); // 900-byte rows, no colour table
    const auto *p = static_cast<const unsigned char *>(mem_lock(block));
    EXPECT_EQ(word_at(p, 0), 40);
    EXPECT_EQ(word_at(p, 4), 300);
    EXPECT_EQ(word_at(p, 8), 100);
    EXPECT_EQ(half_at(p, 12), 1);
    EXPECT_EQ(half_at(p, 14), 24);
    EXPECT_EQ(word_at(p, 20), 900 * 100);
    // Bottom row first: the first stored row is image row 99.
    EXPECT_EQ(p[40 + 2], 99);
    mem_unlock(block);
    mem_free(block);
}

TEST(ImgExtractDib, EightBitsAddATableOf256Colours) {
    RowBitmap b;
    const MemHandle block = ImgExtractDIB(b.context, 0, 0, 8);
    ASSERT_NE(block, 0u);
    // A row is 300 bytes, already a multiple of 4, so no padding enters the sum: 40 + 1024 + 30000
    // = 31064.
    EXPECT_EQ(mem_size(block), 40u + 256u * 4u + 300u * 100u);
    const auto *p = static_cast<const unsigned char *>(mem_lock(block));
    EXPECT_EQ(half_at(p, 14), 8);
    const QImage back = import_packed_dib(p, 40 + 1024, p + 40 + 1024, 300 * 100);
    ASSERT_EQ(back.size(), QSize(300, 100));
    EXPECT_EQ(back.pixel(150, 40), qRgb(40, 215, 7)); // 100 colours fit the table exactly
    mem_unlock(block);
    mem_free(block);
}

TEST(ImgExtractDib, ARowRangeTakesThoseRowsAndTheContextKeepsItsBitmap) {
    RowBitmap b;
    // Rows count from the top of the image: 50 rows from row 10 are rows 10 to 59, which the red
    // values below confirm.
    const MemHandle block = ImgExtractDIB(b.context, 10, 50, 0);
    ASSERT_NE(block, 0u);
    const auto *p = static_cast<const unsigned char *>(mem_lock(block));
    EXPECT_EQ(word_at(p, 8), 50);
    const QImage back = import_packed_dib(p, 40, p + 40, 900 * 50);
    ASSERT_EQ(back.size(), QSize(300, 50));
    EXPECT_EQ(qRed(back.pixel(0, 0)), 10);
    EXPECT_EQ(qRed(back.pixel(0, 49)), 59);
    mem_unlock(block);
    mem_free(block);

    // The bitmap is still the one selected: selecting another gives it back.
    EXPECT_EQ(b.context.selectBitmap(create_color_bitmap(1, 1)), b.bitmap);
    EXPECT_EQ(ImgExtractDIB(b.context, 5, 0, 0), 0u);  // 1 x 1 has no row 5
    EXPECT_EQ(ImgExtractDIB(b.context, 0, 0, 16), 0u); // no 16-bit form
}
