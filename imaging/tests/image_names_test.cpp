// Which loader a name reaches: files, the program's bitmaps, pack bitmaps and raw data, and
// container names that find no container.
#include "fixtures.h"
#include "image_fixture.h"

#include "image/image_resources.h"
#include "image/image_seams.h"

#include <filesystem>
#include <memory>

using namespace image_test;

namespace {

// Adds a writer of small real picture files, so that a test can tell from the width of 3 that its
// own file was loaded.
class ImageNames : public ImageObjectTest {
protected:
    // The 24 bytes are 3 x 2 pixels of four bytes, all 200. The name needs no extension, and the
    // container test relies on that.
    std::string write_picture(const std::string &name) {
        imaging_test::write_png(folder.file(name), {3, 2, std::vector<std::uint8_t>(24, 200)},
                                false);
        return folder.file(name);
    }
};

TEST_F(ImageNames, TrailingBlanksAreCutOffTheCallersStringAndTheFileLoads) {
    const std::string path = write_picture("a.png");
    // LoadImageObject shortens the string it is given, so it needs a variable and not a temporary.
    // The three blanks must be gone from it afterwards.
    std::string name = path + "   ";
    std::unique_ptr<CPV2_Image> image(LoadImageObject(name, 0, 1));
    EXPECT_TRUE(image->IsLoaded());
    EXPECT_EQ(name, path);
    EXPECT_EQ(image->GetSourceWidth(), 3);
    EXPECT_FALSE(image->IsFromResource());
}

TEST_F(ImageNames, ATextTheCallerKeepsIsNotWritten) {
    const std::string path = write_picture("b.png");
    // Here the constructor gets a bare character pointer, so the blanks have to be cut on a copy
    // of the text.
    const std::string given = path + "  ";
    std::unique_ptr<CPV2_Image> image(new CPV2_Image(given.c_str(), 0, 1));
    EXPECT_TRUE(image->IsLoaded());
    EXPECT_EQ(given, path + "  ");
}

TEST_F(ImageNames, ProgramBitmapNamesLoadFromTheCurrentModuleAndKeepTheirMark) {
    // The name carries no module of its own, so the pack has to be made current before the load.
    SetResourceModule("testpack");
    std::string name = "x.___";
    std::unique_ptr<CPV2_Image> image(LoadImageObject(name, 0, 1));
    EXPECT_TRUE(image->IsLoaded());
    EXPECT_TRUE(image->IsFromResource());
    EXPECT_EQ(name, "x.___") << "the cut is made on a copy";
    EXPECT_EQ(image->GetSourceWidth(), 4);
    // The mark alone is a file name (of no file here).
    std::string mark = ".___";
    std::unique_ptr<CPV2_Image> alone(LoadImageObject(mark, 0, 1));
    EXPECT_FALSE(alone->IsLoaded());
    EXPECT_FALSE(alone->IsFromResource());
    EndModuleResource();
}

TEST_F(ImageNames, ContainerNamesWithoutAContainerLoadAsFiles) {
    // Container names are not paths: the files are looked for where the program runs.
    const std::filesystem::path before = std::filesystem::current_path();
    // The working directory belongs to the whole process. The loop below uses EXPECT, which
    // carries on after a failure, so the old directory is put back at the end.
    std::filesystem::current_path(folder.path());
    write_picture("ImageContainer");
    write_picture("ImageContainer 12");
    // The first text ends in a blank and reaches the file "ImageContainer" once that is cut. The
    // second keeps its inner blank and its number.
    for (const char *text : {"ImageContainer ", "ImageContainer 12"}) {
        std::string name = text;
        std::unique_ptr<CPV2_Image> image(LoadImageObject(name, 0, 1));
        EXPECT_TRUE(image->IsLoaded()) << text;
    }
    std::filesystem::current_path(before);
    EXPECT_EQ(FindImageContainerByName("ImageContainer "), 0);
    EXPECT_EQ(FindImageContainerByName("ImageContainer 12"), 0);
}

TEST_F(ImageNames, AContainerGivesACopyOfItsPictureWithItsKeyAndMask) {
    // A static can be used in a lambda without a capture. It is assigned apart from its
    // initialiser, so a repeated run gets a fresh handle.
    static std::uint32_t picture = 0;
    picture = ImgLoadFile(pngsuite("basn2c08.png").c_str(), 0);
    ASSERT_NE(picture, 0u);
    // Only number 3 answers. The view lends the handle, and the test stays its owner and frees it
    // at the end.
    ImageSeams().findContainer = [](int number, ImageContainerView *out) {
        if (number != 3) return false;
        out->image = picture;
        out->transparent = true;
        out->colour = 0x0000FF;
        out->maskName = "basn0g08.png";
        return true;
    };
    // The mask is given by file name only, and this hook turns the name into a path that can be
    // opened.
    ImageSeams().findImageFile = [](const char *name) -> std::string { return pngsuite(name); };
    EXPECT_EQ(FindImageContainerByName("ImageContainer 3"), 1);
    EXPECT_EQ(FindImageContainerByName("imagecontainer 3"), 0) << "the prefix keeps its case";
    std::string name = "ImageContainer 3";
    std::unique_ptr<CPV2_Image> image(LoadImageObject(name, 0, 1));
    ASSERT_TRUE(image->IsLoaded());
    // With a handle of its own, the image can still be destroyed after the test has freed the
    // container's picture.
    EXPECT_NE(image->source, picture) << "a copy of the container's picture";
    EXPECT_EQ(image->GetTransparency(), 0x0000FFu);
    ASSERT_NE(image->mask, nullptr);
    EXPECT_EQ(image->mask->GetSourceWidth(), 32);
    ImgFree(picture);
}

TEST_F(ImageNames, PackNamesDecodeRawDataByAThreeLetterExtensionElseLoadBitmaps) {
    // Each entry has a different width, so the width shows which one was reached. Three letters
    // after the dot go to the decoder, two or four do not, and the pack's name is found in either
    // case.
    struct Case {
        const char *name;
        bool raw;
        int width;
    } cases[] = {{"testpack::pic.png", true, 6},
                 {"TestPack::pic.pn", false, 2},
                 {"testpack::pic.pngx", false, 3}};
    for (const Case &c : cases) {
        // Calls of the previous case would otherwise be counted in this one.
        recorded_calls().clear();
        std::string name = c.name;
        std::unique_ptr<CPV2_Image> image(LoadImageObject(name, 0, 1));
        ASSERT_TRUE(image->IsLoaded()) << c.name;
        EXPECT_TRUE(image->IsFromResource());
        EXPECT_EQ(image->GetSourceWidth(), c.width) << c.name;
        const auto decoded = calls_named("decodeBlock");
        ASSERT_EQ(decoded.size(), c.raw ? 1u : 0u) << c.name;
        if (c.raw) {
            EXPECT_EQ(decoded[0].text, "png");
        }
    }
    EXPECT_EQ(GetResourceModuleName(), "") << "the program's resources are current again";
}

TEST_F(ImageNames, AModuleWithoutAShippedPackGivesNothing) {
    // In turn: an unknown pack for a bitmap and for raw data, a path before the pack name, a full
    // path to a system library, and a path inside the resource name.
    for (const char *text : {"nopack::pic.pn", "nopack::pic.png", "../testpack::pic.pn",
                             "/usr/lib/libc.so.6::pic.pn", "testpack::../pic.pn"}) {
        std::string name = text;
        std::unique_ptr<CPV2_Image> image(LoadImageObject(name, 0, 1));
        EXPECT_FALSE(image->IsLoaded()) << text;
    }
}

TEST_F(ImageNames, AnUnreadableFileLeavesTheImageUnloaded) {
    // The first four bytes match the PNG signature and the rest do not, so the name and the start
    // look right but decoding fails.
    imaging_test::write_bytes(folder.file("bad.png"), {0x89, 'P', 'N', 'G', 1, 2, 3});
    for (const std::string &path : {folder.file("bad.png"), folder.file("none.png")}) {
        std::string name = path;
        std::unique_ptr<CPV2_Image> image(LoadImageObject(name, 0, 1));
        EXPECT_FALSE(image->IsLoaded());
        EXPECT_EQ(image->GetImageHandle(), 0u);
    }
}

} // namespace
