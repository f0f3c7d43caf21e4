/*
 * Lets scripts read and change the sheet of a calc field. The object argument leads to the
 * attached field, then to its document, and to the view where geometry or scrolling is needed.
 * Copy, cut, delete and paste leave one record in the document, made of a text, a mode and a start
 * cell; undo uses it up, and the next operation replaces it. Cells travel as text that block_text
 * writes and for_each_field reads back. Row 0 and column 0 hold titles, so block operations start
 * at 1.
 */
#include "builtins/calc_builtins.h"

#include "builtins/builtin_arguments.h"
#include "calc/sheet/sheet_titles.h"
#include "calc/sheet/table_doc.h"
#include "calc/text/cell_typing.h"
#include "calc/view/table_view.h"

#include "app/windows/color_text.h"
#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "engine/symbol_types.h"
#include "fields/attach_table.h"
#include "platform/gui/clipboard_text.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

namespace {
// Stripe colours for bi_calc_arrange_color, taken in this order and repeated after the sixteenth.
constexpr std::array<ColorRef, 16> stripe_palette = {
    make_color(0x00, 0x00, 0xff), make_color(0x00, 0xff, 0x00), make_color(0xff, 0x00, 0x00),
    make_color(0xff, 0xff, 0x00), make_color(0xff, 0x00, 0xff), make_color(0x00, 0xff, 0xff),
    make_color(0x00, 0x80, 0x80), make_color(0x00, 0xff, 0x80), make_color(0x80, 0x00, 0x80),
    make_color(0xc0, 0xc0, 0xc0), make_color(0x80, 0x00, 0x00), make_color(0x00, 0x80, 0x00),
    make_color(0x00, 0x00, 0x80), make_color(0x80, 0x80, 0xff), make_color(0x80, 0xff, 0xff),
    make_color(0x80, 0xff, 0x80)};

CTableDoc *calc_document_of(Symbol *object) {
    return CalcDocumentOf(FindAttachedCalcField(AttachKeyOf(object)));
}

// Null when there is no document, no view, or a view of another class.
CTableView *calc_view_of(CTableDoc *doc) {
    return doc ? dynamic_cast<CTableView *>(doc->GetTableView()) : nullptr;
}

// Row 0 and column 0 count as inside, so title cells pass this test.
bool inside_sheet(const CTableDoc &doc, int row, int column) {
    return row >= 0 && row < doc.rowCount && column >= 0 && column < doc.columnCount;
}

// A new frame value with int slots.
Symbol *int_slots_frame(std::initializer_list<std::pair<const char *, int>> slots) {
    Symbol *frame = make_int(0);
    for (const auto &[name, n] : slots)
        def_slot(frame, name, make_constant(TYPE_INT, n, 0, nullptr), MUSYM, MUSYM);
    return frame;
}

// The selection's bounding block without the title row and column; false when empty.
bool copy_block(const CTableDoc &doc, SelectionArea *block) {
    if (!doc.GetSelectionArea(block)) return false;
    block->columnStart = std::max(block->columnStart, 1);
    block->rowStart = std::max(block->rowStart, 1);
    return block->columnStart <= block->columnEnd && block->rowStart <= block->rowEnd;
}

// Cells of one row separated by a tab, each row ended by a carriage return and line feed.
std::string block_text(const CTableDoc &doc, const SelectionArea &block) {
    std::string text;
    for (int r = block.rowStart; r <= block.rowEnd; ++r) {
        for (int c = block.columnStart; c <= block.columnEnd; ++c) {
            if (c > block.columnStart) text += '\t';
            const CTableCell *cell = doc.GetCell(c, r);
            // A missing or empty cell still gets its tab, which keeps the later cells in their
            // columns.
            if (cell && cell->displayText) text += *cell->displayText;
        }
        text += "\r\n";
    }
    return text;
}

// The document owns copyText. The old text is freed first, so the new one must not point into it.
// An empty text is stored as null, which CalcUndoCells reads as nothing to undo.
void replace_copy_record(CTableDoc *doc, const std::string *text, int mode, int column, int row) {
    engine_free(doc->copyText);
    doc->copyText = text && !text->empty() ? engine_text_copy(text->c_str()) : nullptr;
    doc->copyMode = mode;
    doc->copyColumn = column;
    doc->copyRow = row;
}

// Walks the fields of a clipboard text: a field ends at a tab or at a carriage return (with
// the line feed after it); a last field without an ending counts when it holds anything.
template <class F> void for_each_field(const char *text, F visit) {
    std::string field;
    int column = 0, row = 0;
    for (const char *p = text; *p; ++p) {
        if (*p == '\t') {
            visit(column++, row, field);
            field.clear();
        } else if (*p == '\r') {
            visit(column, row++, field);
            field.clear();
            column = 0;
            // Looking one character ahead stays within the text, since at worst it meets the
            // closing zero.
            if (p[1] == '\n') ++p;
        } else {
            field += *p;
        }
    }
    if (!field.empty()) visit(column, row, field);
}

// Fields that fall outside the sheet have no cell and are dropped, so a large paste is cut at the
// edge.
void store_field(CTableDoc *doc, int column, int row, const std::string &field) {
    CTableCell *cell = doc->GetCell(column, row);
    if (!cell) return;
    // The text is typed as if entered by hand, so what the cell gets is a value made from it. This
    // function frees that value after the cell has been given it.
    Symbol *value = TypeCellText(convert_input_text(field.c_str()), false);
    cell->SetValue(value);
    free_value(value);
    cell->Invalidate();
}

// Empty when the value gives no integer. Range checks are left to the callers.
std::optional<int> sheet_index(Symbol *v) {
    std::optional<std::int32_t> n = int_of(v);
    if (!n) return std::nullopt;
    return int(*n);
}

// The member pointer picks the background or the text colour. A missing document is tested before
// the arguments, so it answers MUSYM even when they are bad too; a bad argument or a cell outside
// the sheet answers NOSYM.
Symbol *set_cell_colour(Symbol *colour, Symbol *column, Symbol *row, Symbol *object,
                        ColorRef CTableCell::*which) {
    CTableDoc *doc = calc_document_of(object);
    const std::optional<int> r = sheet_index(row), c = sheet_index(column);
    const char *text = text_argument(colour);
    if (!doc) return MUSYM;
    if (!r || !c || !text || !inside_sheet(*doc, *r, *c)) return NOSYM;
    CTableCell *cell = doc->GetCell(*c, *r);
    if (!cell) return NOSYM;
    cell->*which = ColorFromText(text);
    cell->Invalidate();
    return YESSYM;
}
} // namespace

