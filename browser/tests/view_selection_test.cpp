// The thumbnail view's selection by clicks, as QTest presses them on the offscreen view, and
// its status texts.
#include "browser/document/browser_app_doc.h"
#include "browser/document/browser_profile.h"
#include "browser/document/browser_settings.h"
#include "browser/items/vt_image.h"
#include "browser/render/build_thread.h"
#include "browser/thumbview/browser_app_view.h"
#include "browser/tree/system_icons.h"
#include "browser/views/edit_name.h"

#include "platform/base/registry.h"
#include "platform/base/system_colours.h"
#include "testing/kept_picture.h"
#include "testing/temp_folder.h"
#include "view_fixture.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMenu>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

class ViewSelection : public BrowserViewTest {
protected:
    std::unique_ptr<CBrowserAppView> view;

    void SetUp() override {
        BrowserViewTest::SetUp();
        if (HasFatalFailure()) return;
        WriteBrowserInt(BROWSER_SECTION, "ThumbnailSize", CELL_MEDIUM);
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
        // A folder change started the builder over the view's document.
        theBrowserApp().StopBuildThread();
        BuildThread::SetBuildTarget(nullptr);
        view.reset();
        BrowserViewTest::TearDown();
    }
    void click(int index, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        QTest::mouseClick(view.get(), Qt::LeftButton, keys, cell(index));
    }
    QPoint cell(int index) const { return view->GetGrid().GetThumbnailRect(index).center(); }
    std::vector<int> selected() const { return view->GetSelection().Indices(); }
    std::vector<int> sorted_selection() const {
        std::vector<int> indices = selected();
        std::sort(indices.begin(), indices.end());
        return indices;
    }
    // Just above and left of the thumbnail of cell 0: space no item covers.
    QPoint empty_point() const {
        return view->GetGrid().GetThumbnailRect(0).topLeft() - QPoint(4, 4);
    }
    // The view as it is on the screen once the pending painting is done.
    QImage shown() {
        QTest::qWait(1);
        return view->grab().toImage();
    }
    // The view with everything painted afresh.
    QImage repainted() {
        view->invalidate();
        return shown();
    }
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

TEST_F(ViewSelection, AClickOnASelectedCaptionOpensTheRenameOfThatItemAlone) {
    const auto caption = [this](int index) {
        const std::optional<QSize> text = view->MeasureCaption(index, false);
        return view->GetGrid().GetCaptionRect(index, text.value_or(QSize())).center();
    };
    // An unselected item's caption only selects it.
    QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, caption(4));
    EXPECT_EQ(selected(), std::vector<int>{4});
    EXPECT_FALSE(view->IsRenaming());
    // The only selected one's: the rename, the selection as it was.
    QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, caption(4));
    EXPECT_TRUE(view->IsRenaming());
    ASSERT_NE(view->GetRenameEdit(), nullptr);
    EXPECT_EQ(view->GetRenameEdit()->text(), "p14.jpg");
    EXPECT_EQ(selected(), std::vector<int>{4});
    // A press while it is open only ends it.
    click(7);
    EXPECT_FALSE(view->IsRenaming());
    EXPECT_EQ(selected(), std::vector<int>{4});
    // One of several: that one alone first.
    view->SelectItem(2, SELECT_ADD, false);
    QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, caption(2));
    EXPECT_EQ(selected(), std::vector<int>{2});
    EXPECT_TRUE(view->IsRenaming());
    view->CancelRename();
    EXPECT_TRUE(std::filesystem::exists(files.file("p12.jpg")));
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

TEST_F(ViewSelection, AClickOnEmptySpaceWithoutMovingDrawsNoBand) {
    view->SelectItem(9, SELECT_REPLACE, false);
    ASSERT_EQ(view->GetGrid().HitTest(empty_point(), true, view->scrollPosition(), *view), -1);
    const QImage before = shown();
    QTest::mouseClick(view.get(), Qt::LeftButton, Qt::ShiftModifier, empty_point());
    EXPECT_FALSE(view->IsBandActive());
    EXPECT_TRUE(view->GetBandRect().isEmpty());
    EXPECT_EQ(selected(), std::vector<int>{9});
    EXPECT_EQ(shown(), before);
}

