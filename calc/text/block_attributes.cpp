// Cell attributes that scripts set on a block of cells and read from one cell.
#include "calc/sheet/calc_view_seam.h"
#include "calc/sheet/table_doc.h"
#include "calc/text/text_scan.h"

#include "app/windows/color_text.h"
#include "app/windows/font_cache.h"
#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "engine/symbol_types.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {
// Applies one attribute, given as text, to a block of cells, and answers queries about a single
// cell. SetBlockAttribute reduces the three ways to name a block (a logical, a text, a frame) to
// one CellBlock and checks its bounds. Width and height then write the document's size arrays and
// return. The other block attributes are first parsed into pending changes and applied in one pass
// over the cells, so an unknown attribute returns 0 before any cell is touched. GetCellAttribute
// reads from the cell, except for width and height, which it measures in the view.
struct CellBlock {
    int rowStart = 0;
    int columnStart = 0;
    int rowEnd = 0;
    int columnEnd = 0;
    // Filled only from a frame. For a logical or text block the size has to stand in the attribute
    // itself.
    std::optional<int> width;
    std::optional<int> depth;
};

// A plain cast could wrap where long is wider than int; here 3000000000 becomes 2147483647.
int saturated(long n) {
    return int(std::clamp<long>(n, INT_MIN, INT_MAX));
}

// "row start,column start,row end,column end".
bool block_from_text(const char *text, CellBlock *block) {
    // Counted before anything is stored, so a text with too few commas leaves the block untouched.
    int commas = 0;
    for (const char *p = text; *p; ++p)
        commas += *p == ',';
    if (commas < 3) return false;
    // Rows and columns alternate: "2,1,4,3" means rows 2 to 4 and columns 1 to 3.
    int *bounds[] = {&block->rowStart, &block->columnStart, &block->rowEnd, &block->columnEnd};
    const char *p = text;
    for (int *bound : bounds) {
        char *end = nullptr;
        *bound = saturated(std::strtol(p, &end, 10));
        // Searches from where the number stopped, so stray characters after it are skipped and an
        // empty part reads as 0: "1,,4,3" gives column start 0.
        p = std::strchr(end, ',');
        if (!p) break;
        ++p;
    }
    return true;
}

bool block_from_frame(Symbol *frame, CellBlock *block) {
    auto bound = [frame](const char *name) { return int_of(slot_value(frame, name)); };
    std::optional<std::int32_t> cs = bound("col_start"), ce = bound("col_end"),
                                rs = bound("row_start"), re = bound("row_end");
    // All four bounds are required, while width and depth may be missing; size_argument deals with
    // that.
    if (!cs || !ce || !rs || !re) return false;
    *block = {*rs, *cs, *re, *ce, bound("width"), bound("depth")};
    return true;
}

// The number after a prefix, else the frame's slot.
std::optional<int> size_argument(const char *attribute, std::size_t prefix,
                                 std::optional<int> slot) {
    // The prefix length includes the blank: "width 30" is longer than 6 and yields 30, while a
    // bare "width" falls back to the slot.
    if (std::strlen(attribute) > prefix)
        return saturated(std::strtol(attribute + prefix, nullptr, 10));
    return slot;
}
} // namespace

