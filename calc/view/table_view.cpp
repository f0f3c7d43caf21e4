// The view's life cycle, its geometry and what the document asks of it.
#include "calc/view/table_view.h"

#include "calc/view/table_edit.h"

#include "platform/gui/bitmap.h"
#include "platform/gui/draw_context.h"

#include <QMetaObject>
#include <QResizeEvent>

#include <algorithm>

CTableView::CTableView(CTableDoc *document, QWidget *parent)
    : ScrollView(parent), document_(document) {
    setFocusPolicy(Qt::StrongFocus);
    // Hovering shows the resize cursors and the cell tips.
    setMouseTracking(true);
    // A sheet made without a bar never shows it, however large it grows.
    showScrollBar(SB_VERT, document_->flags & SHEET_Y_SCROLLBAR);
    showScrollBar(SB_HORZ, document_->flags & SHEET_X_SCROLLBAR);
}

CTableView::~CTableView() {
    // The editor's destructor gives back its control id. If the editor is a child widget, Qt takes
    // it off the parent's list here, so it is not destroyed a second time.
    delete editor;
    editor = nullptr;
}

// An index outside the sheet has width 0, so geometry code may ask for one without checking first.
int CTableView::width_of(int column) const {
    const auto &w = document_->columnWidths;
    return column >= 0 && column < int(w.size()) ? w[std::size_t(column)] : 0;
}

int CTableView::height_of(int row) const {
    const auto &h = document_->rowHeights;
    return row >= 0 && row < int(h.size()) ? h[std::size_t(row)] : 0;
}

// Sums sizes from the first shown column and row, after clamping the cell to the last one. With a
// title 40 wide, firstColumn 3 and columns of 60, column 4 starts at 100 and the rectangle runs
// from 101 to 160. A cell scrolled away skips the sum, so its rectangle sits right after the
// title. Only the starting edge is compared with the client area, so a cell that is cut off still
// counts as visible.
bool CTableView::GetCellRect(CellPosition cell, EdgeRect *rect) const {
    const int column = std::min(cell.column, int(document_->columnWidths.size()) - 1);
    const int row = std::min(cell.row, int(document_->rowHeights.size()) - 1);
    bool visible = true;
    int left = 0;
    if (column > 0) {
        left = width_of(0);
        for (int c = firstColumn; c < column; ++c) {
            left += width_of(c);
            if (left > client.right) visible = false;
        }
    }
    int top = 0;
    if (row > 0) {
        top = height_of(0);
        for (int r = firstRow; r < row; ++r) {
            top += height_of(r);
            if (top > client.bottom) visible = false;
        }
    }
    *rect = {left + 1, top + 1, left + width_of(column), top + height_of(row)};
    if (column >= 1 && column < firstColumn) return false;
    if (row >= 1 && row < firstRow) return false;
    return visible;
}

bool CTableView::HitTest(int x, int y, CellPosition *cell) const {
    // Each span excludes its first edge and includes its last. With a title of 40 and a first
    // column of 60, 40 gives 0, 41 to 100 give the first column, and 0 gives -1. A hidden column
    // has an empty span and is never hit.
    auto find = [](int p, int first, int count, int title, auto size) {
        if (p > 0 && p <= title) return 0;
        int edge = title;
        for (int i = first; i < count; ++i) {
            if (p > edge && p <= edge + size(i)) return i;
            edge += size(i);
        }
        return -1;
    };
    cell->column = find(x, firstColumn, document_->columnCount, width_of(0),
                        [this](int c) { return width_of(c); });
    cell->row = find(y, firstRow, document_->rowCount, height_of(0),
                     [this](int r) { return height_of(r); });
    return true;
}

// Counts only columns that fit whole, but at least 1, so a page scroll still moves when a single
// column is wider than the view.
int CTableView::CountVisibleColumns() const {
    int x = width_of(0), n = 0;
    for (int c = firstColumn; c < document_->columnCount; ++c) {
        x += width_of(c);
        if (x > client.right) break;
        ++n;
    }
    return std::clamp(n, 1, std::max(1, document_->columnCount));
}

int CTableView::CountVisibleRows() const {
    int y = height_of(0), n = 0;
    for (int r = firstRow; r < document_->rowCount; ++r) {
        y += height_of(r);
        if (y > client.bottom) break;
        ++n;
    }
    return std::clamp(n, 1, std::max(1, document_->rowCount));
}

// Unlike CountVisibleColumns, this includes the column cut by the right edge. With a client 200
// wide, a title of 40 and columns of 60, the count is 2 but the last visible column is firstColumn
// + 2.
int CTableView::LastVisibleColumn() const {
    int x = width_of(0);
    for (int c = firstColumn; c < document_->columnCount; ++c) {
        x += width_of(c);
        if (x > client.right) return c;
    }
    return document_->columnCount - 1;
}

void CTableView::RepaintAll() {
    invalidate();
}

// Whether the cell starts beyond the client area's right or bottom edge, found by walking only
// the shown columns and rows: a paste into the far rows of a large sheet asks this of each cell.
bool CTableView::StartsBeyondClient(CellPosition cell) const {
    auto beyond = [](int index, int first, int title, int limit, auto size) {
        if (index <= 0) return false;
        int edge = title;
        for (int i = first; i < index; ++i) {
            edge += size(i);
            if (edge > limit) return true;
        }
        return false;
    };
    return beyond(cell.column, firstColumn, width_of(0), client.right,
                  [this](int c) { return width_of(c); }) ||
           beyond(cell.row, firstRow, height_of(0), client.bottom,
                  [this](int r) { return height_of(r); });
}

void CTableView::InvalidateCell(int column, int row) {
    EdgeRect r;
    if (StartsBeyondClient({column, row}) || !GetCellRect({column, row}, &r)) return;
    // The cell rectangle leaves out the grid lines on its left and top, so the area is widened by
    // one pixel to repaint them too.
    const QRect area(QPoint(r.left - 1, r.top - 1), QPoint(r.right, r.bottom));
    invalidate(&area);
}

bool CTableView::GetCellRect(int column, int row, CalcCellRect *rect) {
    EdgeRect r;
    const bool visible = GetCellRect({column, row}, &r);
    *rect = {r.left, r.top, r.right, r.bottom};
    return visible;
}

// Collapses the selection to this one cell. It neither scrolls nor repaints.
void CTableView::SetCurrentCell(int column, int row) {
    current = {column, row};
    selectionEnd = current;
}

void CTableView::paintClient(const QRect &area) {
    // A paint skipped right after a commit leaves its area to the next pass.
    if (skipNextPaint) {
        skipNextPaint = 0;
        // Queued so that the new request is made after the present paint has ended. Passing this
        // as the context drops the call if the view is destroyed first.
        QMetaObject::invokeMethod(
            this, [this, area] { invalidate(&area); }, Qt::QueuedConnection);
        return;
    }
    const QRect c = clientRect();
    // Drawing and geometry both read client, so it is refreshed before the grid is drawn.
    client = {0, 0, c.width(), c.height()};
    DrawContext dc(*this);
    // QRect's right and bottom are the last pixels inside, while the target takes the edges just
    // past them, hence the + 1.
    DrawGrid(&dc, {area.left(), area.top(), area.right() + 1, area.bottom() + 1});
}

void CTableView::resizeEvent(QResizeEvent *event) {
    ScrollView::resizeEvent(event);
    const QRect c = clientRect();
    OnSize(c.width(), c.height());
}
