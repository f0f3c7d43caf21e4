// The view's size, mouse and wheel handling: selecting with the left button (with scrolling
// while the pointer is dragged beyond the cells), editing on a double click or a marker
// press, the context event on the right button, and resizing a column or a row by dragging
// its border in the title row or title column, shown by an inverted dotted line.
#include "calc/view/table_view.h"

#include "calc/view/table_edit.h"

#include "canvas/editing_seams.h"
#include "engine/kelgen.h"
#include "platform/gui/cursors.h"
#include "platform/gui/draw_context.h"
#include "platform/gui/input_state.h"
#include "platform/gui/message_ids.h"
#include "records/cpr_field.h"

#include <QMouseEvent>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cstdlib>

namespace {
// How near a border the pointer makes it hot.
constexpr int BORDER_REACH = 3;
// The dragged border stays this far right of (or below) the other border of its cell.
constexpr int RESIZE_MIN = 2;
// The embedded controls are placed and sized on the next paint.
constexpr int PLACE_AND_SIZE = 2;

bool ctrl_held() {
    return GetKeyState(VK_CONTROL) & 0xF000;
}
} // namespace

void CTableView::OnSize(int cx, int cy) {
    if (cx >= 1 && cy >= 1) client = {0, 0, cx, cy};
    showScrollBar(SB_VERT, document_->flags & SHEET_Y_SCROLLBAR);
    showScrollBar(SB_HORZ, document_->flags & SHEET_X_SCROLLBAR);
}

void CTableView::ScrollColumns(int direction) {
    {
        DrawContext dc(*this);
        LineScrollColumns(&dc, direction);
    }
    DestroyMemoryDC();
}

void CTableView::ScrollRows(int direction) {
    {
        DrawContext dc(*this);
        LineScrollRows(&dc, direction);
    }
    DestroyMemoryDC();
}

void CTableView::UpdateNow() {
    const QRegion area = invalidRegion().intersected(clientRect());
    if (area.isEmpty()) return;
    validate();
    paintClient(area.boundingRect());
}

void CTableView::RedrawNow() {
    const QRect c = clientRect();
    client = {0, 0, c.width(), c.height()};
    DrawContext dc(*this);
    DrawGrid(&dc, client);
    validate();
}

void CTableView::FireChangeEvent() {
    CPR_FIELD *field = document_->field;
    if (!field || !field->function) return;
    Symbol *value = document_->GetStoredValue(document_->currentRow, document_->currentColumn);
    FireCellEvent(document_->currentColumn, document_->currentRow, field->function.get(), value);
    free_value(value);
}

void CTableView::SetResizeCursor(int id) {
    if (!savedCursor) savedCursor = cursor();
    if (std::optional<QCursor> shape = cursor_of_id(id)) setCursor(*shape);
}

void CTableView::DrawResizeLine(int x, int y) {
    DrawContext dc(*this);
    const Pen pen_before = dc.selectPen(make_pen(PS_DOT, 1, 0));
    const int mix_before = dc.setRop2(R2_NOTXORPEN);
    if (rowResizeHot) {
        dc.moveTo(1, y);
        dc.lineTo(client.right, y);
    }
    if (columnResizeHot) {
        dc.moveTo(x, 1);
        dc.lineTo(x, client.bottom);
    }
    dc.setRop2(mix_before);
    dc.selectPen(pen_before);
}

void CTableView::ResizeHover(QPoint point, bool *found) {
    const CTableDoc &doc = *document_;
    *found = false;
    if (point.x() < width_of(0)) {
        int border = height_of(0);
        for (int r = firstRow; r < doc.rowCount; ++r) {
            border += height_of(r);
            if (std::abs(point.y() - border) < BORDER_REACH) {
                SetResizeCursor(IDC_SIZENS);
                rowResizeHot = 1;
                resizeLine.setY(point.y());
                selectionEnd.row = r;
                *found = true;
                return;
            }
        }
        rowResizeHot = 0;
    } else if (point.y() < height_of(0)) {
        int border = width_of(0);
        for (int c = firstColumn; c < doc.columnCount; ++c) {
            border += width_of(c);
            if (std::abs(point.x() - border) < BORDER_REACH) {
                SetResizeCursor(IDC_SIZEWE);
                columnResizeHot = 1;
                resizeLine.setX(point.x());
                selectionEnd.column = c;
                *found = true;
                return;
            }
        }
        columnResizeHot = 0;
    } else {
        rowResizeHot = columnResizeHot = 0;
    }
}

void CTableView::ResizeDrag(QPoint point) {
    DrawResizeLine(resizeLine.x(), resizeLine.y());
    int x = point.x(), y = point.y();
    if (rowResizeHot) {
        int lowest = height_of(0) + RESIZE_MIN;
        for (int r = firstRow; r < selectionEnd.row; ++r)
            lowest += height_of(r);
        y = std::max(y, lowest);
        DrawResizeLine(x, y);
        SetResizeCursor(IDC_SIZENS);
        resizeLine.setY(y);
    } else {
        int lowest = width_of(0) + RESIZE_MIN;
        for (int c = firstColumn; c < selectionEnd.column; ++c)
            lowest += width_of(c);
        x = std::max(x, lowest);
        DrawResizeLine(x, y);
        SetResizeCursor(IDC_SIZEWE);
        resizeLine.setX(x);
    }
}

