// What loading leaves in the record: depth, display copies and palettes by the display's depth,
// dirty state; and the rendered image swapped into its temporary file and back.
#include "fixtures.h"
#include "image_fixture.h"

#include "image/display_palette.h"
#include "image/imaging_environment.h"
#include "testing/temp_folder.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

using namespace image_test;

namespace {

// A 32-bit DIB without alpha, every pixel from colour(x, y).
MemHandle make_dib32(int width, int height) {
    // A 40-byte header and four bytes a pixel; 32-bit rows need no padding, so 5 by 3 takes 40 +
    // 60 = 100 bytes. The zeroed memory supplies the remaining header fields and the fourth byte
    // of the pixels, which the loop leaves alone.
    MemHandle h = mem_alloc(kMemMoveable | kMemZeroInit, 40 + std::size_t(width) * 4 * height);
    auto *p = static_cast<std::uint8_t *>(mem_lock(h));
    const std::int32_t head[] = {40, width, height};
    std::memcpy(p, head, 12);
    // Planes and bit count are 16-bit fields at offsets 12 and 14. Writing the low byte is enough,
    // as the high one is already 0.
    p[12] = 1, p[14] = 32;
    // The colours follow the running index and wrap at 256: pixel 10 gets the bytes 70, 130 and
    // 290 - 256 = 34. The height is positive, so by the DIB convention index 0 is the bottom left
    // pixel.
    for (int i = 0; i < width * height; ++i) {
        p[40 + 4 * i] = std::uint8_t(i * 7);
        p[41 + 4 * i] = std::uint8_t(i * 13);
        p[42 + 4 * i] = std::uint8_t(i * 29);
    }
    mem_unlock(h);
    return h;
}

using ImageLoading = ImageObjectTest;

TEST_F(ImageLoading, AnAlphaPictureHasNoDisplayCopyAndIsDirtyAtOnce) {
    std::string name = pngsuite("basn6a08.png");
    std::unique_ptr<CPV2_Image> image(LoadImageObject(name, 0, 1));
    ASSERT_TRUE(image->IsLoaded());
    EXPECT_TRUE(image->HasAlpha());
    EXPECT_EQ(image->effects.colorDepth, ALPHA_DEPTH);
    EXPECT_EQ(image->displayCopy, 0u);
    EXPECT_EQ(image->dirty, 1);
    // The picture is 32 by 32 and the crop's edges are inclusive.
    EXPECT_EQ(image->crop.right, 31);
    EXPECT_EQ(image->crop.bottom, 31);
    EXPECT_EQ(image->pageCount, 1);
}

TEST_F(ImageLoading, OnAPaletteDisplayATrueColourPictureGetsAReducedCopyWithItsPalette) {
    // The depth has to be set before loading, because the display copy is made during the load.
    set_display_bits(8);
    std::string name = pngsuite("basn2c08.png");
    std::unique_ptr<CPV2_Image> image(LoadImageObject(name, 0, 1));
    ASSERT_TRUE(image->IsLoaded());
    EXPECT_EQ(image->effects.colorDepth, 24);
    EXPECT_EQ(image->dirty, 0);
    const auto reduced = calls_named("reduceColors");
    // Stops the test here if nothing was recorded, since the next lines index the first entry.
    ASSERT_EQ(reduced.size(), 1u);
    EXPECT_EQ(reduced[0].number, 256);
    EXPECT_EQ(reduced[0].text, std::to_string(DISPLAY_REDUCTION_CODE));
    EXPECT_NE(image->displayCopy, 0u);
    EXPECT_NE(image->displayPalette, 0u);
    EXPECT_EQ(image->sourcePalette, 0u) << "no palette above 8 bits";
    // With a display copy present, the accessors hand out the copy and its palette, not the
    // source.
    EXPECT_EQ(image->GetImageHandle(), image->displayCopy);
    EXPECT_EQ(image->GetPalette(), image->displayPalette);
    // Loaded for its size only, no copy is made.
    recorded_calls().clear();
    std::unique_ptr<CPV2_Image> sized(LoadImageObject(name, 0, 0));
    EXPECT_EQ(sized->displayCopy, 0u);
    EXPECT_TRUE(calls_named("reduceColors").empty());
}

TEST_F(ImageLoading, A32BitPictureWithoutAlphaOnA16BitDisplayGetsA24BitCopy) {
    set_display_bits(16);
    // Wrapped from memory because the case needs 32 bits without alpha.
    const std::uint32_t handle = ImgWrapDib(make_dib32(5, 3));
    ASSERT_NE(handle, 0u);
    std::unique_ptr<CPV2_Image> image(new CPV2_Image(handle, 0));
    ASSERT_TRUE(image->IsLoaded());
    EXPECT_FALSE(image->HasAlpha());
    const auto converted = calls_named("convertDepth");
    ASSERT_EQ(converted.size(), 1u);
    EXPECT_EQ(converted[0].number, 24);
    ASSERT_NE(image->displayCopy, 0u);
    std::int32_t flags = 0;
    const auto *head = static_cast<const std::uint8_t *>(ImgHeader(image->displayCopy, &flags));
    // Byte 14 is the low byte of the DIB's bit count. The copy has 24 bits, while GetBitsPerPixel
    // still answers with the 32 of the source.
    EXPECT_EQ(head[14], 24);
    EXPECT_EQ(image->GetBitsPerPixel(), 32);
    EXPECT_EQ(image->pageCount, 1);
    // A 24-bit display shows 32 bits itself.
    set_display_bits(24);
    // Drops the records of the first half; the absence of a second copy is read from the handle
    // itself.
    recorded_calls().clear();
    std::unique_ptr<CPV2_Image> shown(new CPV2_Image(ImgWrapDib(make_dib32(5, 3)), 0));
    EXPECT_EQ(shown->displayCopy, 0u);
}

TEST_F(ImageLoading, DisplayChangesAndMultiResolutionMarkEveryImageDirty) {
    std::string name = pngsuite("basn2c08.png");
    std::unique_ptr<CPV2_Image> a(LoadImageObject(name, 0, 1)), b(LoadImageObject(name, 0, 1));
    ASSERT_TRUE(IsImageSlotUsed(a->registrySlot));
    // The depth is the one the fixture set, so the update reports no change and leaves both images
    // clean.
    EXPECT_EQ(UpdateDisplayColorDepth(), 0);
    EXPECT_EQ(a->dirty + b->dirty, 0);
    DisplayEnv().bitsPerPixel = 16;
    EXPECT_EQ(UpdateDisplayColorDepth(), 1);
    // The sum covers both images at once: 2 means that each was marked, 1 that one was missed.
    EXPECT_EQ(a->dirty + b->dirty, 2);
    EXPECT_EQ(ImagingEnv().displayColours, 65536);
    // Brings both back to clean, so that the 2 further down can come from nothing but switching
    // multi-resolution on.
    a->DiscardRendering();
    b->DiscardRendering();
    SetMultiResolution(false);
    EXPECT_EQ(a->dirty, 0);
    SetMultiResolution(true);
    EXPECT_EQ(ImagingEnv().multiResolutionFlags, MULTI_RESOLUTION_FLAG);
    EXPECT_EQ(a->dirty + b->dirty, 2);
    SetMultiResolution(false);
    // Read before the reset, which destroys the image. The first image still holds its own slot,
    // so the freed one is there for the next load.
    const int slot = b->registrySlot;
    b.reset();
    EXPECT_FALSE(IsImageSlotUsed(slot));
    std::unique_ptr<CPV2_Image> c(LoadImageObject(name, 0, 1));
    EXPECT_EQ(c->registrySlot, slot) << "slots are reused";
}

TEST_F(ImageLoading, DisplayPalettesHave15Or255Entries) {
    // The counts are one below the full 16 and 256 colours of these depths.
    set_display_bits(4);
    MemHandle vga = CreateDisplayPalette();
    EXPECT_EQ(PaletteSize(vga), 15);
    set_display_bits(8);
    MemHandle program = CreateDisplayPalette();
    EXPECT_EQ(PaletteSize(program), 255);
    // Starts at a value that differs from the expected one, so an output left unwritten fails the
    // check. The palettes belong to the caller, who deletes both at the end.
    ColorRef colour = 1;
    EXPECT_TRUE(PaletteEntry(program, 7, &colour));
    EXPECT_EQ(colour, 0xC0C0C0u);
    DeletePalette(vga);
    DeletePalette(program);
}

TEST_F(ImageLoading, ReleaseKeepsTheSourceHandleAndDropsTheDisplayCopy) {
    // At 8 bits the true-colour picture gets a display copy and a palette, so Release has
    // something to drop.
    set_display_bits(8);
    std::string name = pngsuite("basn2c08.png");
    std::unique_ptr<CPV2_Image> image(LoadImageObject(name, 0, 1));
    const std::uint32_t source = image->source;
    image->Release();
    EXPECT_EQ(image->source, source);
    EXPECT_EQ(image->displayCopy, 0u);
    EXPECT_EQ(image->displayPalette, 0u);
    EXPECT_EQ(imaging_test::rgb_at(image->source, 0, 0), imaging_test::rgb_at(source, 0, 0));
}

TEST_F(ImageLoading, SavingWritesThroughTheFilterOfTheNamesExtension) {
    std::string name = pngsuite("basn2c08.png");
    std::unique_ptr<CPV2_Image> image(LoadImageObject(name, 0, 1));
    for (const char *file : {"saved.png", "saved.gif", "saved.jpg"}) {
        ASSERT_TRUE(image->SaveImage(folder.file(file).c_str())) << file;
        std::string back = folder.file(file);
        std::unique_ptr<CPV2_Image> read(LoadImageObject(back, 0, 1));
        ASSERT_TRUE(read->IsLoaded()) << file;
        // The check stays with the size: JPEG is lossy and GIF holds at most 256 colours, so the
        // pixels need not come back equal.
        EXPECT_EQ(read->GetSourceWidth(), 32) << file;
    }
    std::unique_ptr<CPV2_Image> gif(new CPV2_Image(folder.file("saved.gif").c_str(), 0, 1));
    EXPECT_EQ(gif->GetBitsPerPixel(), 8) << "GIF files are written at 8 bits";
    // An alpha picture without a rendering is not written.
    std::string alpha = pngsuite("basn6a08.png");
    std::unique_ptr<CPV2_Image> translucent(LoadImageObject(alpha, 0, 1));
    // The name is new in this test's folder, so the file's absence shows that the failed save
    // didn't leave an empty one behind.
    EXPECT_FALSE(translucent->SaveImage(folder.file("alpha.png").c_str()));
    EXPECT_FALSE(std::filesystem::exists(folder.file("alpha.png")));
}

class ImageSwap : public ImageObjectTest {
protected:
    // Test programs run at once and each counts its swap names from 0: in the shared temporary
    // folder one would find another's files at its names and move on.
    ImageSwap()
        : saved_tmpdir_(qgetenv("TMPDIR")), had_tmpdir_(qEnvironmentVariableIsSet("TMPDIR")) {
        // Set before a test body can swap anything out. The fixture's own swap folder was created
        // just before, while TMPDIR still had its old value, because members are initialised in
        // the order of their declaration.
        qputenv("TMPDIR", QByteArray::fromStdString(swap_folder_.path().string()));
    }
    ~ImageSwap() override {
        // qgetenv gives an empty array for an unset variable as well as for an empty one, so the
        // flag decides between restoring and unsetting. This runs before the swap folder is
        // destroyed, so TMPDIR no longer names it by then.
        if (had_tmpdir_)
            qputenv("TMPDIR", saved_tmpdir_);
        else
            qunsetenv("TMPDIR");
    }
    // An image whose rendering is `rendering` (taken over).
    std::unique_ptr<CPV2_Image> rendered_as(std::uint32_t rendering) {
        std::string name = pngsuite("basn2c08.png");
        std::unique_ptr<CPV2_Image> image(LoadImageObject(name, 0, 1));
        // Puts the rendering in place by hand, so no painting is needed. The header has to come
        // from the same handle as the rendering.
        image->rendered = rendering;
        std::int32_t flags = 0;
        image->renderedHeader = ImgHeader(rendering, &flags);
        return image;
    }

private:
    testing_support::TempFolder swap_folder_{"image_swap"};
    // Must stay below the swap folder only in the sense that the initialiser list follows this
    // order; the saved value is read before the constructor body changes TMPDIR.
    QByteArray saved_tmpdir_;
    bool had_tmpdir_;
};

TEST_F(ImageSwap, OutAndInRestoresThePixelsOfEachDepthAndRemovesTheFile) {
    // Gives 35 different colours, since y adds at most 12 between steps of 40, and they fit into
    // 256 entries. Pixel (1, 0) is 40 * 0x010203 = 0x285078.
    auto colour = [](int x, int y) { return std::uint32_t(x * 40 + y * 3) * 0x010203u; };
    const std::uint32_t rgb = ImgWrapDib(imaging_test::make_dib24(7, 5, colour));
    const std::uint32_t renderings[] = {ImgReduceColors(rgb, 256, DISPLAY_REDUCTION_CODE),
                                        ImgDuplicate(rgb), ImgWrapDib(make_dib32(7, 5))};
    // The reduced image and the duplicate have handles of their own, so the original can go before
    // they are used.
    ImgFree(rgb);
    const int bits[] = {8, 24, 32};
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(renderings[i], 0u);
        // Copied out before the image takes the rendering over, because SwapOut gives the handle
        // up.
        const std::vector<std::uint8_t> before =
            imaging_test::block_bytes(ImgDib(renderings[i], 0, 0));
        ASSERT_EQ(before[14], bits[i]);
        auto image = rendered_as(renderings[i]);
        // Reading the number does not use it up: the SwapOut below still gets it, so 7 would lead
        // to IX00007.TMP.
        const int number = NextSwapFileNumber();
        ASSERT_TRUE(image->SwapOut());
        EXPECT_EQ(image->swappedOut, 1);
        EXPECT_EQ(image->rendered, 0u);
        char expected[32];
        std::snprintf(expected, sizeof expected, "IX%05d.TMP", number);
        EXPECT_EQ(std::filesystem::path(image->tempFileName).filename(), expected);
        // A copy, because SwapIn empties the image's own name and the file's removal is checked
        // after that.
        const std::string file = image->tempFileName;
        EXPECT_EQ(std::filesystem::file_size(file), 4 + before.size()) << "the real size";
        // The refused second call has to leave the file alone, as SwapIn reads it next.
        EXPECT_FALSE(image->SwapOut()) << "already out";
        ASSERT_TRUE(image->SwapIn());
        EXPECT_FALSE(std::filesystem::exists(file));
        EXPECT_EQ(image->swappedOut, 0);
        EXPECT_TRUE(image->tempFileName.empty());
        EXPECT_EQ(imaging_test::block_bytes(ImgDib(image->rendered, 0, 0)), before) << bits[i];
        EXPECT_NE(image->renderedHeader, nullptr);
    }
}

