// The fills' pictures in parts, their export names and the files their exports write.
#include "canvas/object_imaging_hooks.h"
#include "canvas/texture_fills.h"
#include "platform/gui/bitmap.h"
#include "platform/gui/draw_context.h"
#include "testing/hook_swap.h"
#include "testing/temp_folder.h"

#include <QImage>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// What the writer of fill pictures was given, and what it answers.
struct WrittenPicture {
    // A failed or skipped call leaves these at the values of the call before, so tests that must
    // tell one export from another look at calls as well.
    std::string file;
    QSize size;
    bool eight_bit = false;
    int answer = 1;
    int calls = 0;
};
// Global because the fake writer is a lambda without captures; the fixture's constructor resets
// it, so no test sees the counts of the one before.
WrittenPicture written;

class TextureExport : public ::testing::Test {
protected:
    // saved_ is initialised before the body runs, so it is handed the hooks before the install and
    // the fake writer change them.
    TextureExport() : saved_(ImagingHooks()) {
        InstallTextureFillHooks(ImagingHooks());
        written = WrittenPicture{};
        // Set after the install, so the fake stands in place of whatever writer the install
        // provides. It writes no file: it notes what it got and gives back written.answer, which
        // starts at 1 for success.
        ImagingHooks().writeFillPicture = [](const char *file, const QImage &picture, bool eight) {
            written.file = file;
            written.size = picture.size();
            written.eight_bit = eight;
            ++written.calls;
            return written.answer;
        };
    }

    // Saves an all-zero picture in the temporary folder and returns its full path. Qt picks the
    // file format from the suffix of the name, so "sky.png" and "sky.bmp" give different kinds of
    // file. A failed save is reported, but the path is returned all the same.
    std::string write_picture(const char *name, int width, int height, QImage::Format format) {
        QImage picture(width, height, format);
        picture.fill(0);
        const std::string path = folder.file(name);
        EXPECT_TRUE(picture.save(QString::fromStdString(path)));
        return path;
    }

    testing_support::TempFolder folder{"tessary-fills"};
    HookSwap<ObjectImagingHooks> saved_;
};

TEST_F(TextureExport, GradientFromBlackToWhiteAndWithNoLength) {
    const QImage ramp = GradientImage(3, 101, RGB(0, 0, 0), RGB(255, 255, 255), 0);
    for (int k : {0, 1, 2}) {
        // The shift binds tighter than the mask, so k picks one of the blue, green and red bytes.
        // At angle 0 the colour runs down the rows; the last row stops at 254, one short of the
        // end colour.
        EXPECT_EQ(ramp.pixel(1, 0) >> (8 * k) & 0xFF, 0u);
        EXPECT_EQ(ramp.pixel(1, 100) >> (8 * k) & 0xFF, 254u);
    }
    // One row at angle 0 and one column at 90 have no length: the mean colour everywhere.
    const QImage row = GradientImage(7, 1, RGB(0, 100, 200), RGB(255, 200, 0), 0);
    // Expected mean per channel, rounded down: (0 + 255) / 2 = 127, (100 + 200) / 2 = 150, (200 +
    // 0) / 2 = 100.
    const QImage column = GradientImage(1, 7, RGB(0, 100, 200), RGB(255, 200, 0), 90);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(row.pixel(i, 0), qRgb(127, 150, 100));
        EXPECT_EQ(column.pixel(0, i), qRgb(127, 150, 100));
    }
}

TEST_F(TextureExport, PartOfAGradientIsThatPartOfTheWhole) {
    for (int angle : {0, 30, 90, 135, 200, -45}) {
        SCOPED_TRACE(angle);
        const QImage whole = GradientImage(120, 80, RGB(10, 200, 30), RGB(250, 5, 160), angle);
        // Lies inside the whole, covering x 37 to 86 and y 11 to 43, and away from its corner. A
        // part that started its gradient at its own corner instead of the whole's would differ
        // from the copy.
        const QRect part(37, 11, 50, 33);
        EXPECT_EQ(GradientImagePart(120, 80, part, RGB(10, 200, 30), RGB(250, 5, 160), angle),
                  whole.copy(part));
    }
}