int CTableDoc::SetBlockAttribute(const char *attribute, Symbol *block_value) {
    if (!attribute) return 0;
    // The two edit modes belong to the whole sheet, so they are handled before block_value is
    // looked at.
    if (std::strcmp(attribute, "edit value") == 0) {
        flags |= SHEET_EDIT_VALUE;
        return 1;
    }
    if (std::strcmp(attribute, "edit formula") == 0) {
        flags &= ~SHEET_EDIT_VALUE;
        return 1;
    }
    CellBlock b;
    if (is_no_value(block_value) && block_value != MUSYM) return 0;
    if (block_value->flags & FLAG_LOGICAL) {
        // Any logical selects all data cells, whichever value it has. The ends are one past the
        // last index; the loops and the ForEachCell call below cut them back.
        b = {1, 1, rowCount, columnCount, {}, {}};
    } else if (const char *text = char_or_text_of(block_value)) {
        if (!block_from_text(text, &b)) return 0;
    } else if (!block_from_frame(block_value, &b)) {
        return 0;
    }
    const bool width = has_prefix(attribute, "width");
    const bool height = has_prefix(attribute, "height");
    // A bound equal to the count is accepted. With rowCount 11, a row end of 11 passes and the
    // work stops at row 10.
    const bool rows_ok =
        b.rowStart >= 0 && b.rowStart <= rowCount && b.rowEnd >= 0 && b.rowEnd <= rowCount;
    const bool columns_ok = b.columnStart >= 0 && b.columnStart <= columnCount &&
                            b.columnEnd >= 0 && b.columnEnd <= columnCount;
    // Width ignores the rows of the block and height ignores its columns, so only the bounds that
    // will be used can cause a refusal.
    if ((!width && !rows_ok) || (!height && !columns_ok)) return 0;
    CalcViewSeam *view = GetTableView();

    if (width || height) {
        std::optional<int> n =
            width ? size_argument(attribute, 6, b.width) : size_argument(attribute, 7, b.depth);
        if (!n || *n < 0) return 0;
        // Capped before the narrowing, since 70000 would otherwise wrap to 4464 in 16 bits.
        const auto size = std::uint16_t(std::min(*n, SHEET_MAX_SIZE));
        if (width) {
            for (int c = b.columnStart; c <= b.columnEnd && c < columnCount; ++c)
                columnWidths[c] = size;
        } else {
            for (int r = b.rowStart; r <= b.rowEnd && r < rowCount; ++r)
                rowHeights[r] = size;
            SetScrollBarsNeedUpdate();
        }
        // The totals must follow the new sizes before the view repaints. Without a view the sizes
        // are still stored.
        RecomputeSheetSize();
        if (view) {
            view->SetControlPlacementMode(2);
            view->RepaintAll();
        }
        return 1;
    }

    // Both masks stay 0 for attributes that are not flags, which leaves the cell's flags as they
    // were.
    std::uint32_t set = 0, clear = 0;
    std::optional<ColorRef> background, text_color;
    const Font *font = nullptr;
    bool set_font = false, clip_change = false;
    std::optional<int> alignment;
    if (std::strcmp(attribute, "underline") == 0) {
        set = CELL_UNDERLINE;
    } else if (std::strcmp(attribute, "no underline") == 0) {
        clear = CELL_UNDERLINE;
    } else if (std::strcmp(attribute, "rectangle no") == 0) {
        // Tested ahead of the "rectangle" prefix, which this text also matches and which would set
        // the flag instead.
        clear = CELL_RECTANGLE;
    } else if (has_prefix(attribute, "rectangle")) {
        set = CELL_RECTANGLE;
    } else if (has_prefix(attribute, "bgc ")) {
        background = ColorFromText(attribute + 4);
    } else if (has_prefix(attribute, "txc ")) {
        text_color = ColorFromText(attribute + 4);
    } else if (std::strcmp(attribute, "clip no") == 0) {
        clear = CELL_CLIP;
        clip_change = true;
    } else if (has_prefix(attribute, "clip")) {
        set = CELL_CLIP;
        clip_change = true;
    } else if (has_prefix(attribute, "font ")) {
        // Separates "store a null font" from "leave the font alone": "font " with nothing after it
        // sets the cells' font to null.
        set_font = true;
        if (attribute[5] && field) font = GetCachedFont(window, attribute + 5, 0);
    } else if (has_prefix(attribute, "align ")) {
        if (std::strlen(attribute) < 7) return 0;
        const char *word = attribute + 6;
        if (std::strcmp(word, "left") == 0)
            alignment = ALIGN_LEFT;
        else if (std::strcmp(word, "center") == 0)
            alignment = ALIGN_CENTER;
        else if (std::strcmp(word, "right") == 0)
            alignment = ALIGN_RIGHT;
        else
            return 0;
    } else {
        return 0;
    }
    ForEachCell(b.rowStart, b.columnStart, std::min(b.rowEnd, rowCount - 1),
                std::min(b.columnEnd, columnCount - 1), [&](CTableCell *cell) {
                    cell->flags = (cell->flags | set) & ~clear;
                    if (background) cell->background = *background;
                    if (text_color) cell->textColor = *text_color;
                    if (set_font) cell->font = font;
                    if (alignment) {
                        cell->alignment = *alignment;
                        cell->flags |= CELL_ALIGN_SET;
                    }
                    cell->Invalidate();
                    // A change of clipping alters how far a text may run to the right, so the
                    // overflow marks on the rest of the row are dropped, beyond the block too.
                    // With columnCount 6, a change in column 2 resets columns 3 to 5.
                    if (clip_change)
                        ForEachCell(cell->row, cell->column + 1, cell->row, columnCount - 1,
                                    [](CTableCell *right) {
                                        right->flags &= ~CELL_OVERFLOWED_INTO;
                                        right->Invalidate();
                                    });
                });
    return 1;
}

Symbol *CTableDoc::GetCellAttribute(const char *attribute, int row, int column) const {
    if (!attribute || row < 0 || row > rowCount || column < 0 || column > columnCount) return MUSYM;
    CTableCell *cell = GetCell(column, row);
    if (!cell) return MUSYM;
    // Answers yes or no, which keeps MUSYM for a missing cell, an unknown attribute or a size that
    // cannot be measured.
    auto logical = [cell](std::uint32_t flag) { return (cell->flags & flag) ? YESSYM : NOSYM; };
    if (std::strcmp(attribute, "underline") == 0) return logical(CELL_UNDERLINE);
    if (std::strcmp(attribute, "rectangle") == 0) return logical(CELL_RECTANGLE);
    if (std::strcmp(attribute, "clip") == 0) return logical(CELL_CLIP);
    if (std::strcmp(attribute, "bgc") == 0) return make_char(ColorToText(cell->background));
    if (std::strcmp(attribute, "width") == 0 || std::strcmp(attribute, "height") == 0) {
        CalcViewSeam *view = GetTableView();
        CalcCellRect r;
        if (!view || !view->GetCellRect(column, row, &r)) return MUSYM;
        // Both edges belong to the cell: left 10 and right 59 make a width of 50. Only "width" and
        // "height" get here, so the first letter tells them apart.
        return make_int(attribute[0] == 'w' ? r.right - r.left + 1 : r.bottom - r.top + 1);
    }
    if (std::strcmp(attribute, "font") == 0) {
        const char *spec = FontSpecOfHandle(cell->font);
        // A font without a spec gives an empty text, so the answer for an existing cell is always
        // text.
        return make_char(spec ? spec : "");
    }
    return MUSYM;
}