TEST_F(ViewSelection, ABandSelectsTheCellsItMeetsAndLeavesNoTrace) {
    view->SelectItem(13, SELECT_REPLACE, false);
    const QPoint end = cell(6);
    QTest::mousePress(view.get(), Qt::LeftButton, Qt::NoModifier, empty_point());
    EXPECT_TRUE(selected().empty());
    // The first move only starts the band.
    QTest::mouseMove(view.get(), empty_point() + QPoint(1, 1));
    EXPECT_TRUE(view->IsBandActive());
    EXPECT_TRUE(view->GetBandRect().isEmpty());
    QTest::mouseMove(view.get(), end);
    EXPECT_EQ(sorted_selection(), (std::vector<int>{0, 1, 2, 4, 5, 6}));
    // From the point of the first move to the last one.
    const QPoint start = empty_point() + QPoint(1, 1);
    EXPECT_EQ(view->GetBandRect(), QRect(start, end - QPoint(1, 1)));
    EXPECT_EQ(view->GetStatusText(), "6 objects selected");
    const QImage banded = shown();
    testing_support::KeepPicture(banded, "thumbnail-band-drawn");
    // Repainting cells under the band draws it again, so the picture is the same.
    EXPECT_EQ(repainted(), banded);
    // The band's left edge is dotted: every other pixel of it changed.
    const QImage plain = [&] {
        QTest::mouseRelease(view.get(), Qt::LeftButton, Qt::NoModifier, end);
        return shown();
    }();
    testing_support::KeepPicture(plain, "thumbnail-band-released");
    int changed = 0;
    for (int y = start.y(); y < end.y(); ++y)
        changed += banded.pixel(start.x(), y) != plain.pixel(start.x(), y);
    const int edge = end.y() - start.y();
    EXPECT_GE(changed, edge / 2 - 1);
    EXPECT_LE(changed, edge / 2 + 1);
    // After the release the band is gone and the cells stay selected.
    EXPECT_FALSE(view->IsBandActive());
    EXPECT_TRUE(view->GetBandRect().isEmpty());
    EXPECT_EQ(sorted_selection(), (std::vector<int>{0, 1, 2, 4, 5, 6}));
    EXPECT_EQ(repainted(), plain);
}

TEST_F(ViewSelection, AFolderChangeEndsTheBand) {
    QTest::mousePress(view.get(), Qt::LeftButton, Qt::NoModifier, empty_point());
    QTest::mouseMove(view.get(), empty_point() + QPoint(1, 1));
    QTest::mouseMove(view.get(), cell(1));
    ASSERT_FALSE(view->GetBandRect().isEmpty());
    view->ChangeFolder(nullptr);
    EXPECT_FALSE(view->IsBandActive());
    EXPECT_TRUE(view->GetBandRect().isEmpty());
    // Later moves of the same press draw nothing.
    QTest::mouseMove(view.get(), cell(2));
    EXPECT_TRUE(view->GetBandRect().isEmpty());
    QTest::mouseRelease(view.get(), Qt::LeftButton, Qt::NoModifier, cell(2));
}

TEST_F(ViewSelection, ShiftBandsAddAndCtrlBandsToggle) {
    const struct {
        Qt::KeyboardModifiers keys;
        std::vector<int> result;
    } cases[] = {
        {Qt::NoModifier, {0, 1}},
        {Qt::ShiftModifier, {0, 1, 9}},
        {Qt::ControlModifier, {1, 9}},
    };
    for (const auto &c : cases) {
        view->SelectItem(0, SELECT_REPLACE, false);
        view->SelectItem(9, SELECT_ADD, false);
        QTest::mousePress(view.get(), Qt::LeftButton, c.keys, empty_point());
        QTest::mouseMove(view.get(), empty_point() + QPoint(1, 1));
        // Over cells 0 to 2, then back to 0 and 1: what the band left is as before it.
        QTest::mouseMove(view.get(), cell(2));
        QTest::mouseMove(view.get(), cell(1));
        QTest::mouseRelease(view.get(), Qt::LeftButton, c.keys, cell(1));
        EXPECT_EQ(sorted_selection(), c.result) << int(c.keys);
    }
}