// Shared by copy, cut and delete, with 1 for success. An empty selection also succeeds, and it
// still replaces the earlier undo record with an empty one.
int CalcCopyCells(Symbol *object, int mode) {
    CTableDoc *doc = calc_document_of(object);
    if (!doc) return 0;
    const bool to_clipboard = mode != CALC_COPY_DELETE;
    // Tested before anything changes, so a cut without a clipboard leaves the cells alone. Delete
    // needs no clipboard.
    if (to_clipboard && !clipboard_available()) return 0;
    SelectionArea block;
    const bool any = copy_block(*doc, &block);
    // The text must be taken before the cells are cleared below.
    const std::string text = any ? block_text(*doc, block) : std::string();
    if (any && mode != CALC_COPY_COPY)
        doc->ForEachCell(block.rowStart, block.columnStart, block.rowEnd, block.columnEnd,
                         [](CTableCell *cell) {
                             cell->Clear();
                             cell->Invalidate();
                         });
    // Written before the clipboard is tried, so a cut can still be undone when the clipboard
    // refuses the text.
    replace_copy_record(doc, &text, mode, any ? block.columnStart : 0, any ? block.rowStart : 0);
    // An empty block leaves the clipboard as it was.
    if (to_clipboard && any && !set_clipboard_text(KelOUT(text.c_str()))) return 0;
    return 1;
}

