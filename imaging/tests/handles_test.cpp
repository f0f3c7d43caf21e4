// Ownership of handles and DIBs, bad input, and the loader.
#include "fixtures.h"

#include "imaging/loader/zarn_img_loader.h"
#include "platform/base/tests/ordinal_table_check.h"
#include "testing/temp_folder.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include <filesystem>

using namespace imaging_test;

namespace {

MemHandle gradient_dib(int w = 16, int h = 9) {
    // Each channel has to stay below 256 or it would spill into the next: x * 16 reaches 240 at
    // the default width and y * 20 reaches 160. Widths up to 16 and heights up to 13 keep to this.
    return make_dib24(w, h,
                      [](int x, int y) { return std::uint32_t(x * 16 << 16 | y * 20 << 8 | 77); });
}

TEST(Handles, WrapOwnsTheDibAndCopiesAreNewBlocks) {
    const MemHandle dib = gradient_dib();
    const std::uint32_t h = ImgWrapDib(dib);
    ASSERT_NE(h, 0u);
    // With 0 as second argument the handle lends its own block, the same one each time, and the
    // caller must not free it.
    EXPECT_EQ(ImgDib(h, 0, 0), dib);
    EXPECT_EQ(ImgDib(h, 0, 0), dib);
    // With 1 the caller gets a block of its own and has to free it.
    const MemHandle copy = ImgDib(h, 1, 0);
    ASSERT_NE(copy, 0u);
    EXPECT_NE(copy, dib);
    EXPECT_EQ(block_bytes(copy), block_bytes(dib));
    mem_free(copy);
    EXPECT_EQ(ImgFree(h), 1);
    // Freeing the handle also frees the wrapped DIB, so it must not be freed again here.
    EXPECT_FALSE(mem_is_valid(dib));
}

TEST(Handles, KeyOnDuplicateLeavesOriginal) {
    const std::uint32_t h = ImgWrapDib(gradient_dib());
    const std::uint32_t d = ImgDuplicate(h);
    ASSERT_NE(d, 0u);
    EXPECT_EQ(ImgSetKeyColor(d, 0x00FF00), 1);
    std::uint32_t info = 0;
    // The key was set on the duplicate only, so the original must still report none.
    EXPECT_EQ(ImgTransparency(h, &info), 0);
    EXPECT_EQ(ImgTransparency(d, &info), 1);
    // The pixels stay equal in both, which shows that the key is kept beside the DIB and not
    // painted into it.
    EXPECT_EQ(block_bytes(ImgDib(h, 0, 0)), block_bytes(ImgDib(d, 0, 0)));
    ImgFree(h);
    ImgFree(d);
}

TEST(Handles, DroppedPixelsReadAgainIdentically) {
    testing_support::TempFolder folder("imaging");
    Rgba picture{5, 4, {}};
    // The red channel changes with every pixel, up to 19 * 9 = 171, so rows or pixels in the wrong
    // order would be noticed.
    for (int i = 0; i < 20; ++i)
        picture.pixels.insert(picture.pixels.end(), {std::uint8_t(i * 9), 40, 200, 255});
    write_png(folder.file("p.png"), picture, false);
    const std::uint32_t h = ImgLoadFile(folder.file("p.png").c_str(), 0);
    ASSERT_NE(h, 0u);
    // block_bytes copies, so this survives the drop even if the block itself does not.
    const std::vector<std::uint8_t> before = block_bytes(ImgDib(h, 0, 0));
    EXPECT_EQ(ImgDropDecoded(h, 1, 1, 0), 1);
    // Asking for the DIB again has to bring the pixels back, header included.
    EXPECT_EQ(block_bytes(ImgDib(h, 0, 0)), before);
    ImgFree(h);
}

TEST(Handles, BadDibsAreRefusedAndStayTheCallers) {
    struct Case {
        const char *what;
        std::int32_t width, height;
        std::uint16_t bits;
        std::size_t block;
    };
    // Each case breaks one thing only. A 4 by 4 picture at 24 bits needs 40 + 4 * 12 = 88 bytes
    // and fits in 200, whereas 400 rows need 4840.
    const Case cases[] = {
        {"zero width", 0, 4, 24, 200},
        {"negative width", -3, 4, 24, 200},
        {"bit count 7", 4, 4, 7, 200},
        {"rows beyond the block", 4, 400, 24, 200},
    };
    for (const Case &c : cases) {
        MemHandle dib = mem_alloc(kMemMoveable | kMemZeroInit, c.block);
        auto *p = static_cast<std::uint8_t *>(mem_lock(dib));
        const std::int32_t head[] = {40, c.width, c.height};
        std::memcpy(p, head, 12);
        p[12] = 1;
        // The bit count is a 16-bit field at offset 14, copied bytewise from the case.
        std::memcpy(p + 14, &c.bits, 2);
        mem_unlock(dib);
        EXPECT_EQ(ImgWrapDib(dib), 0u) << c.what;
        // A refused wrap takes no ownership: the block must still be valid, and the test frees it.
        EXPECT_TRUE(mem_is_valid(dib)) << c.what;
        mem_free(dib);
    }
}

TEST(Handles, TruncatedFilesDoNotLoadAndLeaveNoTemporaryFile) {
    testing_support::TempFolder folder("imaging");
    Rgba picture{30, 20, std::vector<std::uint8_t>(30 * 20 * 4, 90)};
    write_png(folder.file("a.png"), picture, true);
    write_gif(folder.file("a.gif"), 30, 20, {{0, 0, 30, 20, 5, 0, 1}}, 0);
    write_jpeg(folder.file("a.jpg"), 64, 48);
    testing_support::TempFolder temp("imaging-tmp");
    // Temporary files go to an otherwise empty folder, apart from the pictures, so anything left
    // behind can be seen there.
    setenv("TMPDIR", temp.path().c_str(), 1);
    for (const char *name : {"a.png", "a.gif", "a.jpg"}) {
        std::vector<std::uint8_t> bytes = file_bytes(folder.file(name));
        // Half a file keeps its signature, so the format is recognised and the decoder itself has
        // to notice the missing data.
        bytes.resize(bytes.size() / 2);
        write_bytes(folder.file(std::string("cut-") + name), bytes);
        EXPECT_EQ(ImgLoadFile(folder.file(std::string("cut-") + name).c_str(), 0), 0u) << name;
        MemHandle block = mem_alloc(kMemMoveable, bytes.size());
        std::memcpy(mem_lock(block), bytes.data(), bytes.size());
        mem_unlock(block);
        // Skipping the two characters of "a." leaves the bare extension as the format name, such
        // as "png".
        EXPECT_EQ(ImgDecodeBlock(block, 0, std::int32_t(bytes.size()), name + 2), 0u) << name;
        mem_free(block);
        // Checked after both the file and the block route, so neither may leave anything behind on
        // failure.
        EXPECT_TRUE(std::filesystem::is_empty(temp.path())) << name;
    }
    // The folder goes away with this test, so later ones must not be pointed at it.
    unsetenv("TMPDIR");
}

TEST(Handles, DecodedBlockReadsLikeTheFile) {
    testing_support::TempFolder folder("imaging");
    write_gif(folder.file("b.gif"), 12, 10, {{0, 0, 12, 10, 5, 0, 2}}, 0);
    const std::vector<std::uint8_t> bytes = file_bytes(folder.file("b.gif"));
    MemHandle block = mem_alloc(kMemMoveable, bytes.size());
    std::memcpy(mem_lock(block), bytes.data(), bytes.size());
    mem_unlock(block);
    const std::uint32_t h = ImgDecodeBlock(block, 0, std::int32_t(bytes.size()), "gif");
    // Freed before any pixel is read, so the handle can't depend on the caller's block.
    mem_free(block);
    ASSERT_NE(h, 0u);
    // Palette index 2 of the written GIF is green.
    EXPECT_EQ(rgb_at(h, 3, 3), 0x00FF00u);
    ImgFree(h);
}

TEST(Handles, OrdinalTableAndLoader) {
    // Callers bind by number, so a changed ordinal would make them call another function. Each
    // pair here fixes one number to its name.
    expect_ordinal_table(reinterpret_cast<void *>(&ImgFree), "zarnImg_ordinal_table",
                         {{2, "ImgFree"},
                          {4, "ImgLibraryBlock"},
                          {5, "ImgPrint"},
                          {9, "ImgHeader"},
                          {10, "ImgDraw"},
                          {15, "ImgDib"},
                          {18, "ImgLoadFile"},
                          {22, "ImgPalette"},
                          {25, "ImgShutDown"},
                          {26, "ImgInitialise"},
                          {27, "ImgDeviceBitmap"},
                          {28, "ImgWrapDib"},
                          {29, "ImgResample"},
                          {30, "ImgFromClipboard"},
                          {31, "ImgToClipboard"},
                          {32, "ImgPrepareDisplay"},
                          {33, "ImgDropDecoded"},
                          {37, "ImgSelectPage"},
                          {38, "ImgCurrentPage"},
                          {39, "ImgPageCount"},
                          {43, "ImgReduceColors"},
                          {47, "ImgAlphaLoaded"},
                          {101, "ImgLibraryText"},
                          {102, "ImgCreateOptions"},
                          {103, "ImgSetOption"},
                          {105, "ImgFreeOptions"},
                          {116, "ImgWriteFile"},
                          {120, "ImgReplaceColor"},
                          {121, "ImgTransparency"},
                          {123, "ImgPixel"},
                          {124, "ImgDibFromContext"},
                          {126, "ImgSetKeyColor"},
                          {128, "ImgClearKey"},
                          {135, "ImgConvertDepth"},
                          {142, "ImgDuplicate"},
                          {143, "ImgIsImageFile"},
                          {144, "ImgFormatName"},
                          {145, "ImgConvertDib"},
                          {150, "ImgKeyMask"},
                          {151, "ImgLoopCount"},
                          {152, "ImgFrameInfo"},
                          {153, "ImgFrameOffset"},
                          {154, "ImgDrawnFitted"},
                          {155, "ImgLogicalSize"},
                          {156, "ImgHitTest"},
                          {159, "ImgColorsUsed"},
                          {160, "ImgOpaqueBounds"},
                          {161, "ImgSetTargetSize"},
                          {162, "ImgApplyMask"},
                          {166, "ImgDecodeBlock"},
                          {170, "ImgIsMediaClip"},
                          {171, "ImgAlphaBlendDib"},
                          {174, "ImgKeyedCopy"},
                          {175, "ImgConvertFile"},
                          {176, "ImgSize"},
                          {177, "ImgFilterList"},
                          {201, "ImgCameraInfo"}});
    ZarnImgLibrary library;
    ASSERT_TRUE(library.load()) << library.error();
    // The loader must hand out the very function this test is linked with, not a second copy with
    // separate state.
    EXPECT_EQ(library.function(28), reinterpret_cast<void *>(&ImgWrapDib));
    // An ordinal absent from the table gives null, not a neighbour.
    EXPECT_EQ(library.function(3), nullptr);
    using Text = std::int32_t (*)(char *);
    // A null buffer asks for the length alone, without the terminator, hence the extra byte below.
    const std::int32_t length = library.fn<Text>(101)(nullptr);
    std::string text(std::size_t(length) + 1, '\0');
    EXPECT_EQ(library.fn<Text>(101)(text.data()), length);
    // The left side stops at the first zero byte, so a text that ends before the reported length
    // fails.
    EXPECT_EQ(text.c_str(), std::string(text.c_str(), std::size_t(length)));
}

} // namespace