TEST_F(ImageSwap, NamesCountUpAndDiscardingRemovesASwappedFile) {
    auto colour = [](int, int) { return 0x102030u; };
    auto first = rendered_as(ImgWrapDib(imaging_test::make_dib24(3, 3, colour)));
    auto second = rendered_as(ImgWrapDib(imaging_test::make_dib24(3, 3, colour)));
    // One number is enough for both names: the swaps follow each other directly, so the second
    // takes the next number up.
    const int number = NextSwapFileNumber();
    ASSERT_TRUE(first->SwapOut());
    ASSERT_TRUE(second->SwapOut());
    char a[32], b[32];
    std::snprintf(a, sizeof a, "IX%05d.TMP", number);
    std::snprintf(b, sizeof b, "IX%05d.TMP", number + 1);
    EXPECT_EQ(std::filesystem::path(first->tempFileName).filename(), a);
    EXPECT_EQ(std::filesystem::path(second->tempFileName).filename(), b);
    const std::string file = first->tempFileName;
    // Discarding while swapped out has to delete the file as well, since no rendering is in memory
    // to free.
    first->DiscardRendering();
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(first->swappedOut, 0);
    // An image without a rendering has nothing to swap.
    second->SwapIn();
    second->DiscardRendering();
    EXPECT_FALSE(second->SwapOut());
}

TEST_F(ImageSwap, AFilePlantedAtTheNextNameIsNotWrittenThrough) {
    char planted[32];
    std::snprintf(planted, sizeof planted, "IX%05d.TMP", NextSwapFileNumber());
    // The temporary directory is the swap folder here, because the fixture has pointed TMPDIR at
    // it.
    const std::filesystem::path target = std::filesystem::temp_directory_path() / planted;
    imaging_test::write_bytes(target.string(), {1, 2, 3});
    auto image =
        rendered_as(ImgWrapDib(imaging_test::make_dib24(3, 3, [](int, int) { return 0u; })));
    ASSERT_TRUE(image->SwapOut());
    // The swap still succeeds, but under another name, and the three bytes of the existing file
    // stay as they were.
    EXPECT_NE(image->tempFileName, target.string());
    EXPECT_EQ(imaging_test::file_bytes(target.string()), (std::vector<std::uint8_t>{1, 2, 3}));
    std::filesystem::remove(target);
}

} // namespace
