// Cell lookup, the selection, emptying, values in and out and the row commands of a sheet.
#include "calc/sheet/table_doc.h"

#include "calc/sheet/calc_view_seam.h"

#include "app/windows/font_cache.h"
#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "engine/symbol_types.h"
#include "records/cpr_field.h"

#include <algorithm>
#include <climits>

// Holds a sheet as columns of cells, with heights, widths and a list of selected positions beside
// them, and shows each change by invalidating cells or asking the attached view to repaint. Row 0
// and column 0 hold titles, so emptying and row copying start at 1, and a sheet whose last row is
// 5 has a rowCount of 6. Positions and GetCell name the column first, while the value and edit
// methods take the row first. Several methods do nothing without a view, so they depend on
// AttachView having run.
CTableDoc *CalcDocumentOf(const CPR_FIELD *field) {
    return field ? static_cast<CTableDoc *>(field->calcDocument) : nullptr;
}

CTableDoc::~CTableDoc() {
    FreeSheet();
}

// Sets copyText to null after freeing it, so the destructor does not free the same block again
// when the sheet was emptied earlier.
void CTableDoc::FreeSheet() {
    selection.clear();
    rowHeights.clear();
    columnWidths.clear();
    columns.clear();
    engine_free(copyText);
    copyText = nullptr;
}

void CTableDoc::AttachView(CalcViewSeam *new_view) {
    view = new_view;
    viewCreated = new_view ? 1 : 0;
}

// The cells keep the records of their embedded fields; only the link to the control is dropped.
void CTableDoc::DetachView() {
    // The controls of fields shown in cells are children of the view, and go with it.
    for (auto &cells : columns)
        for (CTableCell &cell : cells)
            cell.ForgetEmbeddedControl();
    view = nullptr;
    viewCreated = 0;
}

ColorRef CTableDoc::DefaultBackground() const {
    return field && field->box ? field->box->background : 0xFFFFFF;
}

ColorRef CTableDoc::DefaultTextColor() const {
    return field && field->box ? field->box->text : 0;
}

void CTableDoc::RepaintView() const {
    if (CalcViewSeam *v = GetTableView()) v->RepaintAll();
}

void CTableDoc::SetScrollBarsNeedUpdate() const {
    if (CalcViewSeam *v = GetTableView()) v->SetScrollBarsNeedUpdate();
}

// Both limits are needed: AddRows leaves a spare entry at the end of rowHeights, which must not
// count, and a list shorter than the count must not be read past its end.
void CTableDoc::RecomputeSheetSize() {
    totalWidth = 0;
    for (int c = 0; c < columnCount && c < int(columnWidths.size()); ++c)
        totalWidth += columnWidths[c];
    totalHeight = 0;
    for (int r = 0; r < rowCount && r < int(rowHeights.size()); ++r)
        totalHeight += rowHeights[r];
}

// A position past the last row or column changes nothing, not even the selection. A negative one
// clears the selection and sends the view to (0, 0). Otherwise the old selection goes before the
// new position is listed, since Unselect(nullptr) empties the whole list.
void CTableDoc::SetCurrentCell(CellPosition p) {
    CalcViewSeam *v = GetTableView();
    if (!v || p.column >= columnCount || p.row >= rowCount) return;
    Unselect(nullptr);
    if (p.column < 0 || p.row < 0) {
        v->SetCurrentCell(0, 0);
        return;
    }
    selection.push_back(p);
    currentRow = anchorRow = p.row;
    currentColumn = anchorColumn = p.column;
    if (CTableCell *cell = GetCell(p.column, p.row)) {
        cell->selected = 1;
        if (!v->IsEditing()) cell->Invalidate();
        v->SetCurrentCell(p.column, p.row);
    }
}

void CTableDoc::AddToSelection(CellPosition p) {
    selection.push_back(p);
    if (CTableCell *cell = GetCell(p.column, p.row)) {
        cell->selected = 1;
        cell->Invalidate();
    }
}

// Null clears everything, including the select-all state; a position that is not selected is
// ignored.
void CTableDoc::Unselect(const CellPosition *p) {
    auto unmark = [this](CellPosition q) {
        if (CTableCell *cell = GetCell(q.column, q.row)) {
            cell->selected = 0;
            cell->Invalidate();
        }
    };
    if (p) {
        auto it = std::find(selection.begin(), selection.end(), *p);
        if (it == selection.end()) return;
        // Copied because erasing invalidates the iterator, and the position is still needed to
        // unmark the cell.
        const CellPosition q = *it;
        selection.erase(it);
        unmark(q);
        return;
    }
    for (CellPosition q : selection)
        unmark(q);
    selection.clear();
    if (selectAll) {
        selectAll = 0;
        RepaintView();
    }
}

