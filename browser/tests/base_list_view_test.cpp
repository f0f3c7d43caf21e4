// The report list's base as the user clicks its headers: the sort of the rows by a column's
// value kind, the header's arrow, the shading of every other row (grabbed) and the selection
// following its row.
#include "browser/views/base_list_view.h"
#include "browser/views/list_sort.h"

#include "platform/base/system_colours.h"
#include "testing/kept_picture.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

QStringList column(const ListRowModel &model, int at) {
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.CellText(row, at);
    return texts;
}

// A list whose Size column sorts by bytes and whose other columns sort as text.
class SizeListView : public CBaseListView {
public:
    void Sort() override {
        if (m_nSortColumn == -1) return;
        SortItems(m_nSortColumn, m_bAscending != 0, m_nSortColumn == 1 ? SORT_BYTES : SORT_TEXT);
    }
};

void click_header(CBaseListView &view, int section, Qt::MouseButton button = Qt::LeftButton) {
    QHeaderView *header = view.GetListCtrl().header();
    const QPoint point(header->sectionViewportPosition(section) + 10, header->height() / 2);
    QTest::mouseClick(header->viewport(), button, Qt::NoModifier, point);
}

// +1 when the header's sort arrow in the section points up, -1 down, 0 without an arrow: the
// dark pixels' first row against their last.
int arrow_direction(CBaseListView &view, int section) {
    QHeaderView *header = view.GetListCtrl().header();
    const QImage picture = testing_support::GrabKept(*header, "base_list_header");
    const int left = header->sectionViewportPosition(section);
    const int right = left + header->sectionSize(section);
    std::vector<int> dark_in_row;
    for (int y = 0; y < picture.height(); ++y) {
        int dark = 0;
        // The arrow sits right of the title, which is at the left of the section.
        for (int x = left + header->sectionSize(section) / 2; x < right - 1; ++x)
            dark += qGray(picture.pixel(x, y)) < 128;
        if (dark) dark_in_row.push_back(dark);
    }
    if (dark_in_row.size() < 2) return 0;
    const int first = dark_in_row.front(), last = dark_in_row.back();
    return first < last ? 1 : (first > last ? -1 : 0);
}

} // namespace

TEST(BrowserBaseListView, HeaderClicksSortAndToggle) {
    SizeListView view;
    TextRowModel model({"Name", "Size", "Type"});
    model.SetAlignments({Qt::AlignLeft, Qt::AlignRight, Qt::AlignLeft});
    model.SetRows({{"a.jpg", "2.00 KB", "JPEG"},
                   {"b.jpg", "1023 B", "JPEG"},
                   {"c.png", "1.50 MB", "PNG"},
                   {"d.txt", "10 KB", "Text"},
                   {"e.txt", "5 B", "Text"}});
    view.SetModel(&model);
    view.resize(360, 200);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    EXPECT_EQ(view.GetColumnCount(), 3);
    QHeaderView *header = view.GetListCtrl().header();
    EXPECT_FALSE(header->isSortIndicatorShown());

    // The selection follows its row.
    view.GetListCtrl().selectionModel()->select(model.index(0, 0), QItemSelectionModel::Select |
                                                                       QItemSelectionModel::Rows);

    click_header(view, 1);
    EXPECT_EQ(column(model, 0), (QStringList{"e.txt", "b.jpg", "a.jpg", "d.txt", "c.png"}));
    EXPECT_EQ(view.m_nSortColumn, 1);
    EXPECT_EQ(view.m_bAscending, 1);
    EXPECT_TRUE(header->isSortIndicatorShown());
    EXPECT_EQ(header->sortIndicatorSection(), 1);
    EXPECT_EQ(arrow_direction(view, 1), 1);
    EXPECT_EQ(arrow_direction(view, 2), 0);
    const QModelIndexList selected = view.GetListCtrl().selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(model.CellText(selected.front().row(), 0), "a.jpg");
    testing_support::GrabKept(view, "base_list_by_size_up");

    click_header(view, 1);
    EXPECT_EQ(column(model, 0), (QStringList{"c.png", "d.txt", "a.jpg", "b.jpg", "e.txt"}));
    EXPECT_EQ(view.m_bAscending, 0);
    EXPECT_EQ(arrow_direction(view, 1), -1);

    // Only the left button sorts.
    click_header(view, 0, Qt::RightButton);
    EXPECT_EQ(view.m_nSortColumn, 1);
    EXPECT_EQ(column(model, 0), (QStringList{"c.png", "d.txt", "a.jpg", "b.jpg", "e.txt"}));

    // Another column starts ascending.
    click_header(view, 0);
    EXPECT_EQ(view.m_nSortColumn, 0);
    EXPECT_EQ(view.m_bAscending, 1);
    EXPECT_EQ(column(model, 0), (QStringList{"a.jpg", "b.jpg", "c.png", "d.txt", "e.txt"}));
    EXPECT_EQ(header->sortIndicatorSection(), 0);

    // Refilled rows keep the chosen order.
    model.SetRows({{"z", "1 B", ""}, {"y", "2 B", ""}});
    view.Sort();
    EXPECT_EQ(column(model, 0), (QStringList{"y", "z"}));
}

