// Scrolling: horizontally by whole columns, vertically by shown rows with the bar in pixels of
// the used height. Line scrolls move the off-screen picture and draw only what they expose
// (columns) or the visible rows again (rows), then copy it outside the fixed titles.
#include "calc/view/table_view.h"

#include "calc/view/table_edit.h"

#include "platform/gui/draw_context.h"
#include "records/cpr_field.h"

#include <QWidget>

#include <algorithm>

namespace {
constexpr ColorRef LINE_GREY = make_color(128, 128, 128);

// selectPen returns the pen it replaces, and that pen is put back so later drawing on the context
// is unaffected.
void grey_line(DrawContext *dc, int x1, int y1, int x2, int y2) {
    const Pen pen = dc->selectPen(make_pen(PS_SOLID, 0, LINE_GREY));
    dc->moveTo(x1, y1);
    dc->lineTo(x2, y2);
    dc->selectPen(pen);
}
} // namespace

// Searches from the bottom for a shown row with text in a data cell. Text in the title column does
// not count and rows of height 0 are skipped. The result is 0 when no such row exists.
int CTableView::GetLastUsedRow() const {
    const CTableDoc &doc = *document_;
    for (int r = doc.rowCount - 1; r >= 1; --r) {
        if (height_of(r) == 0) continue;
        for (int c = 1; c < doc.columnCount; ++c) {
            const CTableCell *cell = doc.GetCell(c, r);
            if (cell && cell->displayText && !cell->displayText->empty()) return r;
        }
    }
    return 0;
}

// Height of the rows before r, title row included, but not past the last used row; a negative r
// means all rows. With every row 20 high and row 5 the last used, r = 3 gives 60 and r = -1 gives
// 120.
int CTableView::GetRowsHeight(int r) const {
    if (r < 0) r = document_->rowCount;
    const int last = GetLastUsedRow();
    int height = 0;
    for (int i = 0; i < r && i <= last; ++i)
        height += height_of(i);
    return height;
}

int CTableView::GetColumnsWidth() const {
    int width = 0;
    for (int c = 0; c < document_->columnCount; ++c)
        width += width_of(c);
    return width;
}

QSize CTableView::GetUsedSize() const {
    return QSize(GetColumnsWidth(), GetRowsHeight(-1));
}

// The first row to show so that the last used row ends the page. With a client 100 high, all rows
// 20 and row 10 the last used, y reaches 100 at row 7, so the answer is 8. Rows 8 to 10 then
// follow the title.
int CTableView::GetLastPageTopRow() const {
    int y = height_of(0);
    for (int r = GetLastUsedRow(); r >= 1; --r) {
        y += height_of(r);
        if (y >= client.bottom) return r + 1;
    }
    return 1;
}

int CTableView::GetPrevShownRow(int r) const {
    for (int i = r - 1; i >= 1; --i)
        if (height_of(i) != 0) return i;
    return 0;
}

int CTableView::CountShownRows() const {
    int n = 0;
    for (int r = 0; r < document_->rowCount; ++r)
        if (height_of(r) != 0) ++n;
    return n;
}

// Walks back until one client height has been passed. With all rows 20 and a client of 100, row 10
// starts at 200 and the target is 100, which is reached at row 6, so rows 6 to 9 replace a page
// that began at 10. If the target is not reached the result is 0, which OnVScroll turns into row
// 1.
int CTableView::GetPageUpRow(int r) const {
    int y = GetRowsHeight(r);
    const int target = y - client.bottom;
    if (target < 0) return 1;
    for (int i = r; i >= 1; --i) {
        y -= height_of(i);
        if (y <= target) return i;
    }
    return 0;
}

// The reverse walk: from row 1 with the same sizes, y starts at 20, the target is 120, and row 5
// reaches it. The result does not go beyond the last used row.
int CTableView::GetPageDownRow(int r) const {
    const int last = GetLastUsedRow();
    int y = GetRowsHeight(r);
    const int target = y + client.bottom;
    for (int i = r; i < last; ++i) {
        y += height_of(i);
        if (y >= target) return i;
    }
    return last;
}

// The offset is measured from the top of row 1, without the title. With rows of 20, offset 40
// gives row 2 and 41 gives row 3. An offset past the end gives the last row.
int CTableView::GetRowAtOffset(int offset) const {
    int y = 0;
    for (int r = 1; r < document_->rowCount; ++r) {
        y += height_of(r);
        if (y >= offset) return r;
    }
    return std::max(1, document_->rowCount - 1);
}