// Each field overwrites one cell, starting at the selection's first cell or at (1,1) without a
// selection. The text must not be the document's own copyText, which the first step frees.
void PasteCellText(CTableDoc *doc, const char *text) {
    replace_copy_record(doc, nullptr, 0, 0, 0);
    SelectionArea area;
    int start_column = 1, start_row = 1;
    if (doc->GetSelectionArea(&area)) {
        start_column = std::max(area.columnStart, 1);
        start_row = std::max(area.rowStart, 1);
    }
    // The undo text: the overwritten cells' texts in the clipboard layout.
    std::string old;
    int last_row = 0;
    bool visited = false;
    for_each_field(text, [&](int column, int row, const std::string &field) {
        const int c = start_column + column, r = start_row + row;
        // Brings the undo text to the row of this field, so that its rows match those of the
        // pasted text.
        for (; last_row < row; ++last_row)
            old += "\r\n";
        if (column > 0) old += '\t';
        visited = true;
        // The old text must be read before store_field replaces it. A place outside the sheet adds
        // an empty field, which keeps the following ones aligned.
        if (const CTableCell *cell = doc->GetCell(c, r); cell && cell->displayText)
            old += *cell->displayText;
        store_field(doc, c, r, field);
    });
    // Ends the last row. Without it an empty last field would be lost, as for_each_field skips one
    // that has no ending.
    if (visited) old += "\r\n";
    replace_copy_record(doc, &old, CALC_COPY_PASTE, start_column, start_row);
}

int CalcPasteCells(Symbol *object) {
    CTableDoc *doc = calc_document_of(object);
    if (!doc) return 0;
    const ClipboardText clip = read_clipboard_text();
    if (!clip.present) return 0;
    PasteCellText(doc, clip.text.c_str());
    return 1;
}

// Undo goes one step back: the record is dropped afterwards, and a second call finds nothing and
// still answers 1.
int CalcUndoCells(Symbol *object) {
    CTableDoc *doc = calc_document_of(object);
    if (!doc) return 0;
    if (!doc->copyText) return 1;
    // Only cut and paste are written back; a record from copy or delete is dropped without
    // touching the cells.
    if (doc->copyMode == CALC_COPY_CUT || doc->copyMode == CALC_COPY_PASTE) {
        const int column0 = doc->copyColumn, row0 = doc->copyRow;
        for_each_field(doc->copyText, [&](int column, int row, const std::string &field) {
            store_field(doc, column0 + column, row0 + row, field);
        });
    }
    // Must come after the walk above, which reads the text that this call frees.
    replace_copy_record(doc, nullptr, 0, 0, 0);
    return 1;
}

Symbol *bi_calc_get_area(Symbol *object) {
    CTableDoc *doc = calc_document_of(object);
    if (!doc) return MUSYM;
    SelectionArea a;
    if (!doc->GetSelectionArea(&a)) return NOSYM;
    // These are the selection's own bounds, not moved past the titles as copy_block does.
    return int_slots_frame({{"row_start", a.rowStart},
                            {"col_start", a.columnStart},
                            {"row_end", a.rowEnd},
                            {"col_end", a.columnEnd}});
}

Symbol *bi_calc_clear(Symbol *object) {
    CTableDoc *doc = calc_document_of(object);
    return doc ? logical_answer(doc->ClearData()) : MUSYM;
}

// This wrapper and the four after it answer NOSYM for a missing document, because the shared
// functions report that as 0 like any other failure. bi_calc_clear answers MUSYM there.
Symbol *bi_calc_copy(Symbol *object) {
    return logical_answer(CalcCopyCells(object, CALC_COPY_COPY));
}

Symbol *bi_calc_cut(Symbol *object) {
    return logical_answer(CalcCopyCells(object, CALC_COPY_CUT));
}

Symbol *bi_calc_delete(Symbol *object) {
    return logical_answer(CalcCopyCells(object, CALC_COPY_DELETE));
}

Symbol *bi_calc_paste(Symbol *object) {
    return logical_answer(CalcPasteCells(object));
}

Symbol *bi_calc_undo(Symbol *object) {
    return logical_answer(CalcUndoCells(object));
}

