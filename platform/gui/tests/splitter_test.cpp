/*
 * Checks how a splitter divides its room between two panes, first through the pure function
 * layout_pane_sizes and then through a real StaticSplitter holding plain widgets. The fixture's
 * make() builds and shows the splitter, and the tests then change the grid, bar, border or size
 * and call recalc_layout() before reading geometry. The expected numbers come from a 400 by 300
 * window with a border of 2 and a bar of 7, which leaves 396 by 296 inside.
 */
#include "platform/gui/splitter.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(SplitterTest, PaneSizesFollowIdealMinimumAndTheRoomLeft) {
    struct Case {
        int ideal0, minimum1, available;
        std::vector<int> sizes;
    };
    // The first pane's minimum is 10 and the bar is 7 in all rows. With both panes open the sizes
    // add up to the room less 7: 300 - 100 - 7 = 193. Once the last pane is empty the first gets
    // the room less 5 instead: 50 gives 45 and 112 gives 107.
    const Case cases[] = {
        {100, 10, 300, {100, 193}}, // the last pane takes the rest after the bar
        {5, 10, 300, {0, 293}},     // an ideal below its minimum gives an empty pane
        {100, 10, 50, {45, 0}},     // too little room: the first pane, less the bar's share
        {100, 10, 104, {99, 0}},    // room for the bar but not beyond it
        {100, 10, 105, {100, 0}},   // the room the bar would leave goes to the first pane
        {100, 10, 112, {107, 0}},   // the last pane below its minimum gives its room back
        {100, 10, -20, {0, 0}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(layout_pane_sizes({c.ideal0, 0}, {10, c.minimum1}, c.available, 7), c.sizes)
            << c.ideal0 << " " << c.available;
    // A single pane ignores its ideal of 120 and loses nothing to a bar.
    EXPECT_EQ(layout_pane_sizes({120}, {0}, 300, 7), std::vector<int>{300});
}

class SplitterPanes : public testing::Test {
protected:
    // Any column count but 2 takes the stacked branch, which fills row 1 and so needs two rows.
    void make(int rows, int columns) {
        splitter = std::make_unique<StaticSplitter>(rows, columns);
        first = new QWidget;
        second = new QWidget;
        if (columns == 2) {
            splitter->set_pane(0, 0, first);
            splitter->set_pane(0, 1, second);
            splitter->set_column_info(0, 120, 10);
        } else {
            splitter->set_pane(0, 0, first);
            splitter->set_pane(1, 0, second);
            splitter->set_row_info(0, 80, 10);
        }
        splitter->resize(400, 300);
        splitter->show();
        splitter->recalc_layout();
    }
    std::unique_ptr<StaticSplitter> splitter;
    QWidget *first = nullptr;
    QWidget *second = nullptr;
};

TEST_F(SplitterPanes, OneRowOfTwoColumnsWithASevenPixelBar) {
    make(1, 2);
    EXPECT_EQ(first->geometry(), QRect(2, 2, 120, 296));
    EXPECT_EQ(second->geometry(), QRect(2 + 120 + 7, 2, 396 - 127, 296));
    EXPECT_EQ(splitter->column_size(1), 269);
}

TEST_F(SplitterPanes, TwoRowsWithoutABarOrBorder) {
    make(2, 1);
    splitter->set_bar_size(0);
    splitter->set_border(0);
    splitter->recalc_layout();
    EXPECT_EQ(first->geometry(), QRect(0, 0, 400, 80));
    EXPECT_EQ(second->geometry(), QRect(0, 80, 400, 220));
}

TEST_F(SplitterPanes, AGridOfOnePaneHidesTheOtherAndRestoringBringsItBack) {
    make(1, 2);
    // The smaller grid must not forget the column's ideal size: the width of 120 checked at the
    // end was set in make() and is not given again.
    splitter->set_grid(1, 1);
    splitter->set_bar_size(0);
    splitter->recalc_layout();
    EXPECT_FALSE(second->isVisible());
    EXPECT_EQ(first->geometry(), QRect(2, 2, 396, 296));
    splitter->set_grid(1, 2);
    splitter->set_bar_size(7);
    splitter->recalc_layout();
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(splitter->columns(), 2);
    EXPECT_EQ(first->width(), 120);
}

TEST_F(SplitterPanes, AGridOfTheLastPaneHidesTheFirstAndGivesTheLastAllTheRoom) {
    make(2, 1);
    // The third argument keeps the last pane instead of the first, whose row then measures 0.
    splitter->set_grid(1, 1, true);
    splitter->set_bar_size(0);
    splitter->recalc_layout();
    EXPECT_FALSE(first->isVisible());
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(second->geometry(), QRect(2, 2, 396, 296));
    EXPECT_EQ(splitter->row_size(0), 0);
    splitter->set_grid(2, 1);
    splitter->set_bar_size(7);
    splitter->recalc_layout();
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->geometry(), QRect(2, 2, 396, 80));
    EXPECT_EQ(second->geometry(), QRect(2, 89, 396, 296 - 87));
}

TEST_F(SplitterPanes, APaneDeletedElsewhereLeavesAnEmptyPlace) {
    make(1, 2);
    delete first;
    first = nullptr;
    EXPECT_EQ(splitter->pane(0, 0), nullptr);
    splitter->resize(500, 300);
    splitter->recalc_layout();
    // The empty place still keeps its 120 and the bar, so the second pane starts at 129 and gets
    // 496 - 127 = 369.
    EXPECT_EQ(second->geometry(), QRect(2 + 120 + 7, 2, 496 - 127, 296));
}

TEST_F(SplitterPanes, DraggingTheBarSetsTheFirstPanesSizeAndReportsIt) {
    make(1, 2);
    int reports = 0;
    splitter->on_tracked = [&] { ++reports; };
    QPoint on_bar(2 + 120 + 3, 100);
    QTest::mousePress(splitter.get(), Qt::LeftButton, {}, on_bar);
    QTest::mouseMove(splitter.get(), QPoint(200, 100));
    QTest::mouseRelease(splitter.get(), Qt::LeftButton, {}, QPoint(200, 100));
    EXPECT_EQ(reports, 1);
    // The bar was gripped 3 pixels from its left edge, and that offset and the border come off the
    // release point: 200 - 2 - 3 = 195.
    EXPECT_EQ(splitter->column_ideal(0), 200 - 2 - 3);
    EXPECT_EQ(first->width(), 195);

    // A press beside the bar, or with tracking refused, moves nothing.
    QTest::mousePress(splitter.get(), Qt::LeftButton, {}, QPoint(50, 100));
    QTest::mouseRelease(splitter.get(), Qt::LeftButton, {}, QPoint(300, 100));
    splitter->set_tracking(false);
    // The bar now starts at 197, so this press does hit it and the refusal comes from the tracking
    // switch.
    QTest::mousePress(splitter.get(), Qt::LeftButton, {}, QPoint(2 + 195 + 3, 100));
    QTest::mouseRelease(splitter.get(), Qt::LeftButton, {}, QPoint(300, 100));
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(first->width(), 195);
}

} // namespace