// The other axis keeps its position, because scrollToPosition takes both at once.
void CTableView::SetThumb(int bar, int position) {
    const QPoint now = scrollPosition();
    scrollToPosition(bar == SB_HORZ ? QPoint(position, now.y()) : QPoint(now.x(), position));
}

// The bar follows the column's index, not the real widths before it. With 10 columns and a total
// width of 600, first column 4 puts the thumb at 600 * 3 / 10 = 180.
void CTableView::SetHorzThumb(int first_column) {
    const int count = std::max(1, document_->columnCount);
    SetThumb(SB_HORZ, int(double(GetColumnsWidth()) * (first_column - 1) / count));
}

void CTableView::UpdateScrollBars() {
    scrollBarsNeedUpdate = false;
    const QSize used = GetUsedSize();
    // The initial lastUsedSize of (-1, -1) matches no real size, so the first call gets past this
    // test.
    if (used == lastUsedSize) return;
    lastUsedSize = used;
    SetThumb(SB_VERT, 0);
    if (used.height() < client.bottom) {
        const QSize total(used.width(), client.bottom + 30);
        setScrollSizes(total, total / 10, total / 100);
        enableScrollBar(SB_VERT, false);
        if (firstRow > 1) firstRow = 1;
    } else {
        const QSize total(used.width(), used.height() + 30);
        setScrollSizes(total, total / 10, total / 100);
        enableScrollBar(SB_VERT, true);
        // A rough limit for a sheet that has shrunk; SetVertScrollPos then narrows it to the top
        // of the last page.
        firstRow = std::min(firstRow, CountShownRows());
        SetVertScrollPos();
    }
    const QRect c = clientRect();
    client = {0, 0, c.width(), c.height()};
}

// Also corrects firstRow, holding it between 1 and the top row of the last page. Callers that need
// to know whether the view really moved must compare firstRow after this call, as LineScrollRows
// does.
void CTableView::SetVertScrollPos() {
    firstRow = std::max(1, std::min(firstRow, GetLastPageTopRow()));
    if (firstRow == 1) {
        SetThumb(SB_VERT, 0);
    } else if (firstRow < document_->rowCount) {
        SetThumb(SB_VERT, GetRowsHeight(GetPrevShownRow(firstRow)));
    } else {
        firstRow = document_->rowCount;
        SetThumb(SB_VERT, GetRowsHeight(-1));
    }
}

void CTableView::onScroll(int bar, int code, int position) {
    if (bar == SB_HORZ)
        OnHScroll(code, position);
    else
        OnVScroll(code, position);
}

// The parameters put the column first, but ForEachCell is called with the row first. Controls
// hidden here come back when DrawCell places them again.
void CTableView::HideControlsIn(int first_column, int first_row, int last_column, int last_row) {
    document_->ForEachCell(first_row, first_column, last_row, last_column, [](CTableCell *cell) {
        if (cell->embedded && cell->embedded->control) cell->embedded->control->hide();
    });
}

// Takes the position from before the scroll, because the controls to hide are those that were on
// show then. They are hidden before the grid is drawn, since drawing places the ones belonging to
// the new position.
void CTableView::FinishScroll(int remembered_column, int remembered_row) {
    int last_row = remembered_row;
    for (int r = remembered_row, y = height_of(0); r < document_->rowCount && y <= client.bottom;
         ++r) {
        last_row = r;
        y += height_of(r);
    }
    int last_column = remembered_column;
    for (int c = remembered_column, x = width_of(0); c < document_->columnCount; ++c) {
        x += width_of(c);
        if (x > client.right) break;
        last_column = c;
    }
    HideControlsIn(remembered_column, remembered_row, last_column, last_row);
    {
        DrawContext dc(*this);
        DrawGrid(&dc, client);
    }
    placementMode = 0;
    // The whole client area has just been drawn, so a pending repaint would only repeat the work.
    validate();
    RepositionEditor();
}