// Sets a flag instead of listing cells. Unselect must run first, because it would reset the flag.
void CTableDoc::SelectAll() {
    Unselect(nullptr);
    selectAll = 1;
    RepaintView();
}

// Gives the smallest rectangle around the selection, so unselected cells between the selected ones
// fall inside it. Columns and rows 2,3 and 4,6 give columns 2 to 4 and rows 3 to 6. Select-all
// also takes in the titles, from 0.
int CTableDoc::GetSelectionArea(SelectionArea *area) const {
    if (selectAll) {
        *area = {0, 0, columnCount - 1, rowCount - 1};
        return 1;
    }
    if (selection.empty()) {
        *area = {};
        return 0;
    }
    SelectionArea a{INT_MAX, INT_MAX, 0, 0};
    for (CellPosition p : selection) {
        a.columnStart = std::min(a.columnStart, p.column);
        a.rowStart = std::min(a.rowStart, p.row);
        a.columnEnd = std::max(a.columnEnd, p.column);
        a.rowEnd = std::max(a.rowEnd, p.row);
    }
    *area = a;
    return 1;
}

int CTableDoc::ClearData() {
    CalcViewSeam *v = GetTableView();
    if (!v) return 0;
    ForEachCell(1, 1, rowCount - 1, columnCount - 1, [](CTableCell *cell) { cell->Clear(); });
    Unselect(nullptr);
    v->SetScrollBarsNeedUpdate();
    v->RepaintAll();
    return 1;
}

int CTableDoc::UpdateView() {
    CalcViewSeam *v = GetTableView();
    if (!v) return 0;
    v->UpdateScrollBars();
    v->RepaintAll();
    return 1;
}

int CTableDoc::SetCellValue(int row, int column, Symbol *value) {
    if (row < 0 || row >= storedRowCount || column < 0 || column >= columnCount || !value) return 0;
    CTableCell *cell = GetCell(column, row);
    if (!cell) return 0;
    cell->SetValue(value);
    cell->Invalidate();
    return 1;
}

// Formats the linked variable's new value for display without calling SetValue, which is what
// SetCellValue uses to store one.
Symbol *CTableDoc::RefreshLinkedCell(Symbol *, Symbol *value, int row, int column) {
    if (row < 0 || row >= storedRowCount || column < 0 || column >= columnCount || !value)
        return NOSYM;
    CTableCell *cell = GetCell(column, row);
    if (!cell) return NOSYM;
    cell->FormatText(value);
    cell->Invalidate();
    return YESSYM;
}

// The order decides the answer: an embedded field gives its object, then text still in the editor
// wins over the cell's value. Without a view, or outside the sheet, the answer is an empty text.
Symbol *CTableDoc::GetCellValue(int row, int column) const {
    CalcViewSeam *v = GetTableView();
    CTableCell *cell = row >= 0 && row < rowCount && column >= 0 && column < columnCount && v
                           ? GetCell(column, row)
                           : nullptr;
    if (!cell) return make_char("");
    if (cell->embedded) return symbol_of_number(cell->embedded->objectNumber);
    std::string text;
    if (v->EditorTextOf(column, row, &text)) return make_char(text.c_str());
    return cell->GetValue();
}

// Unlike GetCellValue this needs no view and ignores the editor. MUSYM means there is no such
// cell, an empty text means a cell with nothing stored.
Symbol *CTableDoc::GetStoredValue(int row, int column) const {
    if (row < 0 || row >= rowCount || column < 0 || column >= columnCount) return MUSYM;
    CTableCell *cell = GetCell(column, row);
    if (!cell) return MUSYM;
    Symbol *v = cell->StoredValue();
    return v ? copy_if_temporary(v) : make_char("");
}

void CTableDoc::SetFocus() {
    if (CalcViewSeam *v = GetTableView()) v->FocusEditorOrView();
}

int CTableDoc::EditCell(int row, int column) {
    CalcViewSeam *v = GetTableView();
    if (row < 0 || row >= storedRowCount || column < 0 || column >= columnCount || !v) return 0;
    v->StartEdit(column, row);
    return 1;
}

