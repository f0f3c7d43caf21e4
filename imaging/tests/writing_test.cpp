// Option sets and files written through the plug-ins and libjpeg-turbo, read back with the
// reference libraries.
#include "fixtures.h"

#include "filters/common/option_block.h"
#include "testing/temp_folder.h"

#include <gif_lib.h>
#include <png.h>

#include <gtest/gtest.h>

#include <filesystem>

using namespace imaging_test;

namespace {

std::string option(MemHandle set, const char *name) {
    char value[256];
    return filters::option_lookup(set, name, value, sizeof value) ? value : "<none>";
}

TEST(Writing, OptionTextLines) {
    // Each line is a name, " = " with its blanks, and a value, ended by a carriage return.
    const MemHandle set = ImgCreateOptions("interlace = 1\rfilterType = 5\rtransparentOn = "
                                           "1\rtransparentClr = 65280\rLOSSY_QUALITY = 80\r");
    ASSERT_NE(set, 0u);
    EXPECT_EQ(option(set, "interlace"), "1");
    EXPECT_EQ(option(set, "filterType"), "5");
    EXPECT_EQ(option(set, "transparentOn"), "1");
    EXPECT_EQ(option(set, "transparentClr"), "65280");
    EXPECT_EQ(option(set, "LOSSY_QUALITY"), "80");
    ImgFreeOptions(set);
    // The last line may lack its return; lines without " = " are skipped; long parts are cut.
    const std::string long_value(5000, '7');
    // Both "junk" and "A=1" are skipped, the second because its equals sign has no blanks around
    // it. LONG is the last line and has no return.
    const MemHandle other =
        ImgCreateOptions(("junk\rA=1\rDELAY_TIME = 25\rLONG = " + long_value).c_str());
    EXPECT_EQ(option(other, "DELAY_TIME"), "25");
    EXPECT_EQ(option(other, "A"), "<none>");
    // The buffer could hold all 5000 characters, so a shorter result shows that the option set cut
    // the value and not the lookup.
    char value[8000];
    ASSERT_TRUE(filters::option_lookup(other, "LONG", value, sizeof value));
    EXPECT_LT(std::strlen(value), long_value.size());
    // The returned handle takes the place of the old one: from here only it is used and freed.
    const MemHandle grown = ImgSetOption(other, "APPEND", "YES");
    EXPECT_EQ(option(grown, "APPEND"), "YES");
    ImgFreeOptions(grown);
    // A null text still gives a set, an empty one that has to be freed like the others.
    const MemHandle empty = ImgCreateOptions(nullptr);
    EXPECT_NE(empty, 0u);
    ImgFreeOptions(empty);
}

TEST(Writing, InterlacedPngWithGreenTransparency) {
    testing_support::TempFolder folder("imaging");
    const MemHandle dib =
        make_dib24(9, 7, [](int x, int) { return x < 3 ? 0x00FF00u : 0x2040A0u; });
    const std::uint32_t h = ImgWrapDib(dib);
    // The picture is brought to 8 bits first, so the PNG gets a palette and its transparency is
    // recorded per palette entry.
    const std::uint32_t eight = ImgConvertDepth(h, 8, 0x02);
    // 65280 is 255 * 256, that is 0x00FF00, the green of columns 0 to 2.
    const MemHandle set =
        ImgCreateOptions("interlace = 1\rtransparentOn = 1\rtransparentClr = 65280\r");
    const std::string path = folder.file("a.png");
    ASSERT_EQ(ImgWriteFile(path.c_str(), 0, ImgDib(eight, 0, 0), set, 0, 2, 0), 1);
    std::FILE *f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, f);
    // This reads the chunks ahead of the pixel data, which include the palette and the
    // transparency table, so no row has to be decoded.
    png_read_info(png, info);
    EXPECT_EQ(png_get_interlace_type(png, info), PNG_INTERLACE_ADAM7);
    EXPECT_NE(png_get_valid(png, info, PNG_INFO_tRNS), 0u);
    png_bytep alpha = nullptr;
    int count = 0;
    png_color_16p colour = nullptr;
    png_get_tRNS(png, info, &alpha, &count, &colour);
    png_colorp palette = nullptr;
    int entries = 0;
    png_get_PLTE(png, info, &palette, &entries);
    bool green_clear = false;
    // The transparency table may be shorter than the palette, since entries past its end are
    // opaque; the loop stops at the shorter of the two. One pure green entry with alpha 0 is
    // enough.
    for (int i = 0; i < count && i < entries; ++i)
        green_clear |=
            alpha[i] == 0 && palette[i].red == 0 && palette[i].green == 255 && palette[i].blue == 0;
    EXPECT_TRUE(green_clear);
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    ImgFreeOptions(set);
    ImgFree(eight);
    ImgFree(h);
}