TEST(BrowserBaseListView, EvenRowsAreShaded) {
    CBaseListView view;
    TextRowModel model({"Name"});
    model.SetRows({{"one"}, {"two"}, {"three"}, {"four"}});
    view.SetModel(&model);
    view.resize(200, 160);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    CBaseListCtrl &list = view.GetListCtrl();
    list.selectionModel()->clearCurrentIndex();
    const QImage picture = testing_support::GrabKept(*list.viewport(), "base_list_shading");
    const ColorRef window = GetSysColor(COLOR_WINDOW);
    const QColor plain(GetRValue(window), GetGValue(window), GetBValue(window));
    const QColor darker(int(plain.red() * 0.97), int(plain.green() * 0.97),
                        int(plain.blue() * 0.97));
    for (int row = 0; row < 4; ++row) {
        const QRect rect = list.visualRect(model.index(row, 0));
        const QPoint blank(list.header()->sectionSize(0) - 3, rect.center().y());
        EXPECT_EQ(QColor(picture.pixel(blank)), row % 2 == 0 ? darker : plain) << row;
    }
    // Below the rows and right of the columns the window colour.
    EXPECT_EQ(QColor(picture.pixel(10, picture.height() - 3)), plain);
    EXPECT_EQ(QColor(picture.pixel(list.header()->sectionSize(0) + 3,
                                   list.visualRect(model.index(0, 0)).center().y())),
              plain);
}

TEST(BrowserBaseListView, SwapsAndLargeSortedColumns) {
    CBaseListView view;
    TextRowModel model({"Name", "Size"});
    std::vector<QStringList> rows;
    for (int i = 0; i < 100000; ++i)
        rows.push_back({QString::number(i), QString::number(i) + " B"});
    model.SetRows(std::move(rows));
    view.SetModel(&model);
    // Sorted rows re-sorted, then reversed: every refill sorts rows already in order.
    view.SortItems(1, true, SORT_BYTES);
    view.Sort();
    EXPECT_EQ(model.CellText(0, 0), "0");
    EXPECT_EQ(model.CellText(99999, 0), "99999");
    view.SortItems(1, false, SORT_BYTES);
    EXPECT_EQ(model.CellText(0, 0), "99999");
    EXPECT_EQ(model.CellText(99999, 1), "0 B");

    EXPECT_EQ(view.SwapItems(0, 1), 0);
    EXPECT_EQ(model.CellText(0, 0), "99998");
    EXPECT_EQ(model.CellText(1, 0), "99999");
    view.SwapItems(0, 100000);
    view.SwapItems(-1, 0);
    view.SwapItems(3, 3);
    EXPECT_EQ(model.CellText(0, 0), "99998");
    EXPECT_EQ(model.CellText(3, 0), "99996");

    TextRowModel empty({"Name"});
    view.SetModel(&empty);
    view.SortItems(0, true, SORT_TEXT);
    EXPECT_EQ(empty.rowCount(), 0);
}
