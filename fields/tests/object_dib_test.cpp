/*
 * Renders single canvas objects into packed 24-bit DIBs and examines size, pixels and clean-up.
 * RenderObjectToDib returns a memory handle, or 0 when there is nothing to render or a step fails;
 * the fixture's take turns such a handle into a QImage and frees it. Pixels the object does not
 * cover carry the key colour. The imaging calls, the bitmap pixel limit and the memory context
 * limit are shared by the whole process, so tests that change them depend on the fixture to put
 * them back.
 */
#include "fields/object_dib.h"

#include "canvas/graphic_types.h"
#include "canvas/tests/pixel_canvas.h"
#include "imaging/imaging_calls.h"
#include "imaging/zarn_img.h"
#include "platform/base/movable_memory.h"
#include "platform/gui/bitmap.h"
#include "platform/gui/draw_context.h"
#include "platform/gui/packed_dib.h"
#include "testing/hook_swap.h"

#include <QWidget>

#include <cstdint>
#include <cstring>

namespace {

// Differs from the red and black the objects are drawn in, so a key pixel means that nothing was
// drawn there.
constexpr ColorRef KEY = 0x00FF00;
constexpr std::size_t DIB_HEADER = 40;

// Serves as the resolver for BindImagingCalls: it searches the library's export table by ordinal
// and returns null for a number the table does not have.
void *zarn_img_entry(std::uint32_t ordinal) {
    std::uint32_t count = 0;
    const OrdinalExport *table = zarnImg_ordinal_table(&count);
    for (std::uint32_t i = 0; i < count; ++i)
        if (table[i].ordinal == ordinal) return table[i].function;
    return nullptr;
}

class ObjectDibTest : public PixelCanvasTest {
protected:
    // Members are initialised before the constructor body, so saved_ gets hold of the imaging
    // table before BindImagingCalls fills it. EXPECT is used because GoogleTest's ASSERT macros
    // cannot be used in a constructor.
    ObjectDibTest() : saved_(Imaging()) {
        EXPECT_TRUE(BindImagingCalls(zarn_img_entry));
        window.view = window.activeView = &view;
    }
    // Resetting here also covers a test that leaves early through a failed ASSERT, so a tiny limit
    // does not reach the next test.
    ~ObjectDibTest() override {
        set_bitmap_pixel_limit(limit_);
        set_memory_context_limit(1 << 20);
    }
    // The DIB's header words and its pixels; frees the block.
    struct Dib {
        int width = 0, height = 0, bits = 0;
        QImage pixels;
    };
    // Takes over the handle and frees it after reading. A block too short for the header gives a
    // Dib of zero size with a null image, which the size checks in the tests then report.
    static Dib take(MemHandle handle) {
        Dib dib;
        const std::size_t size = mem_size(handle);
        const auto *bytes = static_cast<const std::uint8_t *>(mem_lock(handle));
        if (!bytes || size < DIB_HEADER) return dib;
        // The first three words are header size, width and height; memcpy reads them without
        // relying on the alignment of the block.
        std::int32_t words[3];
        std::memcpy(words, bytes, sizeof words);
        std::uint16_t bit_count = 0;
        // The bit count sits at byte 14, behind three 4-byte words and the 2-byte plane count.
        std::memcpy(&bit_count, bytes + 14, 2);
        dib.width = words[1];
        dib.height = words[2];
        dib.bits = bit_count;
        // At 24 bits there is no colour table, so the pixels begin right behind the header. The
        // image is used after the block is freed and must therefore own its pixels.
        dib.pixels = import_packed_dib(bytes, DIB_HEADER, bytes + DIB_HEADER, size - DIB_HEADER);
        mem_unlock(handle);
        mem_free(handle);
        return dib;
    }
    // True for a null image as well, since both loops then run zero times; tests check the image
    // or its size first.
    static bool only_key(const QImage &image) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (rgb_to_color(image.pixel(x, y)) != KEY) return false;
        return true;
    }

    QWidget view;
    HookSwap<ImagingCalls> saved_;
    // Read while the fixture is built, before a test can lower the limit.
    std::int64_t limit_ = bitmap_pixel_limit();
};

