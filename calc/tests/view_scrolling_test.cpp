// Scrolling the grid view: the vertical bar over the used rows, the thumb released, line
// scrolls that copy the picture and paint what they expose, pages and bringing a cell in view.
#include "grid_view_fixture.h"

#include "platform/gui/bitmap.h"
#include "platform/gui/message_box.h"
#include "platform/gui/message_ids.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Drives a CTableView through its scroll handlers and checks both where it lands and what it
// shows. A test builds a view, fills rows with text and refreshes the bars, in that order, then
// sends scroll codes or calls EnsureCellVisible. Most tests end by comparing the picture the
// scrolling left with a full paint, where "same" means no difference. A scroll gesture stays open
// until SB_ENDSCROLL, so after_scroll sends that code before it compares.
class ViewScrolling : public GridViewFixture {
protected:
    // The picture after the scroll gesture ended, against a full paint: while the gesture
    // lasts, cells are drawn into the off-screen picture whatever the context.
    std::string after_scroll(int bar) {
        bar == SB_HORZ ? view->OnHScroll(SB_ENDSCROLL, 0) : view->OnVScroll(SB_ENDSCROLL, 0);
        return difference(picture(), painted());
    }
    // Every data cell of the first `used` rows gets a short text.
    void fill(int used) {
        // Both loops start at 1 to pass over the titles. Column 2, row 13 reads "213", and no two
        // cells share a text while rows stay below 100, so a picture shifted by a row or column
        // cannot match.
        for (int r = 1; r <= used; ++r)
            for (int c = 1; c < doc().columnCount; ++c)
                cell(c, r).displayText = std::to_string(c * 100 + r);
    }
    void refresh_bars() {
        // No sheet has a used size of -1 by -1, so the remembered size cannot match the cells just
        // filled.
        view->lastUsedSize = {-1, -1};
        view->UpdateScrollBars();
    }
    // With firstColumn 9 and four visible columns this gives 12, not 13, since the first column
    // counts as one of the four.
    int last_fully_visible_column() { return view->firstColumn + view->CountVisibleColumns() - 1; }
};

TEST_F(ViewScrolling, UsedRowsThatFitDisableTheBarAndShowTheFirstRow) {
    CTableView &v = make_view(4, 30, 400, 300);
    fill(3);
    // Starts away from row 1, so the check below proves that the update moved the view back.
    v.firstRow = 5;
    refresh_bars();
    EXPECT_EQ(v.firstRow, 1);
    EXPECT_TRUE(v.isScrollBarShown(SB_VERT));
    EXPECT_FALSE(v.isScrollBarEnabled(SB_VERT));
    fill(30);
    refresh_bars();
    EXPECT_TRUE(v.isScrollBarEnabled(SB_VERT));
}

TEST_F(ViewScrolling, ASheetWithoutItsBarsNeverShowsThem) {
    // The slots are set before make_view, so the view is built from a sheet that already lacks its
    // bars.
    sheet.slot("x_scrollbar", NOSYM);
    sheet.slot("y_scrollbar", NOSYM);
    CTableView &v = make_view(20, 40, 300, 200);
    fill(40);
    refresh_bars();
    EXPECT_FALSE(v.isScrollBarShown(SB_VERT));
    EXPECT_FALSE(v.isScrollBarShown(SB_HORZ));
    EXPECT_EQ(v.client.right, 300);
    EXPECT_EQ(v.client.bottom, 200);
}

TEST_F(ViewScrolling, TheThumbCountsOnlyWhenReleasedAndTheBottomShowsTheLastPage) {
    CTableView &v = make_view(4, 40, 400, 300);
    fill(40);
    refresh_bars();
    v.OnVScroll(SB_THUMBTRACK, 400);
    EXPECT_EQ(v.firstRow, 1);
    // The furthest offset there is: the total height less the part the window shows.
    v.OnVScroll(SB_THUMBPOSITION, v.totalSize().height() - v.clientRect().height());
    v.OnVScroll(SB_ENDSCROLL, 0);
    EXPECT_EQ(v.firstRow, v.GetLastPageTopRow());
    EdgeRect last;
    EXPECT_TRUE(v.GetCellRect({1, 40}, &last));
    // Together the two bounds pin the last page: row 40 fits whole, yet another row of its height
    // would not. With a bottom of 300 and a height of 20, last.bottom must lie from 281 to 300.
    EXPECT_LE(last.bottom, v.client.bottom);
    EXPECT_GT(last.bottom + v.height_of(40), v.client.bottom);
    save(picture(), "bottom");
    EXPECT_EQ(difference(picture(), painted()), "same");
}

TEST_F(ViewScrolling, LineScrollsSkipHiddenRowsAndRedrawTheirTitles) {
    CTableView &v = make_view(4, 40, 400, 300);
    fill(40);
    // A height of 0 hides row 2, so one line down from row 1 lands on row 3.
    doc().rowHeights[2] = 0;
    refresh_bars();
    shot();
    v.OnVScroll(SB_LINEDOWN, 0);
    EXPECT_EQ(v.firstRow, 3);
    EXPECT_EQ(after_scroll(SB_VERT), "same");
    v.OnVScroll(SB_LINEDOWN, 0);
    EXPECT_EQ(v.firstRow, 4);
    EXPECT_EQ(after_scroll(SB_VERT), "same");
    // The gesture has ended inside after_scroll, so no off-screen context may be left.
    EXPECT_FALSE(v.OffscreenContext());
    v.OnVScroll(SB_LINEUP, 0);
    EXPECT_EQ(v.firstRow, 3);
    v.OnVScroll(SB_LINEUP, 0);
    EXPECT_EQ(v.firstRow, 1);
    save(picture(), "lineup");
    EXPECT_EQ(after_scroll(SB_VERT), "same");
}