void CTableView::OnHScroll(int code, int position) {
    // Line scrolls share one off-screen picture while the button is held, and the end of the
    // scroll releases it.
    if (code == SB_ENDSCROLL) {
        DestroyMemoryDC();
        return;
    }
    placementMode = 1;
    if (editor && editing) editor->hide();
    // Saved before firstColumn changes, for FinishScroll to find the controls of the old position.
    const int remembered_column = firstColumn, remembered_row = firstRow;
    const int count = document_->columnCount, total = GetColumnsWidth();
    switch (code) {
    case SB_LINERIGHT:
    case SB_LINELEFT: {
        DrawContext dc(*this);
        LineScrollColumns(&dc, code == SB_LINERIGHT ? 1 : 0);
        placementMode = 0;
        // LineScrollColumns draws and validates by itself, so FinishScroll is skipped.
        return;
    }
    case SB_PAGERIGHT: {
        const int n = CountVisibleColumns();
        // With 10 columns and 3 visible, going from 2 gives 5, which is below 7 and stands. The
        // next page gives 8, which is pulled back to 7 so that columns 7 to 9 fill the view, and
        // the thumb goes to the end.
        firstColumn += n;
        if (firstColumn < count - n) {
            SetHorzThumb(firstColumn);
        } else {
            firstColumn = std::max(1, count - n);
            SetThumb(SB_HORZ, total);
        }
        break;
    }
    case SB_PAGELEFT:
        firstColumn -= CountVisibleColumns();
        if (firstColumn < 1) {
            firstColumn = 1;
            SetThumb(SB_HORZ, 0);
        } else {
            SetHorzThumb(firstColumn);
        }
        break;
    case SB_THUMBPOSITION: {
        const int maximum = std::max(0, totalSize().width() - clientRect().width());
        // Turns the thumb's share of the total width into a column index. With 10 columns and a
        // width of 600, position 200 gives column 3, and the thumb then snaps to 600 * 3 / 10 =
        // 180. A sheet without width gives column 1.
        firstColumn = total > 0 ? int(double(count) * position / total) : 1;
        if (firstColumn < 1) {
            firstColumn = 1;
            SetThumb(SB_HORZ, 0);
        } else if (position >= maximum) {
            firstColumn = count - 1;
            SetThumb(SB_HORZ, total);
        } else {
            SetThumb(SB_HORZ, int(double(total) * firstColumn / std::max(1, count)));
        }
        break;
    }
    case SB_LEFT:
        SetThumb(SB_HORZ, 0);
        firstColumn = 1;
        break;
    case SB_RIGHT:
        SetThumb(SB_HORZ, total);
        firstColumn = std::max(1, count - 1);
        break;
    default: // the view does not follow a dragged thumb until it is released
        placementMode = 0;
        return;
    }
    FinishScroll(remembered_column, remembered_row);
}

void CTableView::OnVScroll(int code, int position) {
    if (code == SB_ENDSCROLL) {
        DestroyMemoryDC();
        return;
    }
    placementMode = 1;
    const int remembered_column = firstColumn, remembered_row = firstRow;
    const int used = GetLastUsedRow();
    // With no used row, the row count stands in for the last used row.
    const int last = used ? used : document_->rowCount;
    switch (code) {
    case SB_LINEDOWN:
    case SB_LINEUP: {
        DrawContext dc(*this);
        LineScrollRows(&dc, code == SB_LINEDOWN ? 1 : 0);
        placementMode = 0;
        return;
    }
    case SB_PAGEDOWN:
        firstRow = GetPageDownRow(firstRow);
        SetVertScrollPos();
        break;
    case SB_PAGEUP:
        firstRow = GetPageUpRow(firstRow);
        // GetPageUpRow answers 0 when it runs out of rows, and 0 is the title row, which cannot be
        // the first data row.
        if (firstRow < 1) {
            firstRow = 1;
            SetThumb(SB_VERT, 0);
        } else {
            SetVertScrollPos();
        }
        break;
    case SB_THUMBPOSITION: {
        const int maximum = totalSize().height() - 1;
        firstRow = std::min(GetRowAtOffset(position), GetLastPageTopRow());
        // A thumb released at the lower end shows the last page, whatever row its offset would
        // give.
        if (position + clientRect().height() >= maximum) {
            firstRow = GetLastPageTopRow();
            SetThumb(SB_VERT, GetRowsHeight(-1));
        } else {
            SetVertScrollPos();
        }
        break;
    }
    case SB_TOP:
        SetThumb(SB_VERT, 0);
        firstRow = 1;
        break;
    case SB_BOTTOM:
        SetThumb(SB_VERT, GetRowsHeight(last));
        firstRow = GetLastPageTopRow();
        break;
    default:
        placementMode = 0;
        return;
    }
    FinishScroll(remembered_column, remembered_row);
}