// n is the index of the last row wanted, not a number to add: with rowCount 6, n = 8 makes rows 6,
// 7 and 8 and leaves rowCount at 9. An n already present or above SHEET_MAX_COUNT changes nothing
// but still returns 1.
int CTableDoc::AddRows(int n) {
    if (n < rowCount || n > SHEET_MAX_COUNT) return 1;
    const int last = rowCount - 1;
    // New rows repeat the height of the last row; a sheet with no rows takes the field's line
    // height plus 8.
    int h = last >= 0 && last < int(rowHeights.size()) ? rowHeights[last] : 0;
    if (last < 0 && field && field->box) h = field->box->lineHeight + 8;
    for (int r = rowCount; r <= n; ++r) {
        for (int c = 0; c < columnCount; ++c) {
            const CTableCell *above = GetCell(c, last);
            CTableCell &cell = columns[c].emplace_back(field, this);
            cell.column = c;
            cell.row = r;
            if (c == 0) {
                cell.displayText = "*";
                cell.alignment = ALIGN_CENTER;
            } else if (above) {
                cell.alignment = above->alignment;
                cell.background = above->background;
                cell.textColor = above->textColor;
                cell.flags = above->flags;
                cell.font = above->font;
            }
        }
        if (int(rowHeights.size()) <= r + 1) rowHeights.resize(r + 2, 0);
        rowHeights[r] = std::uint16_t(h);
        totalHeight += h;
        storedRowCount = r + 1;
    }
    rowCount = storedRowCount = n + 1;
    SetScrollBarsNeedUpdate();
    RepaintView();
    return 1;
}

int CTableDoc::DelRow(int) {
    return 0;
}

// The number of rows stays the same. With rowCount 6 and n = 2, inserting copies 4 to 5, 3 to 4
// and 2 to 3, then clears 2, so the old row 5 is lost. Deleting copies 3 to 2, 4 to 3 and 5 to 4,
// then clears 5.
int CTableDoc::InsertOrDeleteRow(int n, bool insert) {
    if (n < 1 || n > rowCount) return 0;
    auto clear_row = [this](int row) {
        ForEachCell(row, 1, row, columnCount - 1, [](CTableCell *cell) {
            cell->Clear();
            cell->Invalidate();
        });
    };
    if (insert) {
        // Runs from the bottom up, since going down would overwrite each row before it was copied.
        for (int r = rowCount - 2; r >= n; --r)
            CopyRow(r, r + 1, false);
        clear_row(n);
    } else {
        for (int r = n + 1; r <= rowCount - 1; ++r)
            CopyRow(r, r - 1, false);
        clear_row(rowCount - 1);
    }
    if (CalcViewSeam *v = GetTableView()) {
        v->SetScrollBarsNeedUpdate();
        v->RepaintAll();
    }
    return 1;
}

// Carries over values and alignment only; colours, font and flags of the target stay, and so does
// its title in column 0. InsertOrDeleteRow passes false for repaint because it repaints the whole
// view once at the end.
int CTableDoc::CopyRow(int source, int target, bool repaint) {
    if (source > rowCount || target > rowCount) return 0;
    for (int c = 1; c < columnCount; ++c) {
        CTableCell *from = GetCell(c, source);
        CTableCell *to = GetCell(c, target);
        if (!from || !to) continue;
        // A linked source gives its variable's current value, not the link; a field shown in
        // the source gives its definition, which makes a field of its own in the target.
        Symbol *value = from->embedded           ? symbol_of_number(from->embedded->objectNumber)
                        : from->LinkedVariable() ? copy_plain_value(from->LinkedVariable())
                                                 : from->GetValue();
        to->SetValue(value);
        free_value(value);
        to->alignment = from->alignment;
        if (repaint) to->Invalidate();
    }
    return 1;
}

void CTableDoc::SetSheetFont(const char *spec) {
    const Font *font = GetCachedFont(window, spec, 0);
    for (auto &cells : columns)
        for (CTableCell &cell : cells)
            cell.font = font;
    // The title row keeps its height, as the loop starts at 1. Heights are written directly here,
    // so the totals must be computed again afterwards.
    const int height = std::clamp(GetFontHeight(window, spec) + 8, 0, SHEET_MAX_SIZE);
    for (int r = 1; r < storedRowCount && r < int(rowHeights.size()); ++r)
        rowHeights[r] = std::uint16_t(height);
    RecomputeSheetSize();
    RepaintView();
}