TEST_F(TextureExport, GradientStripsAndNames) {
    // A name is both colours in hex, red first, then the angle and the strip size: ff0000, 000080,
    // 0, x16x40. The angle is the remainder by 360 with its sign kept, so 360 gives 0, 450 gives
    // 90 and -90 stays -90.
    struct Case {
        int angle;
        const char *name;
        QSize strip;
    } cases[] = {
        {360, "Gradientff00000000800x16x40.jpg", {16, 40}},
        {-180, "Gradientff0000000080-180x16x40.jpg", {16, 40}},
        {90, "Gradientff000000008090x100x16.jpg", {100, 16}},
        {270, "Gradientff0000000080270x100x16.jpg", {100, 16}},
        {45, "Gradientff000000008045x100x40.jpg", {100, 40}},
        {450, "Gradientff000000008090x100x16.jpg", {100, 16}},
        {-90, "Gradientff0000000080-90x100x16.jpg", {100, 16}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.angle);
        CTextureGradient gradient(RGB(255, 0, 0), RGB(0, 0, 128), c.angle);
        // Edges, not sizes: 150 - 50 = 100 wide and 100 - 60 = 40 high. Along the axis where the
        // colour does not change 16 pixels are enough, so a vertical run gives 16x40 and a
        // horizontal one 100x16, while 45 degrees needs the full 100x40.
        const EdgeRect rect{50, 60, 150, 100};
        bool must_write = false;
        EXPECT_EQ(gradient.GetExportName(&rect, &must_write), std::optional<std::string>(c.name));
        EXPECT_TRUE(must_write);
        // Stops the test on failure, because written.size could then still hold the size from the
        // case before.
        ASSERT_EQ(gradient.ExportImage("out.jpg", &rect), 1);
        EXPECT_EQ(written.size, c.strip);
    }
    CTextureGradient gradient(0, 0xFFFFFF, 0);
    bool must_write = false;
    // Without a rectangle there is no strip size to put in the name: the name is present but
    // empty, and the export answers 0.
    EXPECT_EQ(gradient.GetExportName(nullptr, &must_write), std::optional<std::string>(""));
    EXPECT_EQ(gradient.ExportImage("out.jpg", nullptr), 0);
}

TEST_F(TextureExport, GradientExportAnswersWhatTheWriteGave) {
    CTextureGradient gradient(0, 0xFFFFFF, 0);
    const EdgeRect rect{0, 0, 20, 20};
    written.answer = 0;
    EXPECT_EQ(gradient.ExportImage("out.jpg", &rect), 0);
    EXPECT_EQ(written.calls, 1);
    EXPECT_EQ(gradient.ExportImage("../out.jpg", &rect), 0) << "a name that climbs out";
    // Both exports answer 0 here, so the count is what tells them apart: the first reached the
    // writer and the second was turned down before it.
    EXPECT_EQ(written.calls, 1);
}

TEST_F(TextureExport, PatternNamesAndRepeatsUpToTheStripSize) {
    auto pattern = create_mono_bitmap(20, 8, nullptr);
    // The last two numbers are the pattern's width and height, here 8 by 8, less than the 20 pixel
    // width of the bitmap.
    CTextureStipple grain("grain", pattern.get(), 0xC0C0C0, 0, 8, 8);
    bool must_write = false;
    EXPECT_EQ(grain.GetExportName(nullptr, &must_write),
              std::optional<std::string>("grainc0c0c0000000.gif"));
    EXPECT_TRUE(must_write);
    // The name loses the part up to the colon. Colours hold red in the low byte but are written
    // red first, so 0x010203 becomes 030201.
    CTextureStipple named("pack:weave", pattern.get(), 0x010203, 0xFFFFFF, 8, 8);
    EXPECT_EQ(named.GetExportName(nullptr, &must_write),
              std::optional<std::string>("weave030201ffffff.gif"));

    EXPECT_EQ(grain.ExportImage("grain.gif", nullptr), 1);
    // Both sides are repeated the same number of times until neither is under 16: 8x8 is doubled
    // to 16x16. For the 20x5 pattern below the height decides: 5 needs four copies to pass 16, so
    // the width grows to 80 too.
    EXPECT_EQ(written.size, QSize(16, 16));
    EXPECT_TRUE(written.eight_bit);
    CTextureStipple wide("wide", pattern.get(), 0, 0xFFFFFF, 20, 5);
    EXPECT_EQ(wide.GetPatternWidth(), 20);
    EXPECT_EQ(wide.GetPatternHeight(), 5);
    EXPECT_EQ(wide.ExportImage("wide.gif", nullptr), 1);
    EXPECT_EQ(written.size, QSize(80, 20));
}

