// A sheet as the slots of a frame: "column,row" cells with their colours in the justification
// and certification, "R" row heights, "C" column widths and the selected block.
#include "calc/sheet/table_doc.h"
#include "calc/text/text_scan.h"

#include "app/windows/color_text.h"
#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "engine/symbol_types.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {
// A number from the text, saturated to the int range; the end is where reading stopped.
int slot_number(const char *text, const char **end) {
    char *stop = nullptr;
    const long n = std::strtol(text, &stop, 10);
    *end = stop;
    // Where long has 64 bits, a text such as "3000000000" fits it but not an int, and the clamp
    // turns it into 2147483647 instead of letting the cast change it.
    return int(std::clamp<long>(n, INT_MIN, INT_MAX));
}

// "column,row": false for other names.
bool cell_slot_name(const char *name, int *column, int *row) {
    // Both numbers must begin with a digit, which shuts out the signs and blanks strtol would
    // accept. "3,12" gives column 3 and row 12, while "-1,2" and "row_start" are not cells.
    if (!is_decimal_digit(name[0])) return false;
    const char *comma = std::strchr(name, ',');
    if (!comma || !is_decimal_digit(comma[1])) return false;
    const char *end = nullptr;
    *column = slot_number(name, &end);
    *row = slot_number(comma + 1, &end);
    return true;
}

// "R" or "C" followed by a number and nothing else.
bool size_slot_name(const char *name, char letter, int *index) {
    if (name[0] != letter || !is_decimal_digit(name[1])) return false;
    const char *end = nullptr;
    *index = slot_number(name + 1, &end);
    // Nothing may follow the number: "C3" is column 3, "C3x" is no size slot.
    return *end == '\0';
}

// Null stands for "no colour given", and loading then leaves the cell's colour as it is. Logical
// symbols count as no text.
const char *char_text_of(Symbol *v) {
    if (!v || v == nil_symbol() || value_type(v) != TYPE_CHAR || (v->flags & FLAG_LOGICAL))
        return nullptr;
    return value_text(v);
}

// A temporary value is replaced by a constant with the same type and contents, so the saved frame
// does not hold on to the cell's own value; other values are used as they are.
Symbol *shared_constant(Symbol *v) {
    if (v->storage != STORAGE_TEMPORARY) return v;
    const int type = value_type(v);
    return make_constant(type, value_int(v), value_double(v), value_text(v));
}

// The usual colour is saved as NOSYM, so only colours that differ are written out.
Symbol *color_word(ColorRef color, ColorRef usual) {
    return color == usual ? NOSYM : make_constant(TYPE_CHAR, 0, 0, ColorToText(color));
}

void add_sheet_slot(Symbol *frame, const std::string &name, Symbol *value, Symbol *justification,
                    Symbol *demon, Symbol *certification) {
    // def_slot takes the certification before the justification, the reverse of the order here.
    // Swapping them would exchange background and text colour on the next load.
    if (!def_slot(frame, name.c_str(), value, certification, justification)) return;
    // The demon is not passed to def_slot, so it is set afterwards on the last packet of that
    // name.
    std::vector<SlotPacket *> packets = matching_slot_packets(frame, name.c_str());
    if (!packets.empty()) packets.back()->demon = demon;
}
} // namespace

// The order matters: cells are loaded into a cleared sheet, then the selection is rebuilt, then
// the underline is applied, and the sheet size is worked out last because widths and heights may
// have changed.
int CTableDoc::LoadFromFrame(Symbol *frame) {
    ClearData();
    LoadCellsFromSlots(frame);
    auto bound = [frame](const char *name) { return int_of(slot_value(frame, name)); };
    std::optional<std::int32_t> cs = bound("col_start"), ce = bound("col_end"),
                                rs = bound("row_start"), re = bound("row_end");
    // Tests whether all four bounds are present, not whether they are nonzero: a start of 0 passes
    // and is raised to 1 on the next line, which keeps the title row and column out of the block.
    if (cs && ce && rs && re) {
        const int column_start = std::max(*cs, 1), row_start = std::max(*rs, 1);
        const int column_end = *ce > columnCount ? columnCount - 1 : *ce;
        const int row_end = *re > rowCount ? rowCount - 1 : *re;
        bool first = true;
        for (int r = row_start; r <= row_end; ++r)
            for (int c = column_start; c <= column_end; ++c) {
                // The first cell starts a new selection and the others extend it. If an end lies
                // before its start, the loops do not run and nothing is selected.
                if (first)
                    SetCurrentCell({c, r});
                else
                    AddToSelection({c, r});
                first = false;
            }
    }
    Symbol *underline = slot_value(frame, "underline");
    // SetBlockAttribute is given no range, so this has to follow the selection above.
    if (!is_no_value(underline)) SetBlockAttribute("underline", underline);
    RecomputeSheetSize();
    return 1;
}

