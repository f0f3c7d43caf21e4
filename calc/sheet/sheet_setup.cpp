// Building a sheet from its calc field's definition: the switches, the counts and sizes, the
// titles and the initial cells. A rebuild reads again only what a sheet may change.
#include "calc/sheet/sheet_titles.h"
#include "calc/sheet/table_doc.h"

#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "engine/slot_lookup.h"
#include "engine/symbol_types.h"
#include "records/cpr_field.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {
constexpr int default_count = 64;
constexpr int pixels_per_char = 7;

// An int attribute in 0 .. limit, else nothing.
std::optional<int> bounded_int(Symbol *v, int limit) {
    std::optional<std::int32_t> n = int_of(v);
    if (!n || *n < 0 || *n > limit) return std::nullopt;
    return int(*n);
}

// The comma-separated items of a text; an item is empty between two commas in a row.
std::vector<std::string> comma_items(const char *text) {
    std::vector<std::string> items;
    std::string item;
    for (const char *p = text;; ++p) {
        if (*p == ',' || *p == '\0') {
            items.push_back(item);
            item.clear();
            if (*p == '\0') break;
        } else {
            item += *p;
        }
    }
    return items;
}

std::uint16_t size_item(const std::string &item) {
    long n = std::strtol(item.c_str(), nullptr, 10);
    return std::uint16_t(std::clamp<long>(n, 0, SHEET_MAX_SIZE));
}

// Items of a size list into the sizes below the count; empty items leave theirs.
void read_size_list(Symbol *v, std::vector<std::uint16_t> &sizes, int count) {
    const char *text = char_or_text_of(v);
    if (!text || !*text) return;
    std::vector<std::string> items = comma_items(text);
    for (int i = 0; i < int(items.size()) && i < count && i < int(sizes.size()); ++i)
        if (!items[i].empty()) sizes[i] = size_item(items[i]);
}

bool is_logical(const Symbol *v) {
    return v && (v->flags & FLAG_LOGICAL);
}

bool is_frame(const Symbol *v) {
    return v && (v->flags & (FLAG_SLOTS | FLAG_SLOTS_NOT_LOADED));
}

// The text of a non-logical char or text value with a string.
const char *title_list(Symbol *v) {
    if (is_no_value(v) || is_logical(v)) return nullptr;
    return char_or_text_of(v);
}
} // namespace

std::string ColumnLetterName(int column) {
    std::string name;
    for (long c = column; c > 0; c = (c - 1) / 26)
        name.insert(name.begin(), char('A' + (c - 1) % 26));
    return name;
}

void CTableDoc::InitFromField(CPR_FIELD *owner, Symbol *definition) {
    if (!owner) return;
    field = owner;
    window = owner->window;
    owner->calcDocument = this;
    if (owner->box) {
        owner->box->background = 0xFFFFFF;
        owner->box->text = 0;
    }
    BuildSheet(definition, true);
}

void CTableDoc::SetAttributes() {
    if (!field) return;
    Symbol *definition = symbol_of_number(field->objectNumber);
    FreeSheet();
    BuildSheet(definition, false);
}