Symbol *bi_calc_cell_name(Symbol *column, Symbol *row) {
    const std::optional<int> r = sheet_index(row), c = sheet_index(column);
    if (!r || !c || *c < 0) return MUSYM;
    // Column 0 has no letter and is written as 0, so column 0 and row 5 give "05".
    const std::string name =
        (*c == 0 ? std::string("0") : ColumnLetterName(*c)) + std::to_string(*r);
    return make_char(name.c_str());
}

Symbol *bi_calc_to(Symbol *frame, Symbol *object) {
    CTableDoc *doc = calc_document_of(object);
    if (!doc) return MUSYM;
    doc->LoadFromFrame(frame);
    return YESSYM;
}

// The text gives start row, start column, end row and end column. "3,2,1,4" is put in order as
// rows 1 to 3 and columns 2 to 4.
Symbol *bi_calc_set_area(Symbol *text, Symbol *object) {
    const char *spec = text_argument(text);
    CTableDoc *doc = calc_document_of(object);
    if (!spec || !doc) return MUSYM;
    int rs = 0, cs = 0, re = 0, ce = 0;
    if (*spec && std::sscanf(spec, "%d,%d,%d,%d", &rs, &cs, &re, &ce) == 4) {
        // Negative numbers are refused, while 0 is accepted and moved to 1 to keep the titles out.
        if (rs < 0 || cs < 0 || re < 0 || ce < 0) return MUSYM;
        if (rs > re) std::swap(rs, re);
        if (cs > ce) std::swap(cs, ce);
        rs = std::max(rs, 1);
        cs = std::max(cs, 1);
        // The block ends at the sheet's last column and row.
        ce = std::min(ce, doc->columnCount - 1);
        re = std::min(re, doc->rowCount - 1);
        // The first cell goes through SetCurrentCell and the rest are added to it, so the block's
        // top left cell is the current one. A block wholly beyond the sheet runs no step and
        // leaves the selection as it was.
        bool first = true;
        for (int r = rs; r <= re; ++r)
            for (int c = cs; c <= ce; ++c) {
                if (first)
                    doc->SetCurrentCell({c, r});
                else
                    doc->AddToSelection({c, r});
                first = false;
            }
        return YESSYM;
    }
    // An empty text, or one without four numbers, sets the position to -1,-1, which is no cell.
    doc->SetCurrentCell({-1, -1});
    return YESSYM;
}

// The first argument is ignored.
Symbol *bi_calc_from(Symbol *, Symbol *object) {
    CTableDoc *doc = calc_document_of(object);
    return doc ? doc->SaveToFrame() : MUSYM;
}

Symbol *bi_calc_set_current(Symbol *column, Symbol *row, Symbol *object) {
    const std::optional<int> r = sheet_index(row), c = sheet_index(column);
    if (!r || !c) return MUSYM;
    CTableDoc *doc = calc_document_of(object);
    if (!doc) return NOSYM;
    // Scrolling needs a view, but the current cell is set in the document with or without one.
    if (CTableView *view = calc_view_of(doc)) view->EnsureCellVisible(*c, *r);
    doc->SetCurrentCell({*c, *r});
    return YESSYM;
}

// An argument that is no writable variable is skipped, so a script may ask for the row or the
// column alone. Position (0,0) answers NOSYM, although the variables are still set to it.
Symbol *bi_calc_get_current(Symbol *column_variable, Symbol *row_variable, Symbol *object) {
    CTableView *view = calc_view_of(calc_document_of(object));
    if (!view) return NOSYM;
    if (is_writable_variable(row_variable)) set_int_value(row_variable, view->current.row);
    if (is_writable_variable(column_variable)) set_int_value(column_variable, view->current.column);
    return logical_answer(view->current.row != 0 || view->current.column != 0);
}

