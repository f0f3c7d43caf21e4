// The thumbnail view: cell sizes from the profile, and a folder's cells drawn offscreen.
#include "browser/document/browser_app_doc.h"
#include "browser/document/browser_profile.h"
#include "browser/document/browser_settings.h"
#include "browser/items/thumbnail_image.h"
#include "browser/render/build_thread.h"
#include "browser/render/gui_hand_over.h"
#include "browser/render/imaging_kit.h"
#include "browser/thumbview/browser_app_view.h"
#include "browser/thumbview/caption_name.h"
#include "browser/tree/system_icons.h"

#include "platform/base/registry.h"
#include "platform/base/system_colours.h"
#include "testing/temp_folder.h"
#include "view_fixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The fixture adds nothing of its own. Its name groups the tests, and the folder `files` that they
// fill without declaring it comes from the base.
class ThumbnailView : public BrowserViewTest {};

} // namespace

// Each row writes the profile first and builds a new view after it. No folder is loaded, so the
// sizes checked are those the view has straight after construction. Moving the writes below the
// constructor would leave each view with the values of the row before.
TEST_F(ThumbnailView, CellSizesComeFromTheProfile) {
    const struct {
        // A stored class of 7 or -1 is no cell size and gives medium. The small size counts when
        // width and height are both given: 40 by 30 is taken, while 40 with -1, or -1 with 30,
        // falls back to 32 by 32 as a pair.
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
        // Entry 1 is looked at whichever class the row chose. In the third row large cells are in
        // use, yet the small entry must still hold the profile's 40 by 30.
        EXPECT_EQ(QSize(grid.m_aCellMetrics[1].nThumbWidth, grid.m_aCellMetrics[1].nThumbHeight),
                  c.wantSmall)
            << c.sizeClass;
        // Medium and large cells stay the same in every row, so the small size must not leak into
        // them. Other tests here rely on the width of 104 when they size the view.
        EXPECT_EQ(grid.m_aCellMetrics[CELL_MEDIUM].nCellWidth, 104);
        EXPECT_EQ(grid.m_aCellMetrics[CELL_MEDIUM].nCellHeight, 80);
        EXPECT_EQ(grid.m_aCellMetrics[CELL_LARGE].nCellWidth, 152);
        EXPECT_EQ(grid.m_aCellMetrics[CELL_LARGE].nCellHeight, 116);
    }
}