void CTableView::LineScrollColumns(DrawContext *dc, int direction) {
    // Created by the first line scroll and reused by the following ones until SB_ENDSCROLL. It can
    // still be null afterwards, so off is tested before drawing. Early returns leave placementMode
    // at 1, and OnHScroll resets it.
    if (!offscreen_) CreateMemoryDC(dc);
    placementMode = 1;
    CTableDoc &doc = *document_;
    const int count = doc.columnCount, title = width_of(0);
    DrawContext *off = offscreen_.get();
    if (direction == 1) {
        const int n = CountVisibleColumns(), left = firstColumn;
        ++firstColumn;
        // With 10 columns and 3 visible, a step from 6 stops at 7. A step from 7 tries 8 and is
        // put back to 7, which equals left, so nothing is drawn.
        if (firstColumn + n < count) {
            SetHorzThumb(firstColumn);
        } else {
            firstColumn = std::max(1, count - n);
            SetThumb(SB_HORZ, GetColumnsWidth());
        }
        if (firstColumn == left || !off) return;
        // The right edge of the column that leaves, limited to the client so that the copied width
        // cannot become negative.
        const int x0 = std::min(title + width_of(left), client.right);
        // Only the picture's own pixels move: one column more would bring in one from
        // outside it, which nothing paints over below the last row.
        off->bitBlt(title, 0, client.right - x0, client.bottom, off, x0, 0, SRCCOPY);
        HideControlsIn(left, firstRow, left, firstRow + CountVisibleRows());
        // Where the moved pixels end. With a title of 40, a leaving column of 60 and a client of
        // 300, x0 is 100, the 200 pixels from there land at 40, and this is 240. Columns that end
        // by 240 keep their moved pixels, and only their embedded cells are drawn again so that
        // the controls follow. Columns from c on, including one cut by that edge, are drawn in
        // full.
        const int copied_right = client.right - (x0 - title);
        int c = firstColumn, x = title;
        for (; c < count && x + width_of(c) <= copied_right; x += width_of(c), ++c)
            for (int r = firstRow; r < doc.rowCount; ++r)
                if (CTableCell *cell = doc.GetCell(c, r); cell && cell->embedded)
                    DrawCell(off, {c, r}, cell->selected, 0, 0);
        const int last = LastVisibleColumn();
        int right = x;
        for (int i = c; i <= last; ++i)
            right += width_of(i);
        int rows_bottom = height_of(0);
        for (int r = firstRow; r < doc.rowCount && rows_bottom <= client.bottom; ++r)
            rows_bottom += height_of(r);
        rows_bottom = std::min(rows_bottom, client.bottom);
        int column_left = right;
        // Runs from the last column back to c, so a column's cells and overflow text are drawn
        // after those of the columns to its right. column_left starts at the right end and must
        // lose the width before it is used.
        for (int i = last; i >= c; --i) {
            column_left -= width_of(i);
            const CTableCell *title_cell = doc.GetCell(i, 0);
            if (!title_cell) break;
            DrawTitleCell(off, {i, 0}, title_cell->selected, 0, 0);
            grey_line(off, column_left, height_of(0), column_left, rows_bottom);
            for (int r = firstRow, top = height_of(0); r < doc.rowCount && top <= client.bottom;
                 top += height_of(r), ++r) {
                const CTableCell *cell = doc.GetCell(i, r);
                if (!cell) break;
                DrawCell(off, {i, r}, cell->selected, 0, 0);
                DrawOverflowText(off, {i, r}, 0, 0);
            }
        }
        // The copy leaves old pixels in the exposed strip, so whatever lies past the last column
        // has to be painted over.
        if (right < client.right) FillShadow(off, right, 0, client.right, client.bottom);
    } else {
        if (firstColumn == 1) {
            SetThumb(SB_HORZ, 0);
            return;
        }
        --firstColumn;
        SetHorzThumb(firstColumn);
        if (!off) return;
        // Opens a gap as wide as the returning column. With a title of 40 and a width of 60, the
        // pixels from 40 move to 100, and the column is drawn between them.
        const int x = std::min(title + width_of(firstColumn), client.right);
        off->bitBlt(x, 0, client.right - x, client.bottom, off, title, 0, SRCCOPY);
        if (const CTableCell *title_cell = doc.GetCell(firstColumn, 0))
            DrawTitleCell(off, {firstColumn, 0}, title_cell->selected, 0, 0);
        for (int r = firstRow, top = height_of(0); r < doc.rowCount && top <= client.bottom;
             top += height_of(r), ++r) {
            const CTableCell *cell = doc.GetCell(firstColumn, r);
            if (!cell) break;
            DrawCell(off, {firstColumn, r}, cell->selected, 0, 0);
            DrawOverflowText(off, {firstColumn, r}, 0, 0);
        }
        // These columns already have the right pixels from the copy, but embedded cells need
        // another DrawCell to move their controls.
        for (int c = firstColumn + 1; c <= LastVisibleColumn(); ++c)
            for (int r = firstRow; r < doc.rowCount; ++r)
                if (CTableCell *cell = doc.GetCell(c, r); cell && cell->embedded)
                    DrawCell(off, {c, r}, cell->selected, 0, 0);
    }
    // The copy starts after the title column, which stays fixed. The title row is included,
    // because its cells move with the columns.
    dc->bitBlt(title, 0, client.right - title, client.bottom, off, title, 0, SRCCOPY);
    RepositionEditor();
    validate();
    placementMode = 0;
}