void CTableView::ResizeRelease(QPoint point) {
    DrawResizeLine(resizeLine.x(), resizeLine.y());
    resizeLine = point;
    CTableDoc &doc = *document_;
    EdgeRect r;
    GetCellRect(selectionEnd, &r);
    if (columnResizeHot) {
        const int width = std::clamp(point.x() - r.left, 0, SHEET_MAX_SIZE);
        if (selectionEnd.column >= 0 && selectionEnd.column < int(doc.columnWidths.size()))
            doc.columnWidths[std::size_t(selectionEnd.column)] = std::uint16_t(width);
        placementMode = PLACE_AND_SIZE;
        const QRect area(QPoint(r.left, 0), QPoint(client.right - 1, client.bottom - 1));
        invalidate(&area);
        RepositionEditor();
        return;
    }
    const int height = std::clamp(point.y() - r.top, 0, SHEET_MAX_SIZE);
    if (doc.flags & SHEET_SAME_HEIGHT) {
        for (int i = 1; i < doc.storedRowCount && i < int(doc.rowHeights.size()); ++i)
            doc.rowHeights[std::size_t(i)] = std::uint16_t(height);
        invalidate();
    } else {
        if (selectionEnd.row >= 0 && selectionEnd.row < int(doc.rowHeights.size()))
            doc.rowHeights[std::size_t(selectionEnd.row)] = std::uint16_t(height);
        placementMode = PLACE_AND_SIZE;
        const QRect area(QPoint(0, r.top), QPoint(client.right - 1, client.bottom - 1));
        invalidate(&area);
    }
    RepositionEditor();
}

void CTableView::OnMouseMove(QPoint point) {
    UpdateTipCell();
    if (ctrl_held()) return;
    const CTableDoc &doc = *document_;
    if (capture) {
        if (!(doc.flags & SHEET_MOUSE)) return;
        if (rowResizeHot || columnResizeHot) {
            ResizeDrag(point);
            return;
        }
        if (point.x() > client.right)
            ScrollColumns(1);
        else if (point.x() < width_of(0))
            ScrollColumns(0);
        if (point.y() < height_of(0))
            ScrollRows(0);
        else if (point.y() > client.bottom)
            ScrollRows(1);
        SelectCellsAt(point.x(), point.y(), 3);
        return;
    }
    if (!(doc.flags & SHEET_MOUSE) || doc.resizeDisabled) return;
    bool found = false;
    ResizeHover(point, &found);
    // A set cursor lasts only until the pointer moves on, as the window's own cursor returns.
    if (!found && savedCursor) {
        setCursor(*savedCursor);
        savedCursor.reset();
    }
}

void CTableView::OnLButtonDown(QPoint point) {
    if (!(document_->flags & SHEET_MOUSE)) return;
    capture = true;
    if (rowResizeHot || columnResizeHot) {
        DrawResizeLine(point.x(), point.y());
        resizeLine = point;
        return;
    }
    int r = 1;
    if (editing) {
        r = CommitEdit(KEY_ENTER);
        if (r != 2) SetEditing(0);
    }
    if (r != 2) {
        if (GetKeyState(VK_SHIFT) < 0)
            SelectCellsAt(point.x(), point.y(), 3);
        else if (!ctrl_held())
            SelectCellsAt(point.x(), point.y(), 1);
    }
    CellPosition at;
    HitTest(point.x(), point.y(), &at);
    if (IsMarkerHit(point.x(), point.y(), at.column, at.row)) StartEdit(at.column, at.row);
    setFocus();
}

void CTableView::OnLButtonUp(QPoint point) {
    if (!(document_->flags & SHEET_MOUSE)) return;
    capture = false;
    if (rowResizeHot || columnResizeHot) {
        ResizeRelease(point);
        return;
    }
    FireChangeEvent();
}

void CTableView::OnLButtonDblClk(QPoint point) {
    if (!(document_->flags & SHEET_MOUSE)) return;
    CellPosition at;
    HitTest(point.x(), point.y(), &at);
    if (at.column >= 0 && at.row >= 0) StartEdit(at.column, at.row);
}

void CTableView::OnRButtonDown(QPoint point) {
    CellPosition at;
    HitTest(point.x(), point.y(), &at);
    SendContextEvent(this, nullptr, document_->field, 0,
                     QPoint(std::max(at.column, 0), std::max(at.row, 0)));
}

bool CTableView::OnMouseWheel(int delta) {
    QToolTip::hideText();
    ScrollRows(delta < 0 ? 1 : 0);
    return true;
}

bool CTableView::PreTranslateDoubleClick(QPoint point) {
    const CTableDoc &doc = *document_;
    if (!(doc.flags & SHEET_MOUSE) || !doc.field || !doc.field->preEditFunction) return false;
    CellPosition at;
    HitTest(point.x(), point.y(), &at);
    CTableCell *cell = doc.GetCell(at.column, at.row);
    if (!cell || (cell->flags & CELL_TITLE_DISABLED) || !cell->embedded || !cell->embedded->control)
        return false;
    const char *own = cell->embedded->function.get();
    if (own && *own) return false;
    FireCellEvent(at.column, at.row, doc.field->preEditFunction.get(), cell->embedded->object);
    return true;
}

void CTableView::mouseMoveEvent(QMouseEvent *event) {
    OnMouseMove(event->position().toPoint());
}

void CTableView::mousePressEvent(QMouseEvent *event) {
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
        OnLButtonDown(point);
    else if (event->button() == Qt::RightButton)
        OnRButtonDown(point);
}

void CTableView::mouseReleaseEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton) OnLButtonUp(event->position().toPoint());
}

void CTableView::mouseDoubleClickEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint point = event->position().toPoint();
    if (!PreTranslateDoubleClick(point)) OnLButtonDblClk(point);
}

void CTableView::wheelEvent(QWheelEvent *event) {
    OnMouseWheel(event->angleDelta().y());
    event->accept();
}