// The files hold a single letter, so there is no picture to decode, and no builder is started.
// What is drawn is therefore the placeholder stage: frames, captions and the selection, read back
// pixel by pixel from one grabbed image.
TEST_F(ThumbnailView, AFolderIsDrawnAsCellsWithCaptionsAndTheSelectionFramed) {
    WriteBrowserInt(BROWSER_SECTION, "ThumbnailSize", CELL_MEDIUM);
    for (const char *name : {"one.jpg", "two.jpg", "three.jpg", "notes.txt"})
        std::ofstream(files.file(name)) << "x";
    CBrowserAppView view(std::make_shared<CBrowserAppDoc>());
    // The width is 332 pixels: three cells of 104 take 312, and the 20 left over are too few for a
    // fourth. The four items thus wrap into a second row, which the column count below confirms.
    view.resize(3 * 104 + 20, 300);
    view.show();
    view.OnInitialUpdate();
    view.LoadFolder(files.path().string());
    ASSERT_EQ(view.GetItems().GetCount(), 4);
    // Position 1 is the middle cell of the first row, so position 0 beside it can serve as the
    // unselected comparison at the end.
    view.GetSelection().Select(1, SELECT_REPLACE);
    view.invalidate();
    // The view redraws its backing image in a queued pass.
    QCoreApplication::processEvents();
    const QImage shot = view.grab().toImage();
    const CellGrid &grid = view.GetGrid();
    EXPECT_EQ(grid.m_nCaptionHeight % 3, 0);
    EXPECT_EQ(grid.Current().nColumns, 3);
    // A ColorRef is not packed like a QRgb, so the comparisons take out red, green and blue one by
    // one and pack them again with qRgb. The grabbed pixel gets its alpha bits set first, because
    // qRgb always yields an opaque value.
    const ColorRef shadow = GetSysColor(COLOR_BTNSHADOW);
    const ColorRef highlight = GetSysColor(COLOR_HIGHLIGHT);
    for (int position = 0; position < 4; ++position) {
        const QRect picture = grid.GetThumbnailRect(position);
        const QRect cell = grid.GetCellRect(position);
        // Each caption has text pixels under its picture.
        int inked = 0;
        // QRect's bottom() is the last row inside the picture, so starting 3 below it leaves out
        // the frame line around the picture. Dark pixels are counted instead of compared with a
        // fixed image, which keeps the check independent of the font.
        for (int y = picture.bottom() + 3; y < cell.bottom(); ++y)
            for (int x = cell.left(); x < cell.right(); ++x)
                inked += qGray(shot.pixel(x, y)) < 100;
        EXPECT_GT(inked, 20) << position;
        // Position 1 is left out because its frame has the highlight colour instead of the shadow
        // colour; it is checked after the loop. An item in another state need not show the
        // placeholder, so its frame and bulb are not tested.
        if (view.GetItems().GetItemState(position) == std::uint32_t(STATE_TO_BUILD) &&
            position != 1) {
            // An unbuilt thumbnail shows the placeholder's yellow bulb in its frame.
            EXPECT_EQ(shot.pixel(picture.left() - 1, picture.center().y()) | 0xFF000000u,
                      qRgb(GetRValue(shadow), GetGValue(shadow), GetBValue(shadow)))
                << position;
            int yellow = 0;
            for (int y = picture.top(); y <= picture.bottom(); ++y)
                for (int x = picture.left(); x <= picture.right(); ++x)
                    yellow += (shot.pixel(x, y) | 0xFF000000u) == qRgb(255, 255, 0);
            EXPECT_GT(yellow, 30) << position;
        }
    }
    const QRect selected = grid.GetThumbnailRect(1);
    EXPECT_EQ(shot.pixel(selected.left() - 1, selected.center().y()) | 0xFF000000u,
              qRgb(GetRValue(highlight), GetGValue(highlight), GetBValue(highlight)));
    // The selected caption lies on the highlight, centred under its picture.
    const QRect caption = grid.GetCellRect(1).adjusted(0, selected.height() + 8, 0, 0);
    // The two bounds start crossed over, left at the right edge and right at the left edge. If no
    // highlight pixel is found they stay that way, and the ASSERT_LT below fails instead of
    // passing on an empty range.
    int left = caption.right(), right = caption.left();
    for (int y = caption.top(); y <= caption.bottom(); ++y)
        for (int x = caption.left(); x <= caption.right(); ++x)
            if ((shot.pixel(x, y) | 0xFF000000u) ==
                qRgb(GetRValue(highlight), GetGValue(highlight), GetBValue(highlight)))
                left = std::min(left, x), right = std::max(right, x);
    ASSERT_LT(left, right);
    // Two pixels of play cover the rounding when text of odd or even width is centred and when the
    // sum is halved.
    EXPECT_LE(std::abs((left + right) / 2 - selected.center().x()), 2);
    // Cells 0 and 1 share a row, so the height of the selected picture's middle also hits the left
    // frame of cell 0. That frame must not be highlighted.
    EXPECT_NE(shot.pixel(grid.GetThumbnailRect(0).left() - 1, selected.center().y()) | 0xFF000000u,
              qRgb(GetRValue(highlight), GetGValue(highlight), GetBValue(highlight)));
}

// The simple view drops the extension, and a dot in a folder name does not count as one:
// "/p.d/photo" stays "photo". The letter case covers what is left of the name, extension included,
// so "Photo.jpg" becomes "PHOTO.JPG" in the default view.
TEST(ThumbnailCaptions, TheFolderDescriptionShapesFileNames) {
    const struct {
        const char *path;
        int view, nameCase;
        const char *caption;
    } cases[] = {{"/p/photo.2004.jpg", NAME_VIEW_DEFAULT, NAME_CASE_AS_IS, "photo.2004.jpg"},
                 {"/p/photo.2004.jpg", NAME_VIEW_SIMPLE, NAME_CASE_AS_IS, "photo.2004"},
                 {"photo.2004.jpg", NAME_VIEW_SIMPLE, NAME_CASE_AS_IS, "photo"},
                 {"/p.d/photo", NAME_VIEW_SIMPLE, NAME_CASE_AS_IS, "photo"},
                 {"/p/photo.jpg", NAME_VIEW_NONE, NAME_CASE_AS_IS, ""},
                 {"/p/Photo.jpg", NAME_VIEW_DEFAULT, NAME_CASE_UPPER, "PHOTO.JPG"},
                 {"/p/Photo.JPG", NAME_VIEW_SIMPLE, NAME_CASE_LOWER, "photo"}};
    for (const auto &c : cases)
        EXPECT_EQ(CaptionName(c.path, c.view, c.nameCase), c.caption) << c.path << " " << c.view;
}