// Each slot name is tried as a width, a height and then a cell; names that fit none, such as
// "row_start", are passed over here.
void CTableDoc::LoadCellsFromSlots(Symbol *frame) {
    for (SlotPacket *p : matching_slot_packets(frame, "*")) {
        const char *name = p->name;
        if (!name) continue;
        int index = 0, column = 0, row = 0;
        std::optional<std::int32_t> size = int_of(p->value);
        if (size_slot_name(name, 'C', &index)) {
            // Clamping comes before the narrowing cast; without it a width of -5 would wrap round
            // to 65531.
            if (size && index >= 0 && index < columnCount)
                columnWidths[index] = std::uint16_t(std::clamp(*size, 0, SHEET_MAX_SIZE));
        } else if (size_slot_name(name, 'R', &index)) {
            if (size && index >= 0 && index < rowCount)
                rowHeights[index] = std::uint16_t(std::clamp(*size, 0, SHEET_MAX_SIZE));
        } else if (cell_slot_name(name, &column, &row)) {
            // Slots beyond the present size of the sheet are dropped, so a frame saved from a
            // larger sheet loads as far as it fits.
            CTableCell *cell = row >= 0 && row < rowCount && column >= 0 && column < columnCount
                                   ? GetCell(column, row)
                                   : nullptr;
            if (!cell) continue;
            if (const char *text = char_text_of(p->justification))
                cell->textColor = ColorFromText(text);
            if (const char *text = char_text_of(p->certification)) {
                const ColorRef color = ColorFromText(text);
                // A background of 0 leaves the cell's present one in place, while the text colour
                // above is taken even when it is 0.
                if (color != 0) cell->background = color;
            }
            // The row comes first here, but GetCell takes the column first.
            SetCellValue(row, column, p->value);
        }
    }
}

// The result is a new integer symbol that carries the slots, and the caller frees it. Its number
// counts cells with a value and saved sizes, but neither cells that only have colours nor the
// bounds of the selection.
Symbol *CTableDoc::SaveToFrame() const {
    Symbol *frame = make_int(0);
    int count = 0;
    const ColorRef usual_text = DefaultTextColor(), usual_background = DefaultBackground();
    for (int r = 0; r < rowCount; ++r)
        for (int c = 0; c < columnCount; ++c) {
            const CTableCell *cell = GetCell(c, r);
            if (!cell) continue;
            // Column first, as cell_slot_name reads it: column 3 in row 12 is "3,12".
            const std::string name = std::to_string(c) + "," + std::to_string(r);
            if (Symbol *value = cell->StoredValue()) {
                add_sheet_slot(frame, name, shared_constant(value),
                               color_word(cell->textColor, usual_text), YESSYM,
                               color_word(cell->background, usual_background));
                // A cell without a value is still saved, with an empty text, if its colours are
                // not black on white. Here the comparison is with these fixed colours, not with
                // the sheet's defaults used above.
                ++count;
            } else if (!cell->IsTitle() && (cell->background != 0xFFFFFF || cell->textColor != 0)) {
                add_sheet_slot(frame, name, make_constant(TYPE_CHAR, 0, 0, ""),
                               color_word(cell->textColor, 0), YESSYM,
                               color_word(cell->background, 0xFFFFFF));
            }
        }
    // Only sizes that differ from the default are saved, and row 0 has a default of its own as the
    // title row. The second bound keeps the index inside the vector.
    for (int r = 0; r < rowCount && r < int(rowHeights.size()); ++r)
        if (rowHeights[r] != (r == 0 ? TITLE_ROW_HEIGHT : defaultRowHeight)) {
            add_sheet_slot(frame, "R" + std::to_string(r),
                           make_constant(TYPE_INT, rowHeights[r], 0, nullptr), NOSYM, NOSYM,
                           YESSYM);
            ++count;
        }
    for (int c = 0; c < columnCount && c < int(columnWidths.size()); ++c)
        if (columnWidths[c] != (c == 0 ? TITLE_COLUMN_WIDTH : defaultColumnWidth)) {
            add_sheet_slot(frame, "C" + std::to_string(c),
                           make_constant(TYPE_INT, columnWidths[c], 0, nullptr), NOSYM, NOSYM,
                           YESSYM);
            ++count;
        }
    SelectionArea area;
    // A selection of a single cell is not saved; only a block of at least two cells is.
    if (GetSelectionArea(&area) &&
        (area.columnStart != area.columnEnd || area.rowStart != area.rowEnd)) {
        // LoadFromFrame looks up these same names and restores the block only if it finds all
        // four.
        const std::pair<const char *, int> bounds[] = {{"row_start", area.rowStart},
                                                       {"col_start", area.columnStart},
                                                       {"row_end", area.rowEnd},
                                                       {"col_end", area.columnEnd}};
        for (const auto &[name, n] : bounds)
            add_sheet_slot(frame, name, make_constant(TYPE_INT, n, 0, nullptr), YESSYM, MUSYM,
                           MUSYM);
    }
    frame->value.integer = count;
    return frame;
}