TEST_F(TextureExport, TileNamesFromEitherSeparator) {
    // A jpg keeps its name, capitals included, and needs no writing. Other formats become jpg at
    // depth 24 and gif at depth 8. A tile that is not loaded keeps its directories in the name.
    // Without an extension there is no name, and a dot that opens the file name does not count as
    // one.
    struct Case {
        const char *file;
        bool loaded;
        int depth;
        std::optional<std::string> name;
        bool must_write;
    } cases[] = {
        {"C:\\pics\\sky.JPG", true, 24, "sky.JPG", false},
        {"C:\\pics\\sky.bmp", true, 24, "sky.jpg", true},
        {"/pics/sky.bmp", true, 8, "sky.gif", true},
        {"C:\\pics\\sky.bmp", false, 24, "C:\\pics\\sky.jpg", true},
        {"C:\\pics\\sky", true, 24, std::nullopt, true},
        {"/pics/.hidden", true, 24, std::nullopt, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        // Starts as the opposite of what is expected, so a call that leaves the flag alone fails.
        bool must_write = !c.must_write;
        EXPECT_EQ(TileExportName(c.file, c.loaded, c.depth, &must_write), c.name);
        EXPECT_EQ(must_write, c.must_write);
    }
}

TEST_F(TextureExport, TileOfAWebPictureIsCopiedAndKeepsReadOnlyFiles) {
    const std::string sky = write_picture("sky.png", 4, 3, QImage::Format_RGB32);
    CTextureTile tile(sky, 0, false);
    bool must_write = true;
    EXPECT_EQ(tile.GetExportName(nullptr, &must_write), std::optional<std::string>("sky.png"));
    EXPECT_FALSE(must_write);

    // A separate folder lets the copy keep the name sky.png without being the source itself.
    fs::create_directory(fs::path(folder.path()) / "site");
    const fs::path copy = fs::path(folder.path()) / "site" / "sky.png";
    ASSERT_EQ(tile.ExportImage(copy.string(), nullptr), 1);
    EXPECT_EQ(fs::file_size(copy), fs::file_size(sky));
    EXPECT_EQ(written.calls, 0) << "copied, not written again";

    { std::ofstream(copy, std::ios::trunc) << "kept"; }
    // The new content is 4 bytes, shorter than any PNG, so the size check below shows whether the
    // export replaced it.
    fs::permissions(copy, fs::perms::owner_read);
    EXPECT_EQ(tile.ExportImage(copy.string(), nullptr), 0);
    // Write permission comes back before the temporary folder goes, since some platforms do not
    // delete read-only files.
    fs::permissions(copy, fs::perms::owner_all);
    EXPECT_EQ(fs::file_size(copy), 4u) << "the read-only file is kept";

    // The suffix is now .jpg while the source is a PNG, so copying the bytes would not do and the
    // writer gets its first call.
    EXPECT_EQ(tile.ExportImage(copy.string() + ".jpg", nullptr), 1) << "another format is written";
    EXPECT_EQ(written.calls, 1);
}

TEST_F(TextureExport, CloningATileWhoseFileIsGoneGivesNull) {
    const std::string sky = write_picture("sky.bmp", 4, 3, QImage::Format_RGB888);
    CTextureTile tile(sky, 0, false);
    ASSERT_EQ(tile.GetKind(), FILL_TILE);
    bool must_write = false;
    EXPECT_EQ(tile.GetExportName(nullptr, &must_write), std::optional<std::string>("sky.jpg"));
    CTextureObject *copy = ImagingHooks().cloneTexture(&tile);
    // Has to stop here on null, because the next line calls a method on the copy.
    ASSERT_NE(copy, nullptr);
    copy->Release();
    // The first tile still exists, so the null below shows that cloning depends on the file and
    // not just on the tile in memory.
    fs::remove(sky);
    EXPECT_EQ(ImagingHooks().cloneTexture(&tile), nullptr);
}

} // namespace
