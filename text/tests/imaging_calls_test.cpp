// What the text elements rely on of the imaging library's entries, through the table bound
// from the library's own ordinal table.
#include "text/tests/text_fixture.h"

#include "imaging/imaging_calls.h"
#include "text/glyph_mask.h"

#include "imaging/zarn_img.h"
#include "platform/base/movable_memory.h"
#include "testing/hook_swap.h"

#include <cstring>

namespace {

// The member `saved` is constructed from Imaging() before the constructor body runs, so it sees
// the table as it stood before the body binds it anew. Keep the binding in the body, after the
// members.
class TextImagingEntries : public TextCanvasTest {
protected:
    TextImagingEntries() {
        std::uint32_t count = 0;
        const OrdinalExport *table = zarnImg_ordinal_table(&count);
        // A linear search finds the ordinal; one that is not in the table gives nullptr.
        bound = BindImagingCalls([=](std::uint32_t ordinal) -> void * {
            for (std::uint32_t i = 0; i < count; ++i)
                if (table[i].ordinal == ordinal) return table[i].function;
            return nullptr;
        });
    }
    HookSwap<ImagingCalls> saved{Imaging()};
    bool bound = false;
};

TEST_F(TextImagingEntries, TheGlyphMaskIsOneBitBlackOnWhite) {
    GlyphMask mask(40, 20);
    ASSERT_NE(mask.context(), nullptr);
    mask.context()->fillRect({5, 5, 15, 15}, solid_brush(0x000000));
    const QImage mono = mask.monochrome();
    ASSERT_FALSE(mono.isNull()) << "entry 124 at 1 bit";
    // A mask asked for as 40 by 20 has one more pixel each way, so (40, 20) below is its last
    // corner. The filled square holds (7, 7) and leaves (20, 7) white.
    EXPECT_EQ(mono.size(), QSize(41, 21));
    for (int y = 0; y < mono.height(); ++y)
        for (int x = 0; x < mono.width(); ++x)
            ASSERT_TRUE(qGray(mono.pixel(x, y)) == 0 || qGray(mono.pixel(x, y)) == 255);
    EXPECT_EQ(qGray(mono.pixel(7, 7)), 0);
    EXPECT_EQ(qGray(mono.pixel(20, 7)), 255);
    EXPECT_EQ(qGray(mono.pixel(40, 20)), 255);
}

TEST_F(TextImagingEntries, RenderingEntriesMakeKeyResizeDrawAndFree) {
    ASSERT_TRUE(bound);
    ImagingCalls &c = Imaging();
    GlyphMask page(30, 20);
    page.context()->fillRect({0, 0, 31, 21}, solid_brush(0x00FF00));
    page.context()->fillRect({10, 5, 20, 15}, solid_brush(0x0000FF));
    const std::uint32_t dib = c.dibFromContext(page.context()->id(), 0, 0, 24, 1);
    ASSERT_NE(dib, 0u);
    const std::uint32_t key = 0x00FF00;
    const std::uint32_t converted = c.convertDib(dib, 0x20, &key, 0x80);
    // When the conversion returns 0, the first dib itself is wrapped. The release at the end
    // follows this choice: the dib is freed separately only if a converted one was wrapped in its
    // place.
    const std::uint32_t image = c.wrapDib(converted ? converted : dib);
    ASSERT_NE(image, 0u);
    EXPECT_NE(c.setKeyColor(image, key | 0x80000000u), 0);
    std::int32_t flags = 0;
    const auto *info = static_cast<const std::int32_t *>(c.header(image, &flags));
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info[1], 31);
    EXPECT_EQ(info[2], 21);
    // Doubling 31 by 21 gives 62 by 42, and the square at 10..19, 5..14 lands at about 20..39,
    // 10..29. So (30, 20) must show the square, and (0, 0) the canvas beneath the keyed
    // background.
    const std::uint32_t twice = c.resample(image, 62, 42, nullptr, 1);
    ASSERT_NE(twice, 0u);
    const ImgRect target{0, 0, 61, 41};
    EXPECT_NE(c.draw(twice, dc->id(), &target, nullptr), 0);
    EXPECT_EQ(at(0, 0), WHITE) << "the key colour stays transparent";
    EXPECT_EQ(at(30, 20), 0x0000FF);
    const std::uint32_t bitmap = c.deviceBitmap(image, dc->id());
    ASSERT_NE(bitmap, 0u);
    ASSERT_NE(bitmap_of_id(bitmap), nullptr);
    EXPECT_EQ(bitmap_of_id(bitmap)->width(), 31);
    EXPECT_EQ(rgb_to_color(bitmap_of_id(bitmap)->image().pixel(15, 10)), 0x0000FF);
    EXPECT_TRUE(delete_bitmap_id(bitmap));
    EXPECT_EQ(c.deviceBitmap(0, dc->id()), 0u);
    EXPECT_NE(c.free(twice), 0);
    EXPECT_NE(c.free(image), 0);
    if (converted) mem_free(dib);
}

} // namespace