TEST_F(ViewScrolling, ColumnLineScrollsCopyAndPaintWhatTheyExpose) {
    CTableView &v = make_view(20, 5, 400, 200);
    fill(5);
    refresh_bars();
    shot();
    const QImage before = picture();
    // Already at the first column, so nothing may move or be redrawn.
    v.OnHScroll(SB_LINELEFT, 0);
    EXPECT_EQ(v.firstColumn, 1);
    EXPECT_EQ(difference(picture(), before), "same");
    v.OnHScroll(SB_LINERIGHT, 0);
    EXPECT_EQ(v.firstColumn, 2);
    save(picture(), "lineright");
    EXPECT_EQ(after_scroll(SB_HORZ), "same");
    // Both directions within one gesture, so columns are exposed at the right edge and then at the
    // left.
    v.OnHScroll(SB_LINERIGHT, 0);
    v.OnHScroll(SB_LINELEFT, 0);
    EXPECT_EQ(v.firstColumn, 2);
    EXPECT_EQ(after_scroll(SB_HORZ), "same");
}

TEST_F(ViewScrolling, PagesStopAtTheLastColumnsThatFit) {
    CTableView &v = make_view(20, 5, 400, 200);
    fill(5);
    refresh_bars();
    const int n = v.CountVisibleColumns();
    // Ten pages are more than the sheet has, so the stop is tested too. With columnCount 21 and n
    // 5 the view stops at column 16, showing 16 to 20.
    for (int i = 0; i < 10; ++i)
        v.OnHScroll(SB_PAGERIGHT, 0);
    EXPECT_EQ(v.firstColumn, doc().columnCount - n);
    v.OnHScroll(SB_PAGELEFT, 0);
    EXPECT_EQ(v.firstColumn, doc().columnCount - 2 * n);
    for (int i = 0; i < 10; ++i)
        v.OnHScroll(SB_PAGELEFT, 0);
    EXPECT_EQ(v.firstColumn, 1);
    EXPECT_EQ(v.scrollPosition().x(), 0);
    EXPECT_EQ(difference(picture(), painted()), "same");
}

TEST_F(ViewScrolling, ACellRightOfTheViewBecomesTheLastFullyVisibleColumn) {
    CTableView &v = make_view(20, 5, 400, 200);
    fill(5);
    refresh_bars();
    v.EnsureCellVisible(3, 2);
    EXPECT_EQ(v.firstColumn, 1);
    v.EnsureCellVisible(12, 2);
    EXPECT_EQ(last_fully_visible_column(), 12);
    EdgeRect r;
    EXPECT_TRUE(v.GetCellRect({12, 2}, &r));
    EXPECT_LE(r.right, v.client.right);
    // A cell to the left becomes the first column, whereas one to the right becomes the last.
    v.EnsureCellVisible(4, 2);
    EXPECT_EQ(v.firstColumn, 4);
    // The repaint that follows shows the new columns.
    settle();
    EXPECT_EQ(difference(picture(), painted()), "same");
}

// Kept outside the fixture because record_message is a plain function with no object to store
// into.
std::vector<std::string> shown_messages;

int record_message(WindowHandle, const char *text, const char *, std::uint32_t) {
    shown_messages.push_back(text);
    return IDOK;
}

TEST_F(ViewScrolling, WithoutMemoryForThePictureAScrollMovesButDrawsNothing) {
    CTableView &v = make_view(20, 5, 400, 200);
    fill(5);
    refresh_bars();
    shot();
    const QImage before = picture();
    // The limit and the hook outlive the test, so both are put back below. The checks are EXPECT,
    // which carry on after a failure, so the restoring lines are still reached.
    const std::int64_t limit = bitmap_pixel_limit();
    const MessageBoxHook hook = set_message_box_hook(record_message);
    shown_messages.clear();
    // Far below the 80,000 pixels of a 400 by 200 window.
    set_bitmap_pixel_limit(100);
    v.OnHScroll(SB_LINERIGHT, 0);
    v.OnHScroll(SB_ENDSCROLL, 0);
    EXPECT_EQ(v.firstColumn, 2);
    EXPECT_EQ(shown_messages, std::vector<std::string>{"can't allocate memory!"});
    EXPECT_EQ(difference(picture(), before), "same");
    // A full paint that cannot get its picture leaves the window as it was, silently.
    v.RepaintAll();
    settle();
    EXPECT_EQ(difference(picture(), before), "same");
    EXPECT_EQ(shown_messages.size(), 1u);
    set_bitmap_pixel_limit(limit);
    set_message_box_hook(hook);
    // With memory again the next paint shows the columns it moved to.
    v.RepaintAll();
    settle();
    EXPECT_EQ(difference(picture(), painted()), "same");
    // Guards against a match that only means the window never changed.
    EXPECT_NE(difference(picture(), before), "same");
}

} // namespace
