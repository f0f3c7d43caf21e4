// Selecting cells at a point: a press selects a cell, a whole row or column from its title or
// the whole sheet from the corner; a drag grows or shrinks the block from the cell where the
// press happened. Only the cells whose selection changes are drawn again, at once.
#include "calc/view/table_view.h"

#include "platform/gui/draw_context.h"
#include "records/cpr_field.h"

#include <QWidget>

#include <algorithm>

namespace {
// The walk of one axis over the old and the new extent of the block.
struct AxisWalk {
    int from = 0;
    int to = -1;
    int step = 1;
};

AxisWalk walk_axis(int p, int start, int end) {
    if (p == start) return {start, end, end >= start ? 1 : -1};
    if (p < start) return {std::max(start, end), std::min(p, end), -1};
    return {std::min(start, end), std::max(p, end), 1};
}

template <class F> void for_each_step(const AxisWalk &walk, F visit) {
    if (walk.step > 0) {
        for (int i = walk.from; i <= walk.to; ++i)
            visit(i);
    } else {
        for (int i = walk.from; i >= walk.to; --i)
            visit(i);
    }
}

bool within_span(int p, int a, int b) {
    return p >= std::min(a, b) && p <= std::max(a, b);
}
} // namespace

void CTableView::DrawSelectionChange(DrawContext *dc, CTableCell *cell, bool selected,
                                     bool *drawn) {
    CTableDoc &doc = *document_;
    const CellPosition p{cell->column, cell->row};
    if (selected) {
        if (cell->selected) return;
        doc.AddToSelection(p);
    } else {
        if (!cell->selected) return;
        doc.Unselect(&p);
    }
    DrawCell(dc, p, cell->selected, 0, 0);
    *drawn = true;
}

void CTableView::SelectCellsAt(int x, int y, int mode) {
    if (mode != 1 && mode != 3) return;
    CTableDoc &doc = *document_;
    CellPosition at;
    HitTest(x, y, &at);
    const int c = at.column, r = at.row;
    if (c == -1 || r == -1) return;
    CTableCell *hit = doc.GetCell(c, r);
    if (!hit || (hit->IsTitle() && (hit->flags & CELL_TITLE_DISABLED))) return;
    const int last_column = doc.columnCount - 1, last_row = doc.rowCount - 1;

    if (mode == 1) {
        doc.SetCurrentCell({c, r});
        if (c == 0 && r == 0) {
            doc.SelectAll();
        } else if (c == 0 || r == 0) {
            // The pressed title is selected already; the rest of its row or column joins it.
            const int last = c == 0 ? last_column : last_row;
            for (int i = 0; i <= last; ++i) {
                const CellPosition p = c == 0 ? CellPosition{i, r} : CellPosition{c, i};
                if (p != CellPosition{c, r}) doc.AddToSelection(p);
            }
            if (c == 0)
                doc.anchorColumn = last_column;
            else
                doc.anchorRow = last_row;
        }
        selectionEnd = current = {c, r};
        if (hit->embedded && hit->embedded->control) hit->embedded->control->setFocus();
        UpdateNow();
        return;
    }

    if (c == 0 && r == 0) return;
    const int aC = doc.currentColumn, aR = doc.currentRow;
    const int eC = doc.anchorColumn, eR = doc.anchorRow;
    const AxisWalk columns = c > 0 ? walk_axis(c, aC, eC) : AxisWalk{};
    const AxisWalk rows = r > 0 ? walk_axis(r, aR, eR) : AxisWalk{};
    bool drawn = false;
    DrawContext dc(*this);

    if (aC == 0 && c == 0) {
        for_each_step(rows, [&](int row) {
            const bool inside = within_span(row, aR, r);
            doc.ForEachCell(row, 0, row, last_column, [&](CTableCell *cell) {
                DrawSelectionChange(&dc, cell, inside, &drawn);
            });
        });
        doc.anchorColumn = last_column;
        doc.anchorRow = r;
        selectionEnd = {c, r};
    } else if (aR == 0 && r == 0) {
        for_each_step(columns, [&](int column) {
            const bool inside = within_span(column, aC, c);
            doc.ForEachCell(0, column, last_row, column, [&](CTableCell *cell) {
                DrawSelectionChange(&dc, cell, inside, &drawn);
            });
        });
        doc.anchorColumn = c;
        doc.anchorRow = last_row;
        selectionEnd = {c, r};
    } else if (aC > 0 && aR > 0 && c > 0 && r > 0) {
        for_each_step(columns, [&](int column) {
            for_each_step(rows, [&](int row) {
                CTableCell *cell = doc.GetCell(column, row);
                if (!cell) return;
                if (within_span(column, aC, c) && within_span(row, aR, r)) {
                    DrawSelectionChange(&dc, cell, true, &drawn);
                    return;
                }
                // A cell of a whole row or column selected from its title stays selected.
                const CTableCell *row_title = doc.GetCell(0, row);
                const CTableCell *column_title = doc.GetCell(column, 0);
                const bool in_whole_line =
                    !row_title || row_title->selected || !column_title || column_title->selected;
                if (in_whole_line && !cell->IsTitle()) return;
                DrawSelectionChange(&dc, cell, false, &drawn);
            });
        });
        doc.anchorColumn = c;
        doc.anchorRow = r;
        selectionEnd = {c, r};
    }
    if (drawn) {
        dc.flush();
        validate();
    }
}
