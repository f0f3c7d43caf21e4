// The thumbnail view: cell sizes from the profile, and a folder's cells drawn offscreen.
#include "browser/document/browser_app_doc.h"
#include "browser/document/browser_profile.h"
#include "browser/document/browser_settings.h"
#include "browser/thumbview/browser_app_view.h"
#include "browser/tree/system_icons.h"

#include "platform/base/registry.h"
#include "platform/base/system_colours.h"
#include "testing/temp_folder.h"

#include <QCoreApplication>
#include <QImage>

#include <gtest/gtest.h>

#include <fstream>

namespace {

class ThumbnailView : public ::testing::Test {
protected:
    testing_support::TempFolder registry{"view-registry"}, cache{"view-cache"}, files{"view-files"};
    std::string savedRegistry = platform_registry_folder();

    void SetUp() override {
        platform_set_registry_folder(registry.path().string());
        WriteBrowserText(BROWSER_SECTION, "Temporary Thumbnail Files", cache.path().string());
        ASSERT_TRUE(InitSystemImageLists());
        if (theBrowserApp().m_fileTypes.FindByFileName("a.jpg") == nullptr)
            theBrowserApp().m_fileTypes.LoadDefaultTypes();
    }
    void TearDown() override {
        FreeSystemImageLists();
        platform_set_registry_folder(savedRegistry);
    }
};

} // namespace

TEST_F(ThumbnailView, CellSizesComeFromTheProfile) {
    const struct {
        int sizeClass;
        int smallWidth, smallHeight;
        int wantClass;
        QSize wantSmall;
    } cases[] = {{7, -1, -1, CELL_MEDIUM, QSize(32, 32)},
                 {-1, 40, -1, CELL_MEDIUM, QSize(32, 32)},
                 {3, 40, 30, CELL_LARGE, QSize(40, 30)},
                 {1, -1, 30, CELL_SMALL, QSize(32, 32)}};
    for (const auto &c : cases) {
        WriteBrowserInt(BROWSER_SECTION, "ThumbnailSize", c.sizeClass);
        WriteBrowserInt(BROWSER_SECTION, "SmallWidth", c.smallWidth);
        WriteBrowserInt(BROWSER_SECTION, "SmallHeight", c.smallHeight);
        CBrowserAppView view(std::make_shared<CBrowserAppDoc>());
        const CellGrid &grid = view.GetGrid();
        EXPECT_EQ(grid.m_nThumbSize, c.wantClass) << c.sizeClass;
        EXPECT_EQ(QSize(grid.m_aCellMetrics[1].nThumbWidth, grid.m_aCellMetrics[1].nThumbHeight),
                  c.wantSmall)
            << c.sizeClass;
        EXPECT_EQ(grid.m_aCellMetrics[CELL_MEDIUM].nCellWidth, 104);
        EXPECT_EQ(grid.m_aCellMetrics[CELL_MEDIUM].nCellHeight, 80);
        EXPECT_EQ(grid.m_aCellMetrics[CELL_LARGE].nCellWidth, 152);
        EXPECT_EQ(grid.m_aCellMetrics[CELL_LARGE].nCellHeight, 116);
    }
}

TEST_F(ThumbnailView, AFolderIsDrawnAsCellsWithCaptionsAndTheSelectionFramed) {
    WriteBrowserInt(BROWSER_SECTION, "ThumbnailSize", CELL_MEDIUM);
    for (const char *name : {"one.jpg", "two.jpg", "three.jpg", "notes.txt"})
        std::ofstream(files.file(name)) << "x";
    CBrowserAppView view(std::make_shared<CBrowserAppDoc>());
    view.resize(3 * 104 + 20, 300);
    view.show();
    view.LoadFolder(files.path().string());
    ASSERT_EQ(view.GetItems().GetCount(), 4);
    view.GetSelection().Select(1, SELECT_REPLACE);
    view.invalidate();
    // The view redraws its backing image in a queued pass.
    QCoreApplication::processEvents();
    const QImage shot = view.grab().toImage();
    shot.save("/tmp/h122-view.png");
    const CellGrid &grid = view.GetGrid();
    EXPECT_EQ(grid.m_nCaptionHeight % 3, 0);
    EXPECT_EQ(grid.Current().nColumns, 3);
    const ColorRef shadow = GetSysColor(COLOR_BTNSHADOW);
    const ColorRef highlight = GetSysColor(COLOR_HIGHLIGHT);
    for (int position = 0; position < 4; ++position) {
        const QRect picture = grid.GetThumbnailRect(position);
        const QRect cell = grid.GetCellRect(position);
        // Each caption has text pixels under its picture.
        int inked = 0;
        for (int y = picture.bottom() + 3; y < cell.bottom(); ++y)
            for (int x = cell.left(); x < cell.right(); ++x)
                inked += qGray(shot.pixel(x, y)) < 100;
        EXPECT_GT(inked, 20) << position;
        if (view.GetItems().GetItemState(position) == std::uint32_t(STATE_TO_BUILD)) {
            // An unbuilt thumbnail shows its placeholder frame.
            EXPECT_EQ(shot.pixel(picture.left(), picture.center().y()) | 0xFF000000u,
                      qRgb(GetRValue(shadow), GetGValue(shadow), GetBValue(shadow)))
                << position;
        }
    }
    const QRect selected = grid.GetThumbnailRect(1);
    EXPECT_EQ(shot.pixel(selected.left() - 1, selected.center().y()) | 0xFF000000u,
              qRgb(GetRValue(highlight), GetGValue(highlight), GetBValue(highlight)));
    EXPECT_NE(shot.pixel(grid.GetThumbnailRect(0).left() - 1, selected.center().y()) | 0xFF000000u,
              qRgb(GetRValue(highlight), GetGValue(highlight), GetBValue(highlight)));
}