TEST_F(ViewSelection, ABandBelowTheWindowKeepsScrollingToTheEnd) {
    view->resize(view->width(), 250);
    QTest::qWait(1);
    const int last = view->totalSize().height() - view->clientRect().height();
    ASSERT_GT(last, 20);
    QTest::mousePress(view.get(), Qt::LeftButton, Qt::NoModifier, empty_point());
    QTest::mouseMove(view.get(), empty_point() + QPoint(1, 1));
    const QPoint below(cell(1).x(), view->height() + 25);
    QTest::mouseMove(view.get(), below);
    EXPECT_EQ(view->scrollPosition().y(), 5);
    // The mouse stays still; the band goes on scrolling by itself, 5 at a time, to the end.
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->scrollPosition().y() == last; }, 5000));
    // The band reaches down the first two columns.
    EXPECT_EQ(sorted_selection(), (std::vector<int>{0, 1, 4, 5, 8, 9, 12, 13}));
    QTest::mouseRelease(view.get(), Qt::LeftButton, Qt::NoModifier, below);
    EXPECT_FALSE(view->IsBandActive());
    // And back above the window to the top.
    QTest::mousePress(view.get(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    QTest::mouseMove(view.get(), QPoint(3, 3));
    QTest::mouseMove(view.get(), QPoint(3, -70));
    EXPECT_TRUE(QTest::qWaitFor([&] { return view->scrollPosition().y() == 0; }, 5000));
    QTest::mouseRelease(view.get(), Qt::LeftButton, Qt::NoModifier, QPoint(3, -70));
}

TEST_F(ViewSelection, RightPressesSelectOrClearAndTheReleaseShowsTheBackgroundMenu) {
    view->SelectItem(2, SELECT_REPLACE, false);
    view->SelectItem(3, SELECT_ADD, false);
    // A right press ends a band.
    QTest::mousePress(view.get(), Qt::LeftButton, Qt::ShiftModifier, empty_point());
    QTest::mouseMove(view.get(), empty_point() + QPoint(1, 1));
    QTest::mouseMove(view.get(), cell(0));
    ASSERT_TRUE(view->IsBandActive());
    view->OnRButtonDown(0, cell(3));
    EXPECT_FALSE(view->IsBandActive());
    QTest::mouseRelease(view.get(), Qt::LeftButton, Qt::ShiftModifier, cell(0));
    EXPECT_EQ(sorted_selection(), (std::vector<int>{0, 2, 3}));
    QStringList offered;
    const auto read_menu = [&] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            for (const QAction *action : menu->actions())
                if (!action->isSeparator()) offered << action->text();
            menu->close();
        }
    };
    const struct {
        QPoint point;
        Qt::KeyboardModifiers keys;
        std::vector<int> result;
    } cases[] = {
        {cell(3), Qt::NoModifier, {0, 2, 3}},      // a selected item: the selection stays
        {cell(5), Qt::ControlModifier, {0, 2, 3}}, // keys held on an unselected one: no change
        {cell(5), Qt::ShiftModifier, {0, 2, 3}},
        {cell(5), Qt::NoModifier, {5}},           // it becomes the only one
        {empty_point(), Qt::ControlModifier, {}}, // empty space clears, even with Ctrl
    };
    for (const auto &c : cases) {
        QTimer::singleShot(100, view.get(), read_menu);
        QTest::mouseClick(view.get(), Qt::RightButton, c.keys, c.point);
        EXPECT_EQ(sorted_selection(), c.result) << c.point.x() << "," << c.point.y();
        // Only the release with nothing selected shows the menu.
        EXPECT_EQ(offered.isEmpty(), !c.result.empty());
        QTest::qWait(150);
    }
    EXPECT_EQ(view->GetStatusText(), "14 objects");
    ASSERT_FALSE(offered.isEmpty());
    EXPECT_EQ(offered.front(), "Add To &Favorites...");
    EXPECT_EQ(offered.back(), "&Refresh\tF5");
    EXPECT_TRUE(offered.contains("&View"));
}

TEST_F(ViewSelection, ARefreshThatKeepsTheViewReselectsByNameAndKeepsTheScroll) {
    ShowInitialFolder();
    view->resize(view->width(), 250);
    QTest::qWait(1);
    view->scrollToPosition(QPoint(0, 100));
    const std::vector<std::string> names = {"p11.jpg", "p15.jpg", "p22.jpg"};
    for (const std::string &name : names) {
        int position = -1;
        ASSERT_TRUE(view->GetItems().FindByName(name, position));
        view->SelectItem(position, SELECT_ADD, false);
    }
    std::filesystem::remove(files.file("p15.jpg"));
    view->RefreshView(0x1005, true);
    EXPECT_EQ(view->GetItems().GetCount(), 13);
    EXPECT_EQ(view->scrollPosition().y(), 100);
    std::vector<std::string> kept;
    for (int position : selected())
        kept.push_back(view->GetItem(position)->GetFileName());
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"p11.jpg", "p22.jpg"}));
    EXPECT_EQ(view->GetStatusText(), "2 objects selected");
    // Without 0x1000 a reload leaves nothing selected.
    view->RefreshView(0x01, true);
    EXPECT_TRUE(selected().empty());
    EXPECT_EQ(view->GetStatusText(), "13 objects");
}

