// The thumbnail view's selection by clicks, as QTest presses them on the offscreen view, and
// its status texts.
#include "browser/document/browser_app_doc.h"
#include "browser/document/browser_profile.h"
#include "browser/document/browser_settings.h"
#include "browser/thumbview/browser_app_view.h"
#include "browser/tree/system_icons.h"

#include "platform/base/registry.h"
#include "testing/temp_folder.h"

#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

class ViewSelection : public ::testing::Test {
protected:
    testing_support::TempFolder registry{"selection-registry"}, cache{"selection-cache"},
        files{"selection-files"};
    std::string savedRegistry = platform_registry_folder();
    std::unique_ptr<CBrowserAppView> view;

    void SetUp() override {
        platform_set_registry_folder(registry.path().string());
        WriteBrowserText(BROWSER_SECTION, "Temporary Thumbnail Files", cache.path().string());
        WriteBrowserInt(BROWSER_SECTION, "ThumbnailSize", CELL_MEDIUM);
        ASSERT_TRUE(InitSystemImageLists());
        if (theBrowserApp().m_fileTypes.FindByFileName("a.jpg") == nullptr)
            theBrowserApp().m_fileTypes.LoadDefaultTypes();
        for (int i = 0; i < 14; ++i) {
            const std::string name = "p" + std::to_string(10 + i) + ".jpg";
            std::ofstream(files.file(name)) << std::string(i == 0 ? 12345 : 10, 'x');
        }
        view = std::make_unique<CBrowserAppView>(std::make_shared<CBrowserAppDoc>());
        view->resize(4 * 104 + 30, 600);
        view->show();
        view->OnInitialUpdate();
        view->LoadFolder(files.path().string());
        ASSERT_EQ(view->GetItems().GetCount(), 14);
    }
    void TearDown() override {
        view.reset();
        FreeSystemImageLists();
        platform_set_registry_folder(savedRegistry);
    }
    void click(int index, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        QTest::mouseClick(view.get(), Qt::LeftButton, keys, cell(index));
    }
    QPoint cell(int index) const { return view->GetGrid().GetThumbnailRect(index).center(); }
    std::vector<int> selected() const { return view->GetSelection().Indices(); }
};

std::vector<int> range(int first, int last) {
    std::vector<int> indices;
    for (int i = first; i <= last; ++i)
        indices.push_back(i);
    return indices;
}

} // namespace

TEST_F(ViewSelection, ShiftClicksSelectBlocksAndCtrlClicksToggle) {
    view->SelectItem(3, SELECT_REPLACE, false);
    view->SelectItem(7, SELECT_ADD, false);
    click(5, Qt::ShiftModifier);
    EXPECT_EQ(selected(), range(3, 5));
    click(9, Qt::ShiftModifier);
    EXPECT_EQ(selected(), range(3, 9));
    click(1, Qt::ControlModifier);
    EXPECT_EQ(selected().size(), 8u);
    EXPECT_TRUE(view->GetSelection().IsSelected(1));
    click(1, Qt::ControlModifier);
    EXPECT_FALSE(view->GetSelection().IsSelected(1));
    EXPECT_EQ(selected(), range(3, 9));
    // A plain click on a selected item leaves it alone selected; on empty space clears.
    click(4);
    EXPECT_EQ(selected(), std::vector<int>{4});
    QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, QPoint(view->width() - 5, 590));
    EXPECT_TRUE(selected().empty());
    EXPECT_EQ(view->GetStatusText(), "14 objects");
}

TEST_F(ViewSelection, ALongPressKeepsTheSelection) {
    view->SelectItem(2, SELECT_REPLACE, false);
    view->SelectItem(6, SELECT_ADD, false);
    QTest::mousePress(view.get(), Qt::LeftButton, Qt::NoModifier, cell(6));
    QElapsedTimer held;
    held.start();
    while (held.elapsed() <= 1050)
        QTest::qWait(50);
    QTest::mouseRelease(view.get(), Qt::LeftButton, Qt::NoModifier, cell(6));
    EXPECT_EQ(selected(), (std::vector<int>{2, 6}));
    // The same press released at once makes the item the only one.
    click(6);
    EXPECT_EQ(selected(), std::vector<int>{6});
}

TEST_F(ViewSelection, TheStatusTextTellsTheOneItemOrTheCounts) {
    int big = -1;
    ASSERT_TRUE(view->GetItems().FindByName("p10.jpg", big));
    view->SelectItem(big, SELECT_REPLACE, false);
    const std::string one = view->GetStatusText();
    EXPECT_EQ(one, "Type: JPEG, Size: 12,345 bytes");
    // Adding the selected index again changes nothing, the text included.
    view->SelectItem(big, SELECT_ADD, false);
    EXPECT_EQ(selected(), std::vector<int>{big});
    EXPECT_EQ(view->GetStatusText(), one);
    view->SelectItem((big + 1) % 14, SELECT_ADD, false);
    view->SelectItem((big + 2) % 14, SELECT_ADD, false);
    EXPECT_EQ(view->GetStatusText(), "3 objects selected");
}