TEST_F(ObjectDibTest, ALineWidensByTwiceItsWidthAFilledBoxKeepsItsSize) {
    GpkObject *line = append(G_LINE, 10, 10, 50, 30);
    line->line_width = 4;
    line->fgc = 0x000000;
    // The pen may reach over the ends on every side, so 50 by 30 grows by 2 * 4 to 58 by 38.
    const Dib wide = take(RenderObjectToDib(&window, line, KEY));
    EXPECT_EQ(wide.bits, 24);
    EXPECT_EQ(wide.width, 58);
    EXPECT_EQ(wide.height, 38);
    ASSERT_FALSE(wide.pixels.isNull());
    EXPECT_FALSE(only_key(wide.pixels)) << "the line is drawn";

    GpkObject *box = append(G_BOXFILL, 30, 40, 25, 15);
    box->bgc = RED;
    const Dib exact = take(RenderObjectToDib(&window, box, KEY));
    EXPECT_EQ(exact.width, 25);
    EXPECT_EQ(exact.height, 15);
    ASSERT_FALSE(exact.pixels.isNull());
    EXPECT_EQ(rgb_to_color(exact.pixels.pixel(12, 7)), RED) << "drawn at the origin";
    // The point (40, 45) lies within the box's place on the canvas, so drawing into the wrong
    // context would turn it red.
    EXPECT_EQ(dc->surface()->pixel(40, 45), qRgb(255, 255, 255))
        << "the window's context untouched";
}

// Each kind draws itself at the picture's origin: a box outline on its edges, a circle's outline
// inside the pen margin of its picture, a filled circle through its middle.
TEST_F(ObjectDibTest, OutlinesAreDrawnAtThePicturesOrigin) {
    GpkObject *box = append(G_BOX, 30, 40, 30, 20);
    box->fgc = 0x000000;
    const Dib framed = take(RenderObjectToDib(&window, box, KEY));
    // The outline stays within the 30 by 20 picture, so column 29 is its right edge.
    ASSERT_EQ(framed.pixels.size(), QSize(30, 20));
    EXPECT_EQ(rgb_to_color(framed.pixels.pixel(0, 10)), 0x000000u) << "left edge";
    EXPECT_EQ(rgb_to_color(framed.pixels.pixel(29, 10)), 0x000000u) << "right edge";
    EXPECT_EQ(rgb_to_color(framed.pixels.pixel(15, 10)), KEY) << "the inside left alone";

    GpkObject *ring = append(G_CIRCLE, 30, 40, 40, 30);
    ring->line_width = 4;
    ring->fgc = 0x000000;
    const Dib circle = take(RenderObjectToDib(&window, ring, KEY));
    ASSERT_EQ(circle.pixels.size(), QSize(48, 38)) << "grown by the pen on every side";
    // Scans the middle row of the 38 high picture for the outermost pixels of the ring. If nothing
    // was drawn, first_ink stays -1 and the check for at least 1 fails.
    int first_ink = -1, last_ink = -1;
    for (int x = 0; x < circle.pixels.width(); ++x) {
        if (rgb_to_color(circle.pixels.pixel(x, 19)) == KEY) continue;
        if (first_ink < 0) first_ink = x;
        last_ink = x;
    }
    EXPECT_GE(first_ink, 1) << "the pen margin stays clear";
    EXPECT_LE(first_ink, 4);
    // In a centred ring the two columns add up to the width minus one, for example 2 + 45 = 47;
    // the tolerance of 2 leaves room for rounding.
    EXPECT_NEAR(first_ink + last_ink, circle.pixels.width() - 1, 2) << "centred in the picture";
    EXPECT_EQ(rgb_to_color(circle.pixels.pixel(24, 19)), KEY) << "an outline only";

    GpkObject *disc = append(G_CIRCLEFILL, 30, 40, 40, 30);
    disc->bgc = RED;
    const Dib filled = take(RenderObjectToDib(&window, disc, KEY));
    ASSERT_EQ(filled.pixels.size(), QSize(40, 30));
    EXPECT_EQ(rgb_to_color(filled.pixels.pixel(20, 15)), RED);
    EXPECT_EQ(rgb_to_color(filled.pixels.pixel(0, 0)), KEY) << "outside the disc";
}