// A negative count moves the other way, and an unknown direction keeps the position. The answer is
// MUSYM even after a successful move.
Symbol *bi_calc_move_current(Symbol *n, Symbol *direction, Symbol *object) {
    const char *way = text_argument(direction);
    const std::optional<int> steps = sheet_index(n);
    CTableDoc *doc = calc_document_of(object);
    if (!way || !steps || !doc) return MUSYM;
    int row = doc->currentRow, column = doc->currentColumn;
    if (std::strcmp(way, "right") == 0)
        column += *steps;
    else if (std::strcmp(way, "left") == 0)
        column -= *steps;
    else if (std::strcmp(way, "up") == 0)
        row -= *steps;
    else if (std::strcmp(way, "down") == 0)
        row += *steps;
    // The inner max keeps the upper bound from falling below the lower one in an empty sheet,
    // which clamp does not allow. With 10 rows, moving down 5 from row 8 gives 13 and ends at row
    // 9.
    row = std::clamp(row, 0, std::max(0, doc->rowCount - 1));
    column = std::clamp(column, 0, std::max(0, doc->columnCount - 1));
    doc->SetCurrentCell({column, row});
    return MUSYM;
}

Symbol *bi_calc_get_value(Symbol *column, Symbol *row, Symbol *object) {
    const std::optional<int> r = sheet_index(row), c = sheet_index(column);
    CTableDoc *doc = calc_document_of(object);
    if (!r || !c || !doc) return MUSYM;
    // Mind the order of arguments: this call takes the row first, as do SetCellValue, EditCell and
    // PasteText, while GetCell takes the column first.
    return doc->GetCellValue(*r, *c);
}

Symbol *bi_calc_get_bgc(Symbol *column, Symbol *row, Symbol *object) {
    const std::optional<int> r = sheet_index(row), c = sheet_index(column);
    CTableDoc *doc = calc_document_of(object);
    if (!doc) return MUSYM;
    if (!r || !c || !inside_sheet(*doc, *r, *c)) return NOSYM;
    const CTableCell *cell = doc->GetCell(*c, *r);
    return cell ? make_char(ColorToText(cell->background)) : NOSYM;
}

// NOSYM as the mode stripes by column, YESSYM stripes by row, and a text gives the whole block one
// colour. With another mode the view is repainted and no cell changes.
Symbol *bi_calc_arrange_color(Symbol *mode, Symbol *block, Symbol *object) {
    CTableDoc *doc = calc_document_of(object);
    if (!doc) return MUSYM;
    auto bound = [block](const char *name) { return int_of(slot_value(block, name)); };
    std::optional<std::int32_t> cs = bound("col_start"), ce = bound("col_end"),
                                rs = bound("row_start"), re = bound("row_end");
    if (!has_slots(block) || !cs || !ce || !rs || !re) return NOSYM;
    // An end beyond the sheet is cut to the last row or column, and the start is kept out of the
    // titles.
    const int row_end = *re >= doc->rowCount ? doc->rowCount - 1 : *re;
    const int column_end = *ce >= doc->columnCount ? doc->columnCount - 1 : *ce;
    const int row_start = std::max(*rs, 1), column_start = std::max(*cs, 1);
    const char *text = mode == NOSYM || mode == YESSYM ? nullptr : plain_text_argument(mode);
    if (mode == NOSYM || mode == YESSYM || text) {
        const ColorRef single = text ? ColorFromText(text) : 0;
        doc->ForEachCell(row_start, column_start, row_end, column_end, [&](CTableCell *cell) {
            const int stripe = mode == NOSYM ? cell->column - column_start : cell->row - row_start;
            // The stripe is counted from the block's start, not the sheet's: in a block starting
            // at row 3, row 3 gets the first colour and row 20 the second, since 17 % 16 is 1.
            cell->background = text ? single : stripe_palette[std::size_t(stripe) % 16];
        });
    }
    doc->RepaintView();
    return YESSYM;
}

Symbol *bi_calc_set_attr(Symbol *block, Symbol *attribute, Symbol *object) {
    const char *name = text_argument(attribute);
    CTableDoc *doc = calc_document_of(object);
    if (!name || !doc) return MUSYM;
    return logical_answer(doc->SetBlockAttribute(name, block));
}

