// The thumbnail view's cell grid: columns and rows, where thumbnails and captions sit, what a
// point hits, what an item repaints and when the view scrolls to an item.
#include "browser/thumbview/cell_grid.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

constexpr int kCaption = 45; // three lines of 15 pixels

// The medium class as the view makes it: 96 x 72 thumbnails in 104 x 80 cells, then the
// caption measured.
CellGrid medium_grid(int count) {
    CellGrid grid;
    grid.m_aCellMetrics[CELL_MEDIUM] = {1, 104, 80, 96, 72};
    grid.m_aCellMetrics[CELL_LARGE] = {1, 152, 116, 144, 108};
    grid.SetCaptionHeight(kCaption);
    grid.m_nCount = count;
    return grid;
}

class FakeItems : public CellGridItems {
public:
    bool IsSelected(int index) const override { return selected.count(index) > 0; }
    std::optional<QSize> MeasureCaption(int index, bool expanded) const override {
        if (missing.count(index)) return std::nullopt;
        auto found = captions.find(index);
        QSize size = found == captions.end() ? QSize(40, 15) : found->second;
        // Collapsed, the text stays within the caption's three lines and the cell's width.
        if (!expanded) size = size.boundedTo(QSize(96, kCaption));
        return size;
    }
    std::set<int> selected, missing;
    std::map<int, QSize> captions;
};

} // namespace

TEST(BrowserCellGrid, MetricsOfTheFourClasses) {
    CellGrid grid;
    CellSizes sizes;
    sizes.icon = QSize(48, 48);
    sizes.gap = QSize(27, 34);
    grid.InitMetrics(sizes);
    const struct {
        int row;
        CellMetrics metrics;
    } rows[] = {{CELL_ICONS, {1, 75, 82, 48, 48}},
                {CELL_SMALL, {1, 75, 82, 48, 48}},
                {CELL_MEDIUM, {1, 104, 80, 96, 72}},
                {CELL_LARGE, {1, 152, 116, 144, 108}}};
    for (const auto &r : rows) {
        const CellMetrics &m = grid.m_aCellMetrics[r.row];
        EXPECT_EQ(m.nCellWidth, r.metrics.nCellWidth) << r.row;
        EXPECT_EQ(m.nCellHeight, r.metrics.nCellHeight) << r.row;
        EXPECT_EQ(m.nThumbWidth, r.metrics.nThumbWidth) << r.row;
        EXPECT_EQ(m.nThumbHeight, r.metrics.nThumbHeight) << r.row;
    }
    EXPECT_EQ(grid.m_nThumbSize, CELL_MEDIUM);
    EXPECT_EQ(grid.m_nCaptionHeight, -1);
    // The small size only with both values; a class outside 0 to 3 is the medium one.
    for (QSize small : {QSize(64, -1), QSize(-1, 64), QSize(64, 0)}) {
        sizes.small = small;
        grid.InitMetrics(sizes);
        EXPECT_EQ(grid.m_aCellMetrics[CELL_SMALL].nThumbWidth, 48);
        EXPECT_EQ(grid.m_aCellMetrics[CELL_SMALL].nThumbHeight, 48);
    }
    sizes.small = QSize(64, 40);
    for (int size_class : {7, -1, 2}) {
        sizes.size_class = size_class;
        grid.InitMetrics(sizes);
        EXPECT_EQ(grid.m_nThumbSize, CELL_MEDIUM) << size_class;
    }
    EXPECT_EQ(grid.m_aCellMetrics[CELL_SMALL].nCellWidth, 64 + 27);
    EXPECT_EQ(grid.m_aCellMetrics[CELL_SMALL].nThumbHeight, 40);
    sizes.size_class = CELL_LARGE;
    sizes.medium = QSize(0, 50);
    grid.InitMetrics(sizes);
    EXPECT_EQ(grid.m_nThumbSize, CELL_LARGE);
    EXPECT_EQ(grid.m_aCellMetrics[CELL_MEDIUM].nCellWidth, 104);
}

