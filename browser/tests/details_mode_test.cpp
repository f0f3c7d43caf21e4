// The thumbnail view with its details view: the switch between the two in one place, the
// selection both share, and the delayed reload after a drag moved files away.
#include "browser/document/browser_app_doc.h"
#include "browser/document/browser_profile.h"
#include "browser/document/browser_settings.h"
#include "browser/thumbview/browser_app_view.h"
#include "browser/tree/system_icons.h"
#include "browser/views/details_view.h"

#include "platform/base/registry.h"
#include "testing/kept_picture.h"
#include "testing/temp_folder.h"

#include <QItemSelectionModel>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>

namespace {

class DetailsMode : public ::testing::Test {
protected:
    testing_support::TempFolder registry{"details-registry"}, cache{"details-cache"},
        files{"details-files"};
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

TEST_F(DetailsMode, TheDetailsViewTakesTheViewsPlaceAndSharesItsSelection) {
    for (const char *name : {"one.jpg", "two.jpg", "notes.txt"})
        std::ofstream(files.file(name)) << "x";
    CBrowserAppView view(std::make_shared<CBrowserAppDoc>());
    view.resize(600, 240);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.LoadFolder(files.path().string());
    ASSERT_EQ(view.GetItems().GetCount(), 3);
    EXPECT_EQ(view.GetDetailsView(), nullptr);
    view.GetSelection().Select(2, SELECT_REPLACE);

    view.SetDetailsMode(true);
    CDetailsView *details = view.GetDetailsView();
    ASSERT_NE(details, nullptr);
    EXPECT_TRUE(details->isVisible());
    EXPECT_EQ(details->geometry(), view.rect());
    EXPECT_EQ(details->Rows().rowCount(), 3);
    EXPECT_EQ(view.GetStatusText(), "3 objects");
    const QModelIndexList selected = details->GetListCtrl().selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(details->Rows().ItemOf(selected.front().row()), 2);
    QTest::qWait(20);
    const QImage shot = testing_support::GrabKept(view, "details_mode");

    details->GetListCtrl().selectionModel()->select(details->Rows().index(0, 0),
                                                    QItemSelectionModel::ClearAndSelect |
                                                        QItemSelectionModel::Rows);
    EXPECT_EQ(view.GetSelection().Indices(), std::vector<int>{details->Rows().ItemOf(0)});

    // A move drag's reload: half a second later the folder is read again.
    std::ofstream(files.file("three.jpg")) << "x";
    view.StartReloadTimer();
    EXPECT_TRUE(view.GetRefreshTimers().IsReloadPending());
    QTest::qWait(700);
    EXPECT_EQ(view.GetItems().GetCount(), 4);
    EXPECT_EQ(details->Rows().rowCount(), 4);

    view.SetDetailsMode(false);
    EXPECT_FALSE(details->isVisible());
    view.SetDetailsMode(true);
    EXPECT_EQ(view.GetDetailsView(), details) << "made once";
}
