// What the site generator asks of pictures: their property word, their rectangles, and files
// written in the format of their extension, read back by their signatures.
#include "fixtures.h"
#include "image_fixture.h"

#include "image/cpv2_image.h"
#include "image/generator_pictures.h"
#include "imaging/imaging_calls.h"

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace image_test;

namespace {

// Loads pictures as owned image objects and reads the first bytes of written files, so a format is
// judged by content and not by extension.
class GeneratorPictures : public ImageObjectTest {
protected:
    static std::unique_ptr<CPV2_Image> load(const std::string &path) {
        std::string name = path;
        return std::unique_ptr<CPV2_Image>(LoadImageObject(name, 0, 1));
    }
    static std::string signature(const std::string &file, std::size_t n) {
        const std::vector<std::uint8_t> bytes = imaging_test::file_bytes(file);
        // A missing or short file gives a shorter string, so the comparison fails instead of
        // reading past the end.
        return std::string(bytes.begin(), bytes.begin() + std::min(n, bytes.size()));
    }
};

TEST_F(GeneratorPictures, ThePropertyWordTellsDepthColourClassAndTransparency) {
    auto four = load(pngsuite("basn3p04.png"));
    ASSERT_TRUE(four->IsLoaded());
    // A value no picture here should give, so the check below shows that the call really stored
    // the key.
    std::uint32_t key = 0xDEADBEEF;
    // The low byte is the depth and the next one the colour class, so 0x0404 is a 4-bit picture of
    // class 4.
    EXPECT_EQ(GeneratorPictureWord(four.get(), 0, &key), 0x0404u);
    EXPECT_EQ(key, four->GetTransparency());

    auto keyed = load(pngsuite("tbbn3p08.png"));
    ASSERT_TRUE(keyed->IsLoaded());
    // The same layout with 8 and 8, and bit 16 set for the transparent colour.
    EXPECT_EQ(GeneratorPictureWord(keyed.get(), 0, &key), 0x10808u);

    int brightness = 20;
    four->SetBrightness(&brightness);
    // Comparing with the whole mask requires all of its bits, not just one. Brightness counts as
    // an effect but not as a colour adjustment.
    EXPECT_EQ(GeneratorPictureWord(four.get(), 0, &key) & PICTURE_WORD_EFFECTS,
              PICTURE_WORD_EFFECTS);
    EXPECT_EQ(GeneratorPictureWord(four.get(), 0, &key) & PICTURE_WORD_COLOUR_ADJUSTED, 0u);
    // Brightness goes back to 0 first, because the next checks need a picture whose colour balance
    // alone is changed.
    brightness = 0;
    four->SetBrightness(&brightness);
    std::int16_t red = 5, green = 0, blue = -1;
    four->SetAdjustRGB(&red, &green, &blue);
    // One byte a channel with red lowest: 5 gives 0x05, green 0 gives 0x00 and blue -1 wraps to
    // 0xFF, together 0xFF0005.
    EXPECT_EQ(four->OnlyColorAdjusted(), 0xFF0005u);
    EXPECT_EQ(GeneratorPictureWord(four.get(), 0, &key) & PICTURE_WORD_COLOUR_ADJUSTED,
              PICTURE_WORD_COLOUR_ADJUSTED);
    EXPECT_EQ(GeneratorPictureWord(nullptr, 0, &key), 0u);
}

// Pictures of exactly n colours, one to a pixel from the first on, the rest of the picture in
// the first colour; the colours apart in every byte, and the last new one on the last row.
// Wide rows hold a class's colours in a few rows, rows of three pixels (padded to twelve
// bytes) spread them over many, at 24 bits and with alpha at 32.
TEST_F(GeneratorPictures, TheColourClassChangesPastEachClassesLastColour) {
    struct Case {
        int colours;
        std::uint32_t colour_class;
    };
    // The cases sit in pairs on both sides of a limit: 2 and 3, 16 and 17, 256 and 257, 65536 and
    // 65537. The class is the number of bits that can index that many colours, with 32 for
    // anything past 16 bits.
    const Case cases[] = {{2, 1},   {3, 4},    {16, 4},     {17, 8},
                          {256, 8}, {257, 16}, {65536, 16}, {65537, 32}};
    for (const Case &c : cases)
        for (const int width : {512, 3})
            for (const bool alpha : {false, true}) {
                // The height is rounded up so that all colours fit: 257 colours in rows of 3 need
                // 86 rows, which leaves one pixel over for the first colour.
                imaging_test::Rgba picture{width, (c.colours + width - 1) / width, {}};
                for (int i = 0; i < picture.width * picture.height; ++i) {
                    // Multiplying by an odd number maps different values below 2^24 to different
                    // low 24 bits, so each i below the count gets a colour of its own and the
                    // count is exact. The filler uses i = 0, which is black.
                    const std::uint32_t rgb = std::uint32_t(i < c.colours ? i : 0) * 2654435761u;
                    picture.pixels.insert(
                        picture.pixels.end(),
                        {std::uint8_t(rgb >> 16), std::uint8_t(rgb >> 8), std::uint8_t(rgb), 0xFF});
                }
                const std::string file = folder.file("colours.png");
                imaging_test::write_png(file, picture, alpha);
                auto loaded = load(file);
                const std::string what = std::to_string(c.colours) + " colours in rows of " +
                                         std::to_string(width) + (alpha ? " with alpha" : "");
                ASSERT_TRUE(loaded->IsLoaded()) << what;
                // The alpha choice in write_png must survive loading, or the 32-bit counting path
                // would go untested.
                ASSERT_EQ(loaded->GetBitsPerPixel(), alpha ? 32 : 24) << what;
                std::uint32_t key = 0;
                // With the second argument 1 the colours are counted.
                EXPECT_EQ(GeneratorPictureWord(loaded.get(), 1, &key) >> 8 & 0xFF, c.colour_class)
                    << what;
                // With 0 they are not, and the class is 32 however few colours there are.
                EXPECT_EQ(GeneratorPictureWord(loaded.get(), 0, &key) >> 8 & 0xFF, 32u) << what;
            }
}

TEST_F(GeneratorPictures, RectanglesOfTheCropAndOfWhatShows) {
    auto picture = load(pngsuite("basn2c08.png"));
    ASSERT_TRUE(picture->IsLoaded());
    const ImgRect crop = GeneratorCropRect(picture.get());
    EXPECT_EQ(crop.left, 0);
    // The crop rectangle includes its last column and row, so a 32 by 32 picture ends at 31.
    EXPECT_EQ(crop.right, 31);
    EXPECT_EQ(crop.bottom, 31);
    const ImgRect shown = GeneratorVisibleRect(picture.get());
    // The visible rectangle ends one past the last pixel, so the same picture gives 32. Mixing the
    // two conventions would lose or add a row.
    EXPECT_EQ(shown.right, 32);
    EXPECT_EQ(shown.bottom, 32);
    const ImgRect none = GeneratorVisibleRect(nullptr);
    EXPECT_EQ(none.right, 0);
    EXPECT_EQ(GeneratorCropRect(nullptr).bottom, 0);
}

TEST_F(GeneratorPictures, FilesTakeTheDepthTheirFormatNeeds) {
    auto picture = load(pngsuite("basn2c08.png"));
    ASSERT_EQ(picture->GetBitsPerPixel(), 24);
    // The upper-case extension checks that the format is chosen without regard to case.
    const std::string jpeg = folder.file("page.JPG");
    WriteGeneratorPicture(picture.get(), 0xFFFFFF, jpeg.c_str());
    EXPECT_EQ(signature(jpeg, 2), "\xFF\xD8");
    // JPEG takes 24 bits as they are, so no depth conversion may have been asked for yet. The GIF
    // count of exactly 1 below relies on this.
    EXPECT_TRUE(calls_named("convertDepth").empty());

    const std::string gif = folder.file("page.gif");
    WriteGeneratorPicture(picture.get(), 0xFFFFFF, gif.c_str());
    EXPECT_EQ(signature(gif, 4), "GIF8");
    ASSERT_EQ(calls_named("convertDepth").size(), 1u);
    EXPECT_EQ(calls_named("convertDepth").front().number, 8);

    // An alpha picture is written over the colour, and keeps its alpha afterwards.
    auto alpha = load(pngsuite("basn6a08.png"));
    ASSERT_EQ(alpha->GetTransparency(), TRANSPARENCY_ALPHA);
    const std::string flat = folder.file("alpha.gif");
    WriteGeneratorPicture(alpha.get(), 0x0000FF, flat.c_str());
    EXPECT_EQ(signature(flat, 4), "GIF8");
    EXPECT_EQ(alpha->GetTransparency(), TRANSPARENCY_ALPHA);

    const std::string built_in = folder.file("x.GIF");
    // Small integers in place of a pointer select built-in pictures: 2 gives a GIF, while 1 writes
    // no file at all.
    WriteGeneratorPicture(reinterpret_cast<const void *>(std::uintptr_t(2)), 0, built_in.c_str());
    EXPECT_EQ(signature(built_in, 4), "GIF8");
    const std::string missing = folder.file("none.gif");
    WriteGeneratorPicture(reinterpret_cast<const void *>(std::uintptr_t(1)), 0, missing.c_str());
    EXPECT_FALSE(std::filesystem::exists(missing));
    // A name without a dot has no extension. Nothing is checked afterwards; the call only has to
    // return.
    WriteGeneratorPicture(picture.get(), 0, "gif");
}

// A 32-bit bitmap of one row, each pixel 0xAARRGGBB.
MemHandle row_dib32(const std::vector<std::uint32_t> &pixels) {
    // The caller frees the returned block. Rows of 32-bit pixels are always a multiple of four
    // bytes, so no padding is needed.
    const int width = int(pixels.size());
    MemHandle h = mem_alloc(kMemMoveable | kMemZeroInit, 40 + 4 * std::size_t(width));
    auto *p = static_cast<std::uint8_t *>(mem_lock(h));
    const std::int32_t head[] = {40, width, 1};
    std::memcpy(p, head, 12);
    // Planes and bit count are 16-bit fields at offsets 12 and 14. Their high bytes, and the rest
    // of the header, stay zero from the allocation.
    p[12] = 1, p[14] = 32;
    std::memcpy(p + 40, pixels.data(), 4 * pixels.size());
    mem_unlock(h);
    return h;
}

TEST_F(GeneratorPictures, TheBlendPutsAnAlphaBitmapOverAnother) {
    const MemHandle target = imaging_test::make_dib24(3, 1, [](int, int) { return 0xFFFFFFu; });
    // One pixel for each case over white: alpha 0 leaves white although its colour is red, alpha
    // 0xFF replaces it with blue, and black at alpha 0x80 leaves 255 * 127 / 255 = 0x7F in each
    // channel.
    const MemHandle source = row_dib32({0x00FF0000u, 0xFF0000FFu, 0x80000000u});
    ASSERT_EQ(Imaging().blendDib(target, source, nullptr, 0, 0), 1);
    // The result is in the target block itself, with its pixels after the 40-byte header. The row
    // is 9 bytes plus 3 of padding, so only bytes 40 to 48 are compared.
    const std::vector<std::uint8_t> bytes = imaging_test::block_bytes(target);
    // Pixels are blue, green, red in memory.
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 40, bytes.begin() + 49),
              (std::vector<std::uint8_t>{0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0x7F, 0x7F, 0x7F}));
    // Only a 32-bit source blends.
    EXPECT_EQ(Imaging().blendDib(source, target, nullptr, 0, 0), 0);
    mem_free(target);
    mem_free(source);
}

} // namespace