TEST(BrowserCellGrid, ColumnsRowsAndTotalHeight) {
    const int cell_height = 80 + kCaption;
    struct Case {
        int count, width, columns, rows;
    } cases[] = {{25, 4 * 104 + 50, 4, 7},
                 {24, 4 * 104, 4, 6},
                 {3, 60, 1, 3},
                 {1, 0, 1, 1},
                 {5, 10 * 104, 10, 1}};
    for (const Case &c : cases) {
        CellGrid grid = medium_grid(c.count);
        EXPECT_EQ(grid.RecalcLayout(c.width), QSize(0, c.rows * cell_height)) << c.count;
        EXPECT_EQ(grid.Current().nColumns, c.columns) << c.count;
        EXPECT_EQ(grid.GetRowCount(), c.rows) << c.count;
    }
    CellGrid empty = medium_grid(0);
    EXPECT_EQ(empty.RecalcLayout(500), QSize(0, 0));
    // Only the current class is laid out.
    CellGrid grid = medium_grid(10);
    grid.RecalcLayout(1000);
    EXPECT_EQ(grid.m_aCellMetrics[CELL_LARGE].nColumns, 1);
    EXPECT_EQ(grid.m_aCellMetrics[CELL_LARGE].nCellHeight, 116 + kCaption);
}

TEST(BrowserCellGrid, CaptionHeightJoinsTheCellsOnce) {
    CellGrid grid = medium_grid(1);
    grid.SetCaptionHeight(30);
    EXPECT_EQ(grid.m_nCaptionHeight, kCaption);
    EXPECT_EQ(grid.Current().nCellHeight, 80 + kCaption);
}

TEST(BrowserCellGrid, ThumbnailSitsCentredAndThreeQuartersDown) {
    CellGrid grid = medium_grid(10);
    grid.RecalcLayout(4 * 104);
    EXPECT_EQ(grid.GetThumbnailRect(0), QRect(4, 6, 96, 72));
    EXPECT_EQ(grid.GetThumbnailRect(5), QRect(104 + 4, 80 + kCaption + 6, 96, 72));
    // A 40 x 15 caption is centred in the cell's bottom, with its hit area around it.
    const int caption_top = 80 + kCaption - kCaption;
    EXPECT_EQ(grid.GetCaptionRect(0, QSize(40, 15)),
              QRect(4 + 28 - 8, caption_top - 6, 40 + 16, 15 + 12));
}

TEST(BrowserCellGrid, IndexFromPointAndRanges) {
    CellGrid grid = medium_grid(8);
    grid.RecalcLayout(4 * 104);
    const int ch = 80 + kCaption;
    EXPECT_EQ(grid.IndexFromPoint({4 * 104, 10}, false), 4); // right of the grid: next row
    EXPECT_EQ(grid.IndexFromPoint({4 * 104 + 300, 10}, false), 4);
    EXPECT_EQ(grid.IndexFromPoint({4 * 104 + 300, 10}, true), 6);
    EXPECT_EQ(grid.IndexFromPoint({10, 2 * ch}, false), -1); // past the items
    EXPECT_EQ(grid.IndexFromPoint({10, 2 * ch}, true), 8);
    EXPECT_EQ(grid.IndexFromPoint({110, ch + 1}, false), 5);
    int first = -2, last = -2;
    grid.GetIndexRange(QRect(110, 10, 200, ch), first, last, false);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 6);
    grid.GetIndexRange(QRect(0, 3 * ch, 10, 10), first, last, false);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 7);
    CellGrid empty = medium_grid(0);
    EXPECT_EQ(empty.IndexFromPoint({0, 0}, false), -1);
    empty.GetIndexRange(QRect(0, 0, 50, 50), first, last, false);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 0);
}

