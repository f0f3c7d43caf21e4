// As a user sees it: a folder of pictures, a text file and a sub-folder drawn in a grid by the
// thumbnail view's cell protocol, the pictures built by the real builder thread and handed over
// to the grid, then the folder opened again and its pictures read from the cache.
#include "thumbnail_grid_fixture.h"

#include "browser/document/browser_settings.h"
#include "browser/items/system_image.h"
#include "browser/items/thumbnail_cell.h"
#include "browser/items/thumbnail_image.h"
#include "browser/render/build_thread.h"
#include "browser/render/imaging_kit.h"
#include "browser/render/thumbnail_hand_over.h"
#include "browser/thumbdb/thumbnail_db.h"
#include "browser/tree/system_icons.h"

#include "testing/temp_folder.h"

#include "platform/base/system_colours.h"
#include "platform/gui/backing_image.h"
#include "platform/gui/draw_context.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPainter>

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace thumbnail_grid;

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

class ThumbnailGrid : public ::testing::Test {
protected:
    testing_support::TempFolder folder{"grid"};
    std::string savedData = theBrowserApp().m_thumbDataPath;
    std::string savedIndex = theBrowserApp().m_thumbIndexPath;
    std::vector<std::string> names;

    void SetUp() override {
        ASSERT_TRUE(InitSystemImageLists());
        if (theBrowserApp().m_fileTypes.FindByFileName("a.jpg") == nullptr)
            theBrowserApp().m_fileTypes.LoadDefaultTypes();
        theBrowserApp().m_thumbDataPath = folder.file("cache.ctf");
        theBrowserApp().m_thumbIndexPath = folder.file("cache.cxf");
        std::filesystem::create_directories(folder.file("pictures/sub"));
        for (int i = 0; i < 6; ++i) {
            QImage image(320 + i * 40, 240, QImage::Format_RGB32);
            image.fill(kColours[i]);
            names.push_back("pictures/p" + std::to_string(i) + ".jpg");
            ASSERT_TRUE(image.save(QString::fromStdString(folder.file(names.back())), "JPEG", 95));
        }
        names.push_back("pictures/g.gif");
        WriteGridGif(folder.file(names.back()), 60, 40);
        std::ofstream(folder.file("pictures/notes.txt")) << "text";
    }
    void TearDown() override {
        theBrowserApp().StopBuildThread();
        BuildThread::SetBuildTarget(nullptr);
        theBrowserApp().m_thumbDataPath = savedData;
        theBrowserApp().m_thumbIndexPath = savedIndex;
        FreeSystemImageLists();
    }

    void AddIcons(TestGrid &grid) {
        for (const char *name : {"pictures/notes.txt", "pictures/sub"}) {
            const std::string path = folder.file(name);
            grid.items.push_back(std::make_unique<CSystemImage>(
                std::make_unique<CBrowserFileName>(path, false),
                GetSystemIconIndex(QString::fromStdString(path), 0), 0));
        }
    }

    void CheckPictures(const QImage &shot, const TestGrid &grid) {
        for (int i = 0; i < 6; ++i)
            EXPECT_TRUE(GridNear(shot.pixel(grid.CellOf(i).center()), kColours[i])) << i;
        EXPECT_TRUE(GridNear(shot.pixel(grid.CellOf(6).center()), qRgb(255, 128, 0)));
        // A picture narrower than its cell is centred: the window colour at the cell's sides.
        const ColorRef window = GetSysColor(COLOR_WINDOW);
        const QRgb white = qRgb(GetRValue(window), GetGValue(window), GetBValue(window));
        EXPECT_EQ(shot.pixel(grid.CellOf(6).left() + 2, grid.CellOf(6).center().y()) | 0xFF000000u,
                  white | 0xFF000000u);
        for (int i = 7; i < 9; ++i) {
            const QRect cell = grid.CellOf(i);
            int marked = 0;
            for (int y = cell.top(); y <= cell.bottom(); ++y)
                for (int x = cell.left(); x <= cell.right(); ++x)
                    marked += (shot.pixel(x, y) | 0xFF000000u) != (white | 0xFF000000u);
            EXPECT_GT(marked, 50) << "icon " << i;
        }
    }
};

} // namespace

TEST_F(ThumbnailGrid, TheBuilderFillsTheGridAndAReopenedFolderComesFromTheCache) {
    CThumbnailDB db;
    auto grid = std::make_shared<TestGrid>();
    grid->resize(kColumns * kCell.width(), 3 * kCell.height());
    auto target = std::make_shared<GridFolder>();
    target->settings.database = &db;
    target->settings.stopRequested = [] { return theBrowserApp().IsBuildStopRequested(); };
    target->sink = grid;
    for (const std::string &name : names) {
        auto item = std::make_unique<CThumbnailImage>(
            std::make_unique<CBrowserFileName>(folder.file(name), false), 0, 0);
        ThumbnailJob job;
        ASSERT_TRUE(item->PrepareJob(kLarge, 24, job));
        target->jobs.emplace_back(int(grid->items.size()), job);
        grid->items.push_back(std::move(item));
    }
    AddIcons(*grid);
    grid->show();
    // Before the build every picture cell shows its placeholder.
    const QImage before = grid->grab().toImage();
    const ColorRef shadow = GetSysColor(COLOR_BTNSHADOW);
    const QRect first = grid->CellOf(0);
    EXPECT_EQ(before.pixel(first.left() + 3, first.center().y()) | 0xFF000000u,
              qRgb(GetRValue(shadow), GetGValue(shadow), GetBValue(shadow)));
    EXPECT_EQ(before.pixel(first.center()) | 0xFF000000u, qRgb(255, 255, 255));
    BuildThread::Install();
    BuildThread::SetBuildTarget(target);
    theBrowserApp().StartBuildThread(0);
    QElapsedTimer clock;
    clock.start();
    while ((grid->taken < 7 || theBrowserApp().IsBuilderRunning()) && clock.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_EQ(grid->taken, 7);
    const QImage built = grid->grab().toImage();
    EXPECT_NE(before, built);
    CheckPictures(built, *grid);
    ASSERT_TRUE(theBrowserApp().StopBuildThread());
    db.Close();

    // The folder again: the records give the items their offsets; nothing is decoded.
    CThumbnailDB reopened;
    ASSERT_TRUE(reopened.Open(false));
    auto again = std::make_shared<TestGrid>();
    again->resize(grid->size());
    const std::uint64_t decodes = ImagingKit::FileDecodeCount();
    for (const std::string &name : names) {
        const std::string path = folder.file(name);
        struct stat info {};
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        const ThumbnailRecord *record = reopened.Find(path, LocalWriteSeconds(info));
        ASSERT_NE(record, nullptr) << name;
        auto item =
            std::make_unique<CThumbnailImage>(std::make_unique<CBrowserFileName>(path, false),
                                              record->m_dataOffset, int(record->m_pageCount));
        item->SetSourceInfo(record->m_sourceWidth, record->m_sourceHeight, record->m_sourceBits);
        ASSERT_TRUE(item->LoadPicture(kLarge, 24)) << name;
        again->items.push_back(std::move(item));
    }
    AddIcons(*again);
    again->show();
    const QImage cached = again->grab().toImage();
    EXPECT_EQ(ImagingKit::FileDecodeCount(), decodes);
    CheckPictures(cached, *again);
}
