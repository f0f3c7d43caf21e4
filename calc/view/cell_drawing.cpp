// One cell of the sheet: a data cell with its background, selection, border, embedded control,
// tick or cross, or text spilling over empty neighbours; a title cell as a button face; and
// the redraw of a text that spills in from a column scrolled out of view.
#include "calc/view/table_view.h"

#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "engine/symbol_types.h"
#include "platform/gui/ansi_text.h"
#include "platform/gui/bitmap.h"
#include "platform/gui/draw_context.h"
#include "platform/gui/draw_text.h"
#include "platform/gui/fonts.h"
#include "platform/gui/system_tables.h"
#include "records/cpr_field.h"

#include <QWidget>

#include <algorithm>
#include <array>

namespace {
// Side in pixels of the part taken from the tick and cross pictures, and the largest size they are
// drawn at.
constexpr int PICTURE_SIDE = 14;
constexpr ColorRef CELL_BLACK = 0x000000, CELL_WHITE = 0xFFFFFF;

// Returns the font to select again afterwards. Without a font of its own the cell keeps the
// context's current one, so the caller's restoring step works in both cases.
SelectedFont select_cell_font(DrawContext *dc, const CTableCell &cell) {
    if (!cell.font) return dc->font();
    return dc->selectFont(SelectedFont{cell.font->qfont, cell.font->escapement});
}

// The control of a field embedded in the cell, or null.
QWidget *embedded_control(const CTableCell &cell) {
    return cell.embedded ? cell.embedded->control : nullptr;
}

// QRect takes a width and a height where EdgeRect holds edges; a rectangle turned inside out gives
// size 0 instead of a negative one.
QRect widget_rect(const EdgeRect &r) {
    return QRect(r.left, r.top, std::max(0, r.right - r.left), std::max(0, r.bottom - r.top));
}
} // namespace