Symbol *bi_calc_get_size(Symbol *column, Symbol *row, Symbol *object) {
    const std::optional<int> r = sheet_index(row), c = sheet_index(column);
    CTableView *view = calc_view_of(calc_document_of(object));
    if (!r || !c || !view) return MUSYM;
    EdgeRect rect;
    view->GetCellRect(CellPosition{*c, *r}, &rect);
    // The edges belong to the cell, hence the 1 added: from left 10 to right 89 the width is 80.
    return int_slots_frame(
        {{"width", rect.right - rect.left + 1}, {"depth", rect.bottom - rect.top + 1}});
}

Symbol *bi_calc_edit(Symbol *column, Symbol *row, Symbol *object) {
    const std::optional<int> r = sheet_index(row), c = sheet_index(column);
    CTableDoc *doc = calc_document_of(object);
    if (!r || !c || !doc) return MUSYM;
    return logical_answer(doc->EditCell(*r, *c));
}

Symbol *bi_calc_set_value(Symbol *value, Symbol *column, Symbol *row, Symbol *object) {
    const std::optional<int> r = sheet_index(row), c = sheet_index(column);
    // Here a bad index answers MUSYM and a missing document NOSYM, the reverse of set_cell_colour.
    if (!r || !c) return MUSYM;
    CTableDoc *doc = calc_document_of(object);
    if (!doc) return NOSYM;
    return logical_answer(doc->SetCellValue(*r, *c, value));
}

Symbol *bi_calc_set_bgc(Symbol *colour, Symbol *column, Symbol *row, Symbol *object) {
    return set_cell_colour(colour, column, row, object, &CTableCell::background);
}

Symbol *bi_calc_set_txc(Symbol *colour, Symbol *column, Symbol *row, Symbol *object) {
    return set_cell_colour(colour, column, row, object, &CTableCell::textColor);
}

Symbol *bi_calc_str(Symbol *text, Symbol *column, Symbol *row, Symbol *object) {
    const std::optional<int> r = sheet_index(row), c = sheet_index(column);
    const char *sheet_text = text_argument(text);
    CTableDoc *doc = calc_document_of(object);
    if (!r || !c || !sheet_text || !doc) return MUSYM;
    return logical_answer(doc->PasteText(*r, *c, sheet_text));
}

// A row of MUSYM or NOSYM means the size is a column's width, and an absent column that it is a
// row's height. When both are given no size is changed, but the view is still brought up to date.
Symbol *bi_calc_set_size(Symbol *size, Symbol *column, Symbol *row, Symbol *object) {
    const std::optional<int> n = sheet_index(size), r = sheet_index(row), c = sheet_index(column);
    if (!n || (!r && !c)) return MUSYM;
    CTableDoc *doc = calc_document_of(object);
    if (!doc) return MUSYM;
    const bool row_absent = row == MUSYM || row == NOSYM;
    const bool column_absent = column == MUSYM || column == NOSYM;
    if (row_absent || column_absent) {
        if (*n < 0) return NOSYM;
        // The limit is applied before the narrowing to 16 bits, where a larger number would wrap
        // round to a small one.
        const std::uint16_t value = std::uint16_t(std::min(*n, SHEET_MAX_SIZE));
        if (row_absent) {
            if (!c) return MUSYM;
            if (*c < 0 || *c >= doc->columnCount || *c >= int(doc->columnWidths.size()))
                return NOSYM;
            doc->columnWidths[std::size_t(*c)] = value;
        } else {
            if (!r) return MUSYM;
            if (*r < 0 || *r > doc->rowCount || *r >= int(doc->rowHeights.size())) return NOSYM;
            doc->rowHeights[std::size_t(*r)] = value;
        }
    }
    // A changed width or height also changes the sheet's extent, so the scroll bars are marked for
    // update before the repaint.
    doc->SetScrollBarsNeedUpdate();
    doc->RepaintView();
    return YESSYM;
}

Symbol *bi_calc_get_attr(Symbol *column, Symbol *row, Symbol *attribute, Symbol *object) {
    const char *name = text_argument(attribute);
    const std::optional<int> r = sheet_index(row), c = sheet_index(column);
    CTableDoc *doc = calc_document_of(object);
    if (!name || !r || !c || !doc) return MUSYM;
    return doc->GetCellAttribute(name, *r, *c);
}