void CTableDoc::BuildSheet(Symbol *definition, bool first) {
    auto attribute = [definition](const char *name) { return KelGetAttr(definition, name); };
    if (first) {
        flags = SHEET_MOUSE | SHEET_ROW_TITLES | SHEET_COLUMN_TITLES;
        fit = text_is(attribute("subtype"), "fit") ? 1 : 0;
        if (attribute("mouse") == NOSYM) flags &= ~SHEET_MOUSE;
        if (attribute("is_edit") == NOSYM) flags |= SHEET_EDIT_DISABLED;
        if (attribute("is_resize") == NOSYM) resizeDisabled = 1;
        if (attribute("is_grid") == NOSYM) grid = 0;
        if (attribute("auto_save") == NOSYM) autoSave = 0;
        if (attribute("is_title_rows") == NOSYM) flags &= ~SHEET_ROW_TITLES;
        if (attribute("is_title_cols") == NOSYM) flags &= ~SHEET_COLUMN_TITLES;
    }
    rowCount = columnCount = default_count;
    if (std::optional<int> n = bounded_int(attribute("num_rows"), SHEET_MAX_COUNT))
        rowCount = *n + 1;
    if (std::optional<int> n = bounded_int(attribute("num_cols"), SHEET_MAX_COUNT))
        columnCount = *n + 1;
    storedRowCount = rowCount;
    rowOffset = 0;

    defaultCellChars = 10;
    if (std::optional<int> n =
            bounded_int(attribute("default_cell_width"), SHEET_MAX_SIZE / pixels_per_char))
        defaultCellChars = *n;
    Symbol *same_height = attribute("same_height");
    if (same_height == YESSYM) flags |= SHEET_SAME_HEIGHT;
    if (same_height == NOSYM) flags &= ~SHEET_SAME_HEIGHT;

    const int font_height = field && field->box ? field->box->lineHeight : 0;
    defaultRowHeight = std::clamp(font_height + 8, 0, SHEET_MAX_SIZE);
    rowHeights.assign(rowCount + 1, std::uint16_t(defaultRowHeight));
    rowHeights[0] = (flags & SHEET_COLUMN_TITLES) ? TITLE_ROW_HEIGHT : 0;
    rowHeights[rowCount] = 0;
    defaultColumnWidth = defaultCellChars * pixels_per_char;
    columnWidths.assign(columnCount, std::uint16_t(defaultColumnWidth));
    columnWidths[0] = (flags & SHEET_ROW_TITLES) ? TITLE_COLUMN_WIDTH : 0;

    columns.clear();
    columns.resize(columnCount);
    for (int c = 0; c < columnCount; ++c) {
        for (int r = 0; r < storedRowCount; ++r) {
            CTableCell &cell = columns[c].emplace_back(field, this);
            cell.column = c;
            cell.row = r;
        }
    }

    if (std::optional<int> n = bounded_int(attribute("cells_height"), SHEET_MAX_SIZE)) {
        defaultRowHeight = *n;
        std::fill(rowHeights.begin() + 1, rowHeights.begin() + rowCount, std::uint16_t(*n));
    }
    read_size_list(attribute("cell_height"), rowHeights, storedRowCount);
    if (std::optional<int> n = bounded_int(attribute("cells_width"), SHEET_MAX_SIZE)) {
        defaultColumnWidth = *n;
        std::fill(columnWidths.begin() + 1, columnWidths.end(), std::uint16_t(*n));
    }
    read_size_list(attribute("cell_width"), columnWidths, columnCount);

    auto store_titles = [this](const char *text, bool in_column) {
        std::vector<std::string> items = comma_items(text);
        for (int i = 0; i < int(items.size()); ++i) {
            if (items[i].empty()) continue;
            CTableCell *cell = in_column ? GetCell(0, i) : GetCell(i, 0);
            if (!cell) break;
            Symbol *title = make_char(items[i].c_str());
            cell->SetValue(title);
            free_value(title);
            cell->alignment = ALIGN_CENTER;
        }
    };
    Symbol *row_titles = attribute("title_rows");
    if (row_titles == MUSYM) {
        for (int r = 1; r < storedRowCount; ++r) {
            CTableCell *cell = GetCell(0, r);
            cell->displayText = std::to_string(r);
            cell->alignment = ALIGN_CENTER;
        }
    } else if (const char *text = title_list(row_titles)) {
        store_titles(text, true);
    }
    flags |= SHEET_COLUMN_LETTERS;
    Symbol *column_titles = attribute("title_cols");
    if (const char *text = title_list(column_titles)) {
        flags &= ~SHEET_COLUMN_LETTERS;
        store_titles(text, false);
    } else if (column_titles == NOSYM) {
        flags &= ~SHEET_COLUMN_LETTERS;
    }
    if (flags & SHEET_COLUMN_LETTERS) {
        for (int c = 1; c < columnCount; ++c) {
            CTableCell *cell = GetCell(c, 0);
            cell->displayText = ColumnLetterName(c);
            cell->alignment = ALIGN_CENTER;
        }
    }
    if (attribute("disable_title_col") != MUSYM)
        ForEachCell(0, 1, 0, columnCount - 1,
                    [](CTableCell *cell) { cell->flags |= CELL_TITLE_DISABLED; });
    if (attribute("disable_title_row") != MUSYM)
        ForEachCell(1, 0, rowCount - 1, 0,
                    [](CTableCell *cell) { cell->flags |= CELL_TITLE_DISABLED; });
    if (first) {
        flags |= SHEET_X_SCROLLBAR | SHEET_Y_SCROLLBAR;
        if (attribute("x_scrollbar") == NOSYM) flags &= ~SHEET_X_SCROLLBAR;
        if (attribute("y_scrollbar") == NOSYM) flags &= ~SHEET_Y_SCROLLBAR;
        if (attribute("is_clip") == YESSYM) flags |= SHEET_CLIP;
    }
    currentRow = currentColumn = 0;

    Symbol *initial = attribute("var");
    if (initial != MUSYM && initial != nil_symbol()) {
        if (is_frame(initial))
            LoadFromFrame(initial);
        else if (value_type(initial) == TYPE_CHAR ||
                 (value_type(initial) == TYPE_TEXT && value_text(initial)))
            PasteText(1, 1, value_text(initial));
    } else if (Symbol *value = attribute("value"); is_frame(value)) {
        LoadFromFrame(value);
    }
    Symbol *underline = attribute("underline");
    if (underline != MUSYM) SetBlockAttribute("underline", underline);
    if (text_is(attribute("edit"), "value")) flags |= SHEET_EDIT_VALUE;
    RecomputeSheetSize();
}