// Draws one cell moved by (dx, dy). False means that no data cell was painted: no context, no
// rectangle, no stored cell, or one under 3 pixels wide or high. Title cells always answer true,
// even when DrawTitleCell leaves early.
bool CTableView::DrawCell(DrawContext *dc, CellPosition position, bool selected, int dx, int dy) {
    // While the off-screen picture exists it receives the drawing, whichever context the caller
    // passed.
    if (offscreen_) dc = offscreen_.get();
    if (!dc) return false;
    CTableDoc &doc = *document_;
    if (doc.selectAll) selected = true;
    if (position.column == 0 || position.row == 0) {
        DrawTitleCell(dc, position, selected, dx, dy);
        return true;
    }
    EdgeRect r;
    if (!GetCellRect(position, &r)) return false;
    CTableCell *cell = doc.GetCell(position.column, position.row);
    // A cell this small is not painted, but in placement mode 2 its control is shrunk to nothing,
    // or it would stay on the screen at its former size.
    if (r.bottom - r.top < 3 || r.right - r.left < 3) {
        if (QWidget *control = cell ? embedded_control(*cell) : nullptr;
            control && placementMode == 2)
            control->setGeometry(r.left, r.top, 0, 0);
        return false;
    }
    r = {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
    if (!cell) return false;

    const bool is_current = position == current;
    // While a cell is being edited, no selection is shown.
    const bool marked = selected && !editing;
    EdgeRect fill = r;
    // Marked cells come in two looks: the current one keeps its own background inside a black
    // outline 2 wide, the others are filled black. An unmarked cell has a pen of its background
    // colour, so no outline shows.
    const Pen pen_before = dc->selectPen(marked ? make_pen(PS_SOLID, is_current ? 2 : 0, CELL_BLACK)
                                                : make_pen(PS_SOLID, 0, cell->background));
    const Brush brush_before =
        dc->selectBrush(solid_brush(marked && !is_current ? CELL_BLACK : cell->background));
    if (marked && is_current) {
        fill.left += 1;
        fill.top += 1;
    }
    dc->rectangle(fill.left, fill.top, fill.right, fill.bottom);
    // The underline wins when both flags are set; the rectangle is then not drawn.
    if (cell->flags & CELL_UNDERLINE) {
        dc->selectPen(make_pen(PS_SOLID, 0, CELL_BLACK));
        dc->moveTo(fill.left, fill.bottom - 1);
        dc->lineTo(fill.right + 1, fill.bottom - 1);
    } else if (cell->flags & CELL_RECTANGLE) {
        dc->selectPen(make_pen(PS_SOLID, 1, CELL_BLACK));
        // The first point is repeated to close the outline, and the 1 taken off right and bottom
        // keeps it inside the cell, since those edges lie just outside.
        const std::array<QPoint, 5> outline{
            QPoint(fill.left, fill.top), QPoint(fill.right - 1, fill.top),
            QPoint(fill.right - 1, fill.bottom - 1), QPoint(fill.left, fill.bottom - 1),
            QPoint(fill.left, fill.top)};
        dc->polyline(outline.data(), int(outline.size()));
    }
    dc->selectPen(pen_before);
    dc->selectBrush(brush_before);

    // Mode 2 places and sizes the control, any other nonzero mode only moves it, and mode 0 leaves
    // it alone, so that the cell's text is drawn instead. A placed control fills the cell, hence
    // the return before any text.
    if (QWidget *control = embedded_control(*cell); control && placementMode != 0) {
        if (placementMode == 2)
            control->setGeometry(widget_rect(r));
        else
            control->move(r.left, r.top);
        control->show();
        if (editing && is_current) control->setFocus();
        return true;
    }
    // A logical value has no display text; its picture is drawn all the same.
    const bool logical = cell->flags & CELL_LOGICAL;
    // An empty cell leaves here with CELL_OVERFLOWED_INTO unchanged: the mark tells
    // DrawOverflowText that a neighbour's text runs across it.
    if (!logical && (!cell->displayText || cell->displayText->empty())) return true;
    // The conditional yields a temporary string, a copy in the second case, which lives as long as
    // this reference.
    const std::string &shown = logical ? std::string() : *cell->displayText;

    const SelectedFont font_before = select_cell_font(dc, *cell);
    const int mode_before = dc->setBkMode(TRANSPARENT);
    const bool inverse = marked && !is_current;
    const ColorRef bk_before = dc->setBkColor(inverse ? CELL_BLACK : CELL_WHITE);
    const ColorRef text_before = dc->setTextColor(inverse ? CELL_WHITE : cell->textColor);
    const QString text = ansi_to_qstring(KelOUT(shown.c_str()));

    std::uint32_t format = DT_NOPREFIX;
    if (cell->alignment == ALIGN_CENTER)
        format |= DT_VCENTER | DT_CENTER;
    else if (cell->alignment == ALIGN_RIGHT)
        format |= DT_RIGHT;
    else if (!(doc.flags & SHEET_CLIP) && !(cell->flags & CELL_CLIP)) {
        // Only text that is neither centred, right-aligned nor clipped may spill. With left 0,
        // right 50, a text 120 wide and empty neighbours of 40 each, right grows to 90 and then
        // 130, where the loop stops; both neighbours are marked. A neighbour with text, or the
        // last column, ends the spill earlier, and the text is fitted to what was gained.
        const int text_end = r.left + dc->textExtent(text).width();
        for (int c = position.column + 1; text_end > r.right && c < doc.columnCount; ++c) {
            CTableCell *next = doc.GetCell(c, position.row);
            if (!next || (next->displayText && !next->displayText->empty())) break;
            r.right += width_of(c);
            next->flags |= CELL_OVERFLOWED_INTO;
        }
    }
    EdgeRect text_rect{r.left + 2, r.top + 2, r.right - 2, r.bottom};
    if (logical) {
        DrawLogicalCell(dc, *cell, text_rect);
    } else {
        text_rect = {text_rect.left + 2, text_rect.top, text_rect.right - 1, text_rect.bottom - 1};
        cell->shortened = DrawCellText(dc, KelOUT(shown.c_str()), text_rect, format);
    }
    // This cell has shown its own content, so a mark left by an earlier spill no longer holds.
    // DrawOverflowText also recognises the source of a spill by the missing mark.
    cell->flags &= ~CELL_OVERFLOWED_INTO;
    dc->setBkColor(bk_before);
    dc->setTextColor(text_before);
    dc->setBkMode(mode_before);
    dc->selectFont(font_before);
    return true;
}

// The flag on the cell is not enough: the stored value must be logical as well, or nothing is
// drawn. Every logical value other than "yes" gets the cross.
void CTableView::DrawLogicalCell(DrawContext *dc, const CTableCell &cell,
                                 const EdgeRect &text_rect) {
    Symbol *value = cell.StoredValue();
    if (!value || !(value->flags & FLAG_LOGICAL)) return;
    const int picture = is_logical_word(value, "yes") ? PICTURE_TICK : PICTURE_CROSS;
    const std::shared_ptr<Bitmap> &bitmap = Picture(picture);
    if (!bitmap) return;
    const EdgeRect p{text_rect.left + 1, text_rect.top + 1, text_rect.right - 1,
                     text_rect.bottom - 1};
    const int width = p.right - p.left, height = p.bottom - p.top;
    int w = PICTURE_SIDE, h = PICTURE_SIDE;
    int x = p.left + (width - PICTURE_SIDE) / 2, y = p.top + (height - PICTURE_SIDE) / 2;
    // Too narrow or too low a cell gives up centring and keeps a margin of one pixel on either
    // side.
    if (width < PICTURE_SIDE) {
        x = p.left + 1;
        w = width - 2;
    }
    if (height < PICTURE_SIDE) {
        y = p.top + 1;
        h = height - 2;
    }
    // The smaller side decides, so the picture stays square: a space 10 wide and 20 high gives w 8
    // and h 14, and both become 8.
    w = h = std::min(w, h);
    std::unique_ptr<DrawContext> memory = create_memory_context();
    if (!memory) return;
    memory->selectBitmap(bitmap);
    dc->stretchBlt(x, y - 1, w, h, memory.get(), 0, 0, PICTURE_SIDE, PICTURE_SIDE, SRCCOPY);
}

// Draws a row title, a column title or the corner as a button. It adds up its own position from
// the first visible row or column, and returns without drawing when that kind of title is switched
// off or the cell is scrolled out of view.
void CTableView::DrawTitleCell(DrawContext *dc, CellPosition position, bool selected, int dx,
                               int dy) {
    CTableDoc &doc = *document_;
    if (doc.selectAll) selected = true;
    CTableCell *cell = doc.GetCell(position.column, position.row);
    if (cell && (cell->flags & CELL_TITLE_DISABLED)) selected = false;
    EdgeRect r;
    // The corner (0, 0) takes this branch too, so it depends on the row title flag here.
    if (position.column == 0) {
        const int row = position.row;
        if (!(doc.flags & SHEET_ROW_TITLES) || row >= doc.rowCount) return;
        if (row >= 1 && row < firstRow) return;
        int top = 0;
        if (row > 0) {
            // Rows between the title and firstRow are scrolled away and take no height. With a
            // title row of 20, rows of 18 and firstRow 5, row 7 starts at 20 + 18 + 18 = 56.
            top = height_of(0);
            for (int i = firstRow; i < row; ++i)
                top += height_of(i);
        }
        if (top > client.bottom) return;
        r = {0, top, width_of(0), top + height_of(row)};
    } else {
        const int column = position.column;
        if (!(doc.flags & SHEET_COLUMN_TITLES) || column >= doc.columnCount) return;
        if (column < firstColumn) return;
        int left = width_of(0);
        for (int i = firstColumn; i < column; ++i)
            left += width_of(i);
        if (left > client.right) return;
        r = {left, 0, left + width_of(column), height_of(0)};
    }
    r = {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};

    const ColorRef face = GetSysColor(COLOR_BTNFACE), shadow = GetSysColor(COLOR_BTNSHADOW);
    const Pen pen_before = dc->selectPen(make_pen(PS_SOLID, 0, face));
    const Brush brush_before = dc->selectBrush(solid_brush(selected ? shadow : face));
    dc->rectangle(r.left, r.top, r.right, r.bottom);
    const Pen white = make_pen(PS_SOLID, 0, CELL_WHITE), shade = make_pen(PS_SOLID, 0, shadow);
    // The left and top edges form one line, the bottom and right edges the other. White above and
    // shadow below make a raised button; a selected title swaps the two and looks pressed.
    const std::array<QPoint, 3> upper{QPoint(r.left + 1, r.bottom - 1),
                                      QPoint(r.left + 1, r.top + 1),
                                      QPoint(r.right - 1, r.top + 1)};
    const std::array<QPoint, 3> lower{QPoint(r.left + 1, r.bottom - 1),
                                      QPoint(r.right - 1, r.bottom - 1),
                                      QPoint(r.right - 1, r.top + 1)};
    dc->selectPen(selected ? shade : white);
    dc->polyline(upper.data(), 3);
    dc->selectPen(selected ? white : shade);
    dc->polyline(lower.data(), 3);

    if (cell) {
        const SelectedFont font_before = select_cell_font(dc, *cell);
        const int mode_before = dc->setBkMode(TRANSPARENT);
        if (cell->displayText && !cell->displayText->empty()) {
            std::string text = KelOUT(cell->displayText->c_str());
            r.left += 2;
            r.right -= 2;
            // A leading ">" is not shown as a character: it becomes a black triangle pointing
            // right, centred on the cell's height, and is taken off the text.
            if (text.front() == '>') {
                const int middle = (r.top + r.bottom) / 2;
                // This pen and brush need no saving of their own, because the ones held before the
                // face was drawn are selected again at the end.
                dc->selectPen(make_pen(PS_SOLID, 0, CELL_BLACK));
                dc->selectBrush(solid_brush(CELL_BLACK));
                const std::array<QPoint, 3> arrow{QPoint(r.left + 2, middle - 3),
                                                  QPoint(r.left + 2, middle + 3),
                                                  QPoint(r.left + 7, middle)};
                dc->polygon(arrow.data(), 3);
                text.erase(0, 1);
            }
            const std::uint32_t align = cell->alignment == ALIGN_CENTER  ? DT_CENTER
                                        : cell->alignment == ALIGN_RIGHT ? DT_RIGHT
                                                                         : DT_LEFT;
            cell->shortened =
                DrawCellText(dc, text.c_str(), r, align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        }
        dc->setBkMode(mode_before);
        dc->selectFont(font_before);
    }
    dc->selectPen(pen_before);
    dc->selectBrush(brush_before);
}

// Redraws the part of a spilled text that reaches this cell from the left. It does nothing unless
// DrawCell has marked the cell, so it depends on marks set when the source was last drawn.
void CTableView::DrawOverflowText(DrawContext *dc, CellPosition position, int dx, int dy) {
    CTableDoc &doc = *document_;
    const CTableCell *cell = doc.GetCell(position.column, position.row);
    if (!cell || !(cell->flags & CELL_OVERFLOWED_INTO)) return;
    EdgeRect r;
    GetCellRect(position, &r);
    // The rectangle runs on over every marked cell that follows directly, giving the text the
    // width it had spilled over.
    for (int c = position.column + 1; c < doc.columnCount; ++c) {
        const CTableCell *next = doc.GetCell(c, position.row);
        if (!next || !(next->flags & CELL_OVERFLOWED_INTO)) break;
        r.right += width_of(c);
    }
    const CTableCell *source = nullptr;
    // Walks left over marked cells to the first unmarked one, which holds the text. If columns 3
    // and 4 are marked and position is column 4, left moves back by the widths of 3 and 2, and
    // column 2 is the source. Reaching title column 0 means there is none.
    for (int c = position.column - 1; c >= 0; --c) {
        const CTableCell *left = doc.GetCell(c, position.row);
        if (!left || c == 0) return;
        r.left -= width_of(c);
        if (!(left->flags & CELL_OVERFLOWED_INTO)) {
            source = left;
            break;
        }
    }
    if (!source || !source->displayText || source->displayText->empty()) return;
    if (offscreen_) dc = offscreen_.get();
    const SelectedFont font_before = select_cell_font(dc, *source);
    const int mode_before = dc->setBkMode(TRANSPARENT);
    const ColorRef text_before = dc->setTextColor(source->textColor);
    const std::string text = KelOUT(source->displayText->c_str());
    // The text starts at its source's own left edge, often left of the visible columns, so that
    // the visible part falls where it would without scrolling.
    const EdgeRect text_rect{r.left + 2 + dx, r.top + dy, r.right - 2 + dx, r.bottom + dy};
    DrawCellText(dc, text.c_str(), text_rect, DT_NOPREFIX);
    dc->setTextColor(text_before);
    dc->setBkMode(mode_before);
    dc->selectFont(font_before);
}