void CTableView::LineScrollRows(DrawContext *dc, int direction) {
    if (!offscreen_) CreateMemoryDC(dc);
    placementMode = 1;
    if (editor && editing) editor->hide();
    CTableDoc &doc = *document_;
    const int before = firstRow;
    if (direction == 1) {
        const int used = GetLastUsedRow();
        // Steps over rows of height 0: with rows 4 and 5 hidden, row 3 is followed by row 6.
        // Without a shown row up to the last used one, the view stays put.
        int next = firstRow + 1;
        while (next <= used && height_of(next) == 0)
            ++next;
        if (next > used) return;
        firstRow = next;
        SetVertScrollPos();
        // SetVertScrollPos may have pulled firstRow back to the top of the last page, in which
        // case the picture is already right.
        if (firstRow == before) return;
        HideControlsIn(1, before, doc.columnCount - 1, before);
    } else {
        if (firstRow == 1) {
            SetThumb(SB_VERT, 0);
            return;
        }
        const int previous = GetPrevShownRow(firstRow);
        if (previous == 0) return;
        firstRow = previous;
        SetVertScrollPos();
        if (firstRow == before) return;
    }
    DrawContext *off = offscreen_.get();
    if (!off) return;
    const int last = LastVisibleColumn();
    int right = width_of(0);
    for (int c = firstColumn; c <= last; ++c)
        right += width_of(c);
    right = std::min(right, client.right);
    int y = height_of(0);
    for (int r = firstRow; r < doc.rowCount && y <= client.bottom; y += height_of(r), ++r) {
        const CTableCell *title_cell = doc.GetCell(0, r);
        if (!title_cell) break;
        DrawTitleCell(off, {0, r}, title_cell->selected, 0, 0);
        grey_line(off, width_of(0), y, right, y);
        bool complete = true;
        // A missing cell ends this row only, and the rows below are still drawn.
        for (int c = last; c >= firstColumn && complete; --c) {
            const CTableCell *cell = doc.GetCell(c, r);
            if (!cell)
                complete = false;
            else
                DrawCell(off, {c, r}, cell->selected, 0, 0);
        }
    }
    // Starts at 0 because the title column also ends with the last row.
    if (y < client.bottom) FillShadow(off, 0, y, client.right, client.bottom);
    const int title = height_of(0);
    // Leaves out the title row, which does not move in a vertical scroll.
    dc->bitBlt(0, title, client.right, client.bottom - title, off, 0, title, SRCCOPY);
    validate();
    RepositionEditor();
    placementMode = 0;
}

void CTableView::EnsureCellVisible(int column, int row) {
    CTableDoc &doc = *document_;
    // Positions past the sheet are ignored, while indexes below 1 are raised to the first data
    // cell further down.
    if (column >= doc.columnCount || row >= doc.rowCount) return;
    if (column >= firstColumn && column < firstColumn + CountVisibleColumns() && row >= firstRow &&
        row < firstRow + CountVisibleRows())
        return;
    column = std::max(1, column);
    row = std::max(1, row);
    // The cell becomes the last one that fits, or the first when it lies before the view.
    auto first_for = [](int index, int first, int title, int limit, auto size) {
        if (index < first) return index;
        int edge = title, i = index;
        while (i > 0) {
            edge += size(i);
            if (edge + size(i - 1) > limit) break;
            --i;
        }
        return std::max(1, i);
    };
    const int new_column = first_for(column, firstColumn, width_of(0), client.right,
                                     [this](int c) { return width_of(c); });
    const int new_row = first_for(row, firstRow, height_of(0), client.bottom,
                                  [this](int r) { return height_of(r); });
    const bool column_changed = new_column != firstColumn, row_changed = new_row != firstRow;
    placementMode = 1;
    if (column_changed || row_changed) {
        firstColumn = new_column;
        firstRow = new_row;
        HideControlsIn(firstColumn, firstRow, doc.columnCount - 1, doc.rowCount - 1);
        if (column_changed) SetHorzThumb(firstColumn);
        if (row_changed) SetVertScrollPos();
    }
    // Nothing is drawn here: the paint requested now shows the new position and places the
    // controls hidden above.
    invalidate();
}
