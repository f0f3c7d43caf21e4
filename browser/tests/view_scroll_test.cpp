// The thumbnail view scrolled by its bar over a folder far taller than 16-bit positions reach.
#include "browser/document/browser_app_doc.h"
#include "browser/document/browser_profile.h"
#include "browser/document/browser_settings.h"
#include "browser/render/build_thread.h"
#include "browser/thumbview/browser_app_view.h"
#include "browser/tree/system_icons.h"

#include "platform/base/registry.h"
#include "testing/scoped_home.h"
#include "testing/temp_folder.h"

#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

TEST(ViewScroll, TheThumbDraggedToTheBottomOfTenThousandLargeCellsShowsTheLastRow) {
    testing_support::TempFolder registry{"scroll-registry"}, cache{"scroll-cache"},
        files{"scroll-files"};
    testing_support::ScopedHome home{files.path().string()};
    const std::string savedRegistry = platform_registry_folder();
    platform_set_registry_folder(registry.path().string());
    WriteBrowserText(BROWSER_SECTION, "Temporary Thumbnail Files", cache.path().string());
    WriteBrowserInt(BROWSER_SECTION, "ThumbnailSize", CELL_LARGE);
    ASSERT_TRUE(InitSystemImageLists());
    if (theBrowserApp().m_fileTypes.FindByFileName("a.jpg") == nullptr)
        theBrowserApp().m_fileTypes.LoadDefaultTypes();
    // The names run from p10000.jpg to p19999.jpg, all equally long, so order by name is also
    // order by number.
    constexpr int kItems = 10000;
    for (int i = 0; i < kItems; ++i)
        std::ofstream(files.file("p" + std::to_string(10000 + i) + ".jpg")) << "x";
    {
        // The inner block destroys the view before the image lists are freed and the registry
        // folder is restored.
        CBrowserAppView view(std::make_shared<CBrowserAppDoc>());
        view.resize(640, 480);
        view.show();
        view.OnInitialUpdate();
        view.LoadFolder(files.path().string());
        ASSERT_EQ(view.GetItems().GetCount(), kItems);
        ASSERT_EQ(view.GetGrid().m_nThumbSize, CELL_LARGE);
        // Without content taller than 65535 the checks below could pass even with positions cut to
        // 16 bits, where 70000 would turn into 4464.
        ASSERT_GT(view.totalSize().height(), 65535);
        QScrollBar *bar = nullptr;
        for (QScrollBar *shown : view.findChildren<QScrollBar *>())
            if (shown->orientation() == Qt::Vertical) bar = shown;
        ASSERT_NE(bar, nullptr);
        ASSERT_TRUE(bar->isVisible());
        // The user holds the thumb, takes it to the bottom and lets go.
        bar->setSliderDown(true);
        bar->setSliderPosition(bar->maximum());
        bar->setSliderDown(false);
        // The last row must lie wholly inside the window: its top not above the scroll position,
        // its bottom not below the client area.
        const int last_row_top = view.GetGrid().GetCellRect(kItems - 1).top();
        EXPECT_GT(view.scrollPosition().y(), 65535);
        EXPECT_GE(last_row_top, view.scrollPosition().y());
        EXPECT_LE(view.GetGrid().GetCellRect(kItems - 1).bottom(),
                  view.scrollPosition().y() + view.clientRect().height());
        int first = -1, last = -1;
        // Painted at once, so that the range read next belongs to the new scroll position.
        view.invalidate();
        view.repaint();
        view.GetIndexRange(first, last);
        EXPECT_EQ(last, kItems - 1) << "the last item is drawn";
        // The builder is stopped and its target cleared while the view and its document still
        // exist.
        theBrowserApp().StopBuildThread();
        BuildThread::SetBuildTarget(nullptr);
    }
    FreeSystemImageLists();
    platform_set_registry_folder(savedRegistry);
}