TEST_F(ViewSelection, TheCurrentSizeClassAgainOnlyBringsTheGridBack) {
    ShowInitialFolder();
    view->SelectItem(3, SELECT_REPLACE, false);
    CVTImage *before = view->GetItem(3);
    view->SetDetailsMode(true);
    view->SetThumbnailSize(CELL_MEDIUM);
    EXPECT_FALSE(view->IsDetailsMode());
    EXPECT_EQ(view->GetItem(3), before) << "the folder is not read again";
    EXPECT_EQ(selected(), std::vector<int>{3});

    // Another class: its cells, the folder read again, the view at its top.
    view->resize(view->width(), 200);
    view->scrollToPosition(QPoint(0, 100));
    view->SetThumbnailSize(CELL_LARGE);
    EXPECT_EQ(view->GetThumbnailSizeClass(), CELL_LARGE);
    EXPECT_EQ(view->GetThumbnailSize(), QSize(144, 108));
    EXPECT_EQ(view->GetGrid().Current().nCellWidth, 152);
    EXPECT_EQ(view->GetItems().GetCount(), 14);
    EXPECT_TRUE(selected().empty());
    EXPECT_EQ(view->scrollPosition(), QPoint(0, 0));
    // Two large cells a row in this width: the third starts the second row.
    EXPECT_EQ(view->GetGrid().GetCellRect(2).top(), view->GetGrid().GetCellRect(0).bottom() + 1);
    const QImage large = shown();
    testing_support::KeepPicture(large, "view_size_large");
    // The unbuilt thumbnail's picture fills the large frame: not the window colour at its
    // middle.
    const QPoint middle = view->GetGrid().GetThumbnailRect(0).center();
    EXPECT_NE(large.pixel(middle), QColor(Qt::white).rgb());
}

TEST_F(ViewSelection, FocusMovesSelectOneItemAndRedrawTheCellsTheyLeave) {
    view->resize(view->width(), 200);
    const ColorRef highlight = GetSysColor(COLOR_HIGHLIGHT);
    const QRgb frame = qRgb(GetRValue(highlight), GetGValue(highlight), GetBValue(highlight));
    // Whether the cell's picture has the selection's frame on the screen.
    const auto framed = [this, frame](const QImage &shot, int index) {
        const QRect picture =
            view->GetGrid().GetThumbnailRect(index).translated(-view->scrollPosition());
        const QPoint edge(picture.left() - 1, picture.center().y());
        EXPECT_TRUE(shot.rect().contains(edge)) << index << " is out of the window";
        return (shot.pixel(edge) | 0xFF000000u) == frame;
    };
    shown();
    // With nothing selected the move after the first selects the second item.
    view->MoveFocus(2);
    EXPECT_EQ(selected(), std::vector<int>{1});
    EXPECT_EQ(view->GetStatusText(), "Type: JPEG, Size: 10 bytes");
    EXPECT_TRUE(framed(shown(), 1));
    const struct {
        int direction;
        int want;
        int left; // the cell that lost its frame, -1 for none or one scrolled away
    } moves[] = {{2, 2, 1},  {3, 13, -1}, {2, 13, -1}, {1, 12, 13}, {0, 0, -1},
                 {0, 0, -1}, {1, 0, -1},  {4, 0, -1},  {2, 1, 0}};
    for (const auto &m : moves) {
        view->MoveFocus(m.direction);
        EXPECT_EQ(selected(), std::vector<int>{m.want}) << m.direction;
        const QImage shot = shown();
        EXPECT_TRUE(framed(shot, m.want)) << m.direction << " to " << m.want;
        if (m.left >= 0) {
            EXPECT_FALSE(framed(shot, m.left)) << m.direction << " from " << m.left;
        }
        // The new item is scrolled into the window.
        const QRect cell = view->GetGrid().GetCellRect(m.want).translated(-view->scrollPosition());
        EXPECT_TRUE(view->rect().contains(cell.center())) << m.want;
    }
}