TEST_F(ObjectDibTest, HiddenRemovedAndUnshownObjects) {
    GpkObject *box = append(G_BOXFILL, 30, 40, 25, 15);
    box->bgc = RED;
    box->hidden = 1;
    // A hidden or removed object gives no DIB at all, whereas one with shown at 0 still gives a
    // picture of its full size holding nothing but the key colour.
    EXPECT_EQ(RenderObjectToDib(&window, box, KEY), 0u);
    box->hidden = 0;
    box->state = OBJECT_REMOVED;
    EXPECT_EQ(RenderObjectToDib(&window, box, KEY), 0u);
    box->state = OBJECT_LIVE;
    box->shown = 0;
    const Dib keyed = take(RenderObjectToDib(&window, box, KEY));
    ASSERT_EQ(keyed.pixels.size(), QSize(25, 15));
    EXPECT_TRUE(only_key(keyed.pixels));
    window.view = nullptr;
    EXPECT_EQ(RenderObjectToDib(&window, box, KEY), 0u) << "no view";
}

TEST_F(ObjectDibTest, PrintingRendersAtHalfScaleWhenTheFullBitmapIsRefused) {
    GpkObject *box = append(G_BOXFILL, 30, 40, 50, 30);
    box->bgc = RED;
    window.printing = 1;
    window.printScaleX = window.printScaleY = 4;
    DrawContext *printer = window.printDC;
    // At scale 4 the 50 by 30 box needs 200 * 120 = 24000 pixels, one more than allowed. Half the
    // scale needs 100 * 60 = 6000 and passes, and the result is enlarged to the full size.
    set_bitmap_pixel_limit(200 * 120 - 1);
    const Dib full = take(RenderObjectToDib(&window, box, KEY));
    EXPECT_EQ(full.width, 200);
    EXPECT_EQ(full.height, 120);
    ASSERT_FALSE(full.pixels.isNull());
    EXPECT_EQ(rgb_to_color(full.pixels.pixel(100, 60)), RED);
    EXPECT_EQ(window.printScaleX, 4) << "the factors come back";
    EXPECT_EQ(window.printDC, printer) << "and the window's own context";

    // Now the half size is refused too, and so is a third of it: 200 / 3 by 120 / 3 is 66 by 40,
    // again one pixel above the limit.
    set_bitmap_pixel_limit(66 * 40 - 1);
    const std::size_t blocks = mem_live_blocks();
    EXPECT_EQ(RenderObjectToDib(&window, box, KEY), 0u) << "no third of the size either";
    EXPECT_EQ(mem_live_blocks(), blocks);
}

TEST_F(ObjectDibTest, FailingStepsLeaveNothingBehind) {
    GpkObject *box = append(G_BOXFILL, 30, 40, 50, 30);
    window.printing = 1;
    window.printScaleX = window.printScaleY = 4;
    // The same limit as in the half-scale test, so rendering has to take the path that enlarges
    // with resample.
    set_bitmap_pixel_limit(200 * 120 - 1);
    const std::size_t blocks = mem_live_blocks();
    using Resample =
        std::uint32_t (*)(std::uint32_t, std::int32_t, std::int32_t, const ImgRect *, std::int32_t);
    const Resample resample = Imaging().resample;
    Imaging().resample = [](std::uint32_t, std::int32_t, std::int32_t, const ImgRect *,
                            std::int32_t) -> std::uint32_t { return 0; };
    EXPECT_EQ(RenderObjectToDib(&window, box, KEY), 0u) << "the enlargement failed";
    // Resample works again from here, so the next failure cannot come from it. The stubs set below
    // stay in place for the remaining calls.
    Imaging().resample = resample;
    Imaging().wrapDib = [](std::uint32_t) -> std::uint32_t { return 0; };
    EXPECT_EQ(RenderObjectToDib(&window, box, KEY), 0u) << "the wrapping failed";
    Imaging().dibFromContext = [](std::uint32_t, std::int32_t, std::int32_t, std::int32_t,
                                  std::int32_t) -> std::uint32_t { return 0; };
    EXPECT_EQ(RenderObjectToDib(&window, box, KEY), 0u) << "the conversion failed";
    set_memory_context_limit(0);
    EXPECT_EQ(RenderObjectToDib(&window, box, KEY), 0u) << "no memory context";
    // One count after all four failures is enough, as a block left by any of them would still be
    // live.
    EXPECT_EQ(mem_live_blocks(), blocks);
}

} // namespace