TEST(BrowserCellGrid, HitTestFindsThumbnailsAndCaptionsOnly) {
    CellGrid grid = medium_grid(2);
    grid.RecalcLayout(5 * 104);
    ASSERT_EQ(grid.Current().nColumns, 5);
    FakeItems items;
    // Two items in five columns: right of the second cell nothing is hit.
    grid.m_bHitWholeCell = true;
    EXPECT_EQ(grid.HitTest({104 + 50, 10}, false, {}, items), 1);
    EXPECT_EQ(grid.HitTest({2 * 104 + 10, 10}, false, {}, items), -1);
    EXPECT_EQ(grid.HitTest({3 * 104 + 10, 10}, false, {}, items), -1);
    grid.m_bHitWholeCell = false;
    struct Case {
        QPoint point;
        int hit;
    } cases[] = {
        {{4, 6}, 0},
        {{3, 5}, 0}, // the thumbnail grown by 1
        {{2, 6}, -1},
        {{50, 101}, -1}, // beside it and below it
        {{50, 100}, 0},
        {{104 + 50, 100}, 1},          // the caption
        {{10, 100}, -1},               // beside the caption
        {{50, 80 + kCaption + 5}, -1}, // the next row has no items
    };
    for (const Case &c : cases)
        EXPECT_EQ(grid.HitTest(c.point, false, {}, items), c.hit)
            << c.point.x() << "," << c.point.y();
    // A selected item's thumbnail reaches 3 pixels further.
    EXPECT_EQ(grid.HitTest({1, 6}, false, {}, items), -1);
    items.selected = {0};
    EXPECT_EQ(grid.HitTest({1, 6}, false, {}, items), 0);
    // Client points move by the scroll position.
    EXPECT_EQ(grid.HitTest({50, 40}, true, {0, 60}, items), 0);
    EXPECT_EQ(grid.HitTest({50, 40}, false, {0, 60}, items), 0);
    EXPECT_EQ(grid.HitTest({50, 10}, true, {0, 60}, items), 0);
    // An item that cannot be had is hit only on its thumbnail.
    items.missing = {1};
    EXPECT_EQ(grid.HitTest({104 + 50, 100}, false, {}, items), -1);
    EXPECT_EQ(grid.HitTest({104 + 50, 40}, false, {}, items), 1);
}

TEST(BrowserCellGrid, PaintRectGrowsForTheExpandedCaption) {
    CellGrid grid = medium_grid(10);
    grid.RecalcLayout(4 * 104);
    const int ch = 80 + kCaption;
    FakeItems items;
    const QPoint scroll(0, 30);
    const QRect cell(104, ch - 30, 104, ch);
    // Short captions, selected or not: the cell grown by 5/5/10/5.
    EXPECT_EQ(grid.GetItemPaintRect(5, scroll, items), cell.adjusted(-5, -5, 10, 5));
    items.selected = {5};
    EXPECT_EQ(grid.GetItemPaintRect(5, scroll, items), cell.adjusted(-5, -5, 10, 5));
    // A long selected caption: 20 pixels lower, 30 wider (15 each side).
    items.captions[5] = QSize(134, kCaption + 20);
    EXPECT_EQ(grid.GetItemPaintRect(5, scroll, items), cell.adjusted(-5 - 15, -5, 10 + 15, 5 + 20));
    // Unselected, the same caption is cut to the cell.
    items.selected.clear();
    EXPECT_EQ(grid.GetItemPaintRect(5, scroll, items), cell.adjusted(-5, -5, 10, 5));
}

TEST(BrowserCellGrid, EnsureVisibleScrollsOnlyToHiddenRows) {
    CellGrid grid = medium_grid(40);
    grid.RecalcLayout(4 * 104);
    const int ch = 80 + kCaption;
    const int client = 3 * ch + 20;
    EXPECT_EQ(grid.EnsureVisible(5, 0, client), std::nullopt);          // row 1, visible
    EXPECT_EQ(grid.EnsureVisible(9, 0, client), std::nullopt);          // row 2 ends inside
    EXPECT_EQ(grid.EnsureVisible(12, 0, client), 3 * ch - client + ch); // row 3 below
    EXPECT_EQ(grid.EnsureVisible(0, 2 * ch, client), 0);                // row 0 above
    EXPECT_EQ(grid.EnsureVisible(8, 2 * ch, client), std::nullopt);     // row 2 at the top
    EXPECT_EQ(grid.EnsureVisible(5, ch + 10, client), ch);              // row 1 cut at the top
}