// The folder carries its own description in tsDir.ini, which has to be there before LoadFolder.
// The same folder is loaded at two cell sizes: medium obeys View=none, and icon cells show the
// file name all the same.
TEST_F(ThumbnailView, NameViewNoneEmptiesFileCaptionsButIconItemsKeepTheirNames) {
    std::ofstream(files.file("photo.jpg")) << "x";
    std::ofstream(files.file("tsDir.ini")) << "[Name]\nView=none\n";
    const struct {
        int thumbnailSize;
        const char *caption;
    } cases[] = {{CELL_MEDIUM, ""}, {CELL_ICONS, "photo.jpg"}};
    for (const auto &c : cases) {
        WriteBrowserInt(BROWSER_SECTION, "ThumbnailSize", c.thumbnailSize);
        CBrowserAppView view(std::make_shared<CBrowserAppDoc>());
        view.LoadFolder(files.path().string());
        int position = -1;
        // The item is looked up by its file name, which works even where the caption is empty, and
        // the test need not know where sorting puts it.
        ASSERT_TRUE(view.GetItems().FindByName("photo.jpg", position));
        EXPECT_EQ(view.GetCaptionText(position), c.caption) << c.thumbnailSize;
    }
}

// The pictures pass through two builds. The first has to decode the files, the second runs after
// the folder was left and loaded again. Comparing the decode counter and the cell colours shows
// that the second one gets the same pictures without opening the files.
TEST_F(ThumbnailView, TheBuilderFillsTheVisibleCellsAndTheFolderReadAgainComesFromTheCache) {
    WriteBrowserInt(BROWSER_SECTION, "ThumbnailSize", CELL_MEDIUM);
    const QRgb colours[3] = {qRgb(200, 30, 30), qRgb(30, 200, 30), qRgb(30, 30, 200)};
    for (int i = 0; i < 3; ++i) {
        // 320 by 240 has the same shape as the 96 by 72 asked for below (both sides times 0.3), so
        // the centre of a thumbnail surely lies on the filled colour.
        QImage picture(320, 240, QImage::Format_RGB32);
        picture.fill(colours[i]);
        const std::string name = "p" + std::to_string(i) + ".jpg";
        ASSERT_TRUE(picture.save(QString::fromStdString(files.file(name.c_str())), "JPEG", 95));
    }
    // The test keeps its own reference to the document because the view and the builder both work
    // on it.
    auto doc = std::make_shared<CBrowserAppDoc>();
    CBrowserAppView view(doc);
    view.resize(3 * 104 + 20, 200);
    view.show();
    view.LoadFolder(files.path().string());
    ASSERT_EQ(view.GetItems().GetCount(), 3);
    QCoreApplication::processEvents();
    // The hand-over to the GUI thread is prepared and the build body installed before any builder
    // is started.
    ASSERT_TRUE(PrepareGuiHandOver());
    BuildThread::Install();
    // An item counts as built when it has a picture for 96 by 72, which is the 104 by 80 cell less
    // 8 each way.
    auto built = [&] {
        for (int i = 0; i < 3; ++i)
            if (!view.GetItems().GetAt(i)->HasPictureFor(96, 72)) return false;
        return true;
    };
    // Runs one build from start to stop. The settings and the target must be in place before the
    // thread starts, and the target is cleared after the stop so that a running builder does not
    // lose it. A timeout is not reported here; callers assert built() afterwards.
    auto build = [&] {
        ThumbnailBuildSettings settings;
        settings.stopRequested = [] { return theBrowserApp().IsBuildStopRequested(); };
        doc->PrepareBuild(view.GetItems(), settings);
        BuildThread::SetBuildTarget(doc);
        theBrowserApp().StartBuildThread(0);
        QElapsedTimer timer;
        timer.start();
        // Waiting runs the event loop instead of sleeping, so that work handed to the GUI thread
        // can be carried out meanwhile. After 20 seconds the loop gives up.
        while (!built() && timer.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        theBrowserApp().StopBuildThread();
        BuildThread::SetBuildTarget(nullptr);
    };
    auto checkColours = [&] {
        QCoreApplication::processEvents();
        const QImage shot = view.grab().toImage();
        for (int i = 0; i < 3; ++i) {
            // A position in the view need not equal the item's index in the document, so the key
            // leads from one to the other. The digit in the name then picks the colour: "p2.jpg"
            // gives colours[2].
            const int index = int(view.GetItems().GetKey(i));
            const std::string name = doc->GetItem(std::uint32_t(index))->GetFileName();
            const QRgb want = colours[name[1] - '0'];
            const QRgb got = shot.pixel(view.GetGrid().GetThumbnailRect(i).center());
            // JPEG and scaling shift colours slightly, so the three channel differences are summed
            // and may reach 39. Two different test colours lie 340 apart (170 + 170 + 0), so
            // swapped pictures cannot pass.
            EXPECT_LT(std::abs(qRed(got) - qRed(want)) + std::abs(qGreen(got) - qGreen(want)) +
                          std::abs(qBlue(got) - qBlue(want)),
                      40)
                << name;
        }
    };
    build();
    ASSERT_TRUE(built());
    checkColours();

    // Another folder and back, by path alone: the items carry their cache offsets and the
    // builder takes their pictures from the cache, none decoded.
    testing_support::TempFolder other{"view-other"};
    view.LoadFolder(other.path().string());
    // The counter runs on through the whole process, so it is noted here, after the first build,
    // and compared with itself after the second.
    const std::uint64_t decodes = ImagingKit::FileDecodeCount();
    view.LoadFolder(files.path().string());
    ASSERT_EQ(view.GetItems().GetCount(), 3);
    for (int i = 0; i < 3; ++i) {
        auto *item = dynamic_cast<CThumbnailImage *>(view.GetItems().GetAt(i));
        ASSERT_NE(item, nullptr) << i;
        // The second build has not started yet, so a non-zero offset must come from loading the
        // folder.
        EXPECT_NE(item->GetCacheOffset(), 0u) << item->GetFileName();
    }
    build();
    ASSERT_TRUE(built());
    EXPECT_EQ(ImagingKit::FileDecodeCount(), decodes);
    checkColours();
}

// The order of the rows matters. The first needs a profile without a list, and writing one in the
// second row leaves it there for the third. With showAll set, the list no longer filters and even
// "c.xyz" appears.
TEST_F(ThumbnailView, TheViewListsTheFileTypesOfTheProfile) {
    for (const char *name : {"a.jpg", "b.png", "c.xyz"})
        std::ofstream(files.file(name)) << "x";
    const struct {
        const char *fileTypes; // null: no list set up yet
        int showAll;
        std::vector<std::string> listed;
    } cases[] = {
        {nullptr, 0, {"a.jpg", "b.png"}},
        {"JPEG (*.jpg; )|", 0, {"a.jpg"}},
        {"JPEG (*.jpg; )|", 1, {"a.jpg", "b.png", "c.xyz"}},
    };
    for (const auto &c : cases) {
        if (c.fileTypes) WriteBrowserText(BROWSER_SECTION, "FileTypes", c.fileTypes);
        theBrowserApp().m_showAll = c.showAll;
        CBrowserAppView view(std::make_shared<CBrowserAppDoc>());
        view.LoadFolder(files.path().string());
        std::vector<std::string> listed;
        for (int position = 0; position < view.GetItems().GetCount(); ++position)
            listed.push_back(view.GetCaptionText(position));
        // The view's own order depends on its sort settings, so the names are sorted before they
        // are compared with the alphabetical lists above.
        std::sort(listed.begin(), listed.end());
        EXPECT_EQ(listed, c.listed) << (c.fileTypes ? c.fileTypes : "none") << " " << c.showAll;
    }
    // theBrowserApp() is shared by the tests of this program and outlives this one, so its flag
    // and file types are put back to their defaults.
    theBrowserApp().m_showAll = 0;
    theBrowserApp().m_fileTypes.RemoveAllTypes();
    theBrowserApp().m_fileTypes.LoadDefaultTypes();
}