TEST(Writing, AnimatedGifHeaderThenFrames) {
    testing_support::TempFolder folder("imaging");
    const std::uint32_t h =
        ImgWrapDib(make_dib24(8, 6, [](int x, int) { return x < 4 ? 0xFF0000u : 0x0000FFu; }));
    const std::uint32_t eight = ImgConvertDepth(h, 8, 0);
    const MemHandle dib = ImgDib(eight, 0, 0);
    const std::string path = folder.file("anim.gif");
    // This first call creates the file without adding a frame: three writes are made, yet the
    // reader finds two images.
    ASSERT_EQ(ImgWriteFile(path.c_str(), 0, dib, 0, 0, 0x22, 0), 1);
    // The delay is in hundredths of a second, so 25 is a quarter of a second. Disposal 2 restores
    // the background before the next frame.
    const MemHandle set = ImgCreateOptions("APPEND = YES\rDELAY_TIME = 25\rDISPOSAL_METHOD = 2\r");
    ASSERT_EQ(ImgWriteFile(path.c_str(), 0, dib, set, 0, 0, 0), 1);
    ASSERT_EQ(ImgWriteFile(path.c_str(), 0, dib, set, 0, 0, 0), 1);
    int error = 0;
    GifFileType *gif = DGifOpenFileName(path.c_str(), &error);
    ASSERT_NE(gif, nullptr);
    // The whole file has to be read in before the image count and the saved extension blocks can
    // be used.
    ASSERT_EQ(DGifSlurp(gif), GIF_OK);
    ASSERT_EQ(gif->ImageCount, 2);
    for (int i = 0; i < 2; ++i) {
        GraphicsControlBlock gcb{};
        ASSERT_EQ(DGifSavedExtensionToGCB(gif, i, &gcb), GIF_OK);
        EXPECT_EQ(gcb.DelayTime, 25);
        EXPECT_EQ(gcb.DisposalMode, 2);
    }
    DGifCloseFile(gif, &error);
    ImgFreeOptions(set);
    ImgFree(eight);
    ImgFree(h);
}

TEST(Writing, JpegWithQualityAndRefusedNames) {
    testing_support::TempFolder folder("imaging");
    // The largest parts are 31 * 8 = 248 and 23 * 10 = 230, so neither overflows its byte into the
    // next colour.
    const std::uint32_t h = ImgWrapDib(
        make_dib24(32, 24, [](int x, int y) { return std::uint32_t(x * 8 << 16 | y * 10); }));
    const MemHandle dib = ImgDib(h, 0, 0);
    const MemHandle set = ImgCreateOptions("LOSSY_QUALITY = 80\r");
    // The capital extension checks that the format is found whatever the case of the name.
    const std::string jpeg = folder.file("photo.JPG");
    ASSERT_EQ(ImgWriteFile(jpeg.c_str(), 0, dib, set, 0, 2, 0), 1);
    const std::uint32_t back = ImgLoadFile(jpeg.c_str(), 0);
    ASSERT_NE(back, 0u);
    std::int32_t w = 0, ht = 0;
    ImgSize(back, &w, &ht);
    EXPECT_EQ(w, 32);
    EXPECT_EQ(ht, 24);
    ImgFree(back);
    // Two names have extensions that cannot be written, and three point into a folder that does
    // not exist, one for each of PNG, GIF and JPEG. A refused write must also leave no file
    // behind.
    for (const std::string &name :
         {folder.file("a.xyz"), folder.file("a.CAM"), folder.file("none/a.png"),
          folder.file("none/a.gif"), folder.file("none/a.jpg")}) {
        EXPECT_EQ(ImgWriteFile(name.c_str(), 0, dib, set, 0, 2, 0), 0) << name;
        EXPECT_FALSE(std::filesystem::exists(name)) << name;
    }
    EXPECT_EQ(ImgWriteFile(nullptr, 0, dib, set, 0, 2, 0), 0);
    ImgFreeOptions(set);
    ImgFree(h);
}

} // namespace
