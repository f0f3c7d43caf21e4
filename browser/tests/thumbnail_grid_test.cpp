// As a user sees it: a folder of pictures, a text file and a sub-folder in the thumbnail view,
// the pictures built by the real builder thread and handed over to the view, then the folder
// opened again and its pictures read from the cache.
#include "thumbnail_grid_fixture.h"

#include "browser/items/system_image.h"
#include "browser/items/thumbnail_image.h"
#include "browser/render/imaging_kit.h"

#include "platform/base/system_colours.h"
#include "testing/kept_picture.h"

#include <QImage>

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

void WriteGridGif(const std::string &path, int width, int height) {
    int error = 0;
    GifFileType *g = EGifOpenFileName(path.c_str(), false, &error);
    ASSERT_NE(g, nullptr);
    GifColorType colours[2] = {{255, 128, 0}, {0, 0, 0}};
    ColorMapObject *map = GifMakeMapObject(2, colours);
    ASSERT_EQ(EGifPutScreenDesc(g, width, height, 1, 0, map), GIF_OK);
    ASSERT_EQ(EGifPutImageDesc(g, 0, 0, width, height, false, nullptr), GIF_OK);
    std::vector<GifPixelType> row(std::size_t(width), 0);
    for (int y = 0; y < height; ++y)
        ASSERT_EQ(EGifPutLine(g, row.data(), width), GIF_OK);
    GifFreeMapObject(map);
    ASSERT_EQ(EGifCloseFile(g, &error), GIF_OK);
}

bool GridNear(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) < 16 && std::abs(qGreen(a) - qGreen(b)) < 16 &&
           std::abs(qBlue(a) - qBlue(b)) < 16;
}

const QRgb kColours[6] = {qRgb(200, 30, 30),  qRgb(30, 200, 30),  qRgb(30, 30, 200),
                          qRgb(200, 200, 30), qRgb(30, 200, 200), qRgb(200, 30, 200)};

class ThumbnailGrid : public ThumbnailGridTest {
protected:
    void SetUp() override {
        ThumbnailGridTest::SetUp();
        if (HasFatalFailure()) return;
        std::filesystem::create_directories(folder() + "/sub");
        for (int i = 0; i < 6; ++i) {
            QImage image(320 + i * 40, 240, QImage::Format_RGB32);
            image.fill(kColours[i]);
            const std::string name = folder() + "/p" + std::to_string(i) + ".jpg";
            ASSERT_TRUE(image.save(QString::fromStdString(name), "JPEG", 95));
        }
        WriteGridGif(folder() + "/g.gif", 60, 40);
        std::ofstream(folder() + "/notes.txt") << "text";
    }

    void CheckPictures(const QImage &shot, const Grid &grid) {
        ASSERT_EQ(grid.view->GetItems().GetCount(), 9);
        for (int i = 0; i < 6; ++i) {
            const std::string name = "p" + std::to_string(i) + ".jpg";
            EXPECT_TRUE(dynamic_cast<CThumbnailImage *>(grid.ItemOf(name))) << name;
            EXPECT_TRUE(GridNear(shot.pixel(grid.PictureOf(name).center()), kColours[i])) << name;
        }
        const QRect gif = grid.PictureOf("g.gif");
        EXPECT_TRUE(GridNear(shot.pixel(gif.center()), qRgb(255, 128, 0)));
        // A picture of another shape than its frame is centred in it: the window colour above
        // and below (left of the badges).
        const ColorRef window = GetSysColor(COLOR_WINDOW);
        const QRgb white = qRgb(GetRValue(window), GetGValue(window), GetBValue(window));
        EXPECT_EQ(shot.pixel(gif.left() + 10, gif.top() + 2) | 0xFF000000u, white);
        EXPECT_EQ(shot.pixel(gif.left() + 10, gif.bottom() - 2) | 0xFF000000u, white);
        // The text file and the folder are drawn as their icons.
        for (const char *name : {"notes.txt", "sub"}) {
            EXPECT_TRUE(dynamic_cast<CSystemImage *>(grid.ItemOf(name))) << name;
            const QRect cell = grid.view->GetGrid().GetCellRect(grid.PositionOf(name));
            const QRect place = cell.adjusted(0, 0, 0, -grid.view->GetGrid().m_nCaptionHeight);
            int marked = 0;
            for (int y = place.top(); y <= place.bottom(); ++y)
                for (int x = place.left(); x <= place.right(); ++x)
                    marked += (shot.pixel(x, y) | 0xFF000000u) != white;
            EXPECT_GT(marked, 50) << "icon " << name;
        }
    }
};

} // namespace

TEST_F(ThumbnailGrid, TheBuilderFillsTheViewAndAReopenedFolderComesFromTheCache) {
    std::unique_ptr<Grid> grid = OpenGrid(3, 3);
    ASSERT_TRUE(grid);
    ASSERT_TRUE(grid->Built());
    const QImage built = grid->Shot();
    testing_support::KeepPicture(built, "thumbnail_grid_built");
    EXPECT_NE(grid->before, built);
    CheckPictures(built, *grid);
    // The view's document writes the folder's cache when it goes.
    grid.reset();

    // The folder again: the cache gives the pictures; no file is decoded.
    const std::uint64_t decodes = ImagingKit::FileDecodeCount();
    std::unique_ptr<Grid> again = OpenGrid(3, 3);
    ASSERT_TRUE(again);
    ASSERT_TRUE(again->Built());
    EXPECT_EQ(ImagingKit::FileDecodeCount(), decodes);
    CheckPictures(again->Shot(), *again);
}
