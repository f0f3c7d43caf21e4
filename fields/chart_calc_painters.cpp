// Chart and calc fields: a small bar chart and a sheet of empty cells as mock-ups, and when
// printing the live chart or sheet through the calc layer.
#include "fields/field_type_painters.h"

#include "app/windows/cpr_win.h"
#include "app/windows/draw_state.h"
#include "app/windows/shape_outline.h"
#include "canvas/border_frames.h"
#include "fields/field_painter.h"
#include "fields/paint_modes.h"
#include "fields/painter_seams.h"
#include "fields/painter_support.h"
#include "platform/gui/draw_context.h"
#include "platform/gui/draw_text.h"
#include "records/cpr_field.h"
#include "records/gpk_records.h"

#include <algorithm>
#include <array>

namespace {

constexpr ColorRef SHEET_GREY = 0x808080, SHEET_LIGHT_GREY = 0xC0C0C0, SHEET_WHITE = 0xFFFFFF;
// Bit in the field's style; when it is set, print_sheet keeps a strip above the cells for the
// caption.
constexpr std::uint32_t CALC_HAS_TITLE = 0x10000;
constexpr int CORNER_WIDTH = 50, CORNER_HEIGHT = 24, COLUMN_STEP = 70, SCROLL_SIZE = 18;

struct MockBar {
    // Divides the plot height to give the gap above the bar, so a larger divisor makes a taller
    // bar. In a plot 120 high the gaps are 20, 60, 12 and 40, and the bars 100, 60, 108 and 80.
    int height_divisor;
    ColorRef color;
};
constexpr std::array<MockBar, 4> MOCK_BARS{
    {{6, 0x800000}, {2, 0x80FFFF}, {10, 0xFFFF00}, {3, 0x008080}}};

void mock_chart(DrawContext *dc, const GpkObject *object, const EdgeRect &r) {
    DrawDesignOutline(dc, r);
    DrawShapeOutline(dc, r.left, r.top, r.right, r.bottom, object);
    const int width = object->dev_w, height = object->dev_h;
    // Leaves a fifth of the width free at each side and an eighth of the height above and below:
    // 200 by 160 gives margins of 40 and 20 and a plot of 120 by 120.
    const EdgeRect plot{r.left + width / 5, r.top + height / 8, r.right - width / 5,
                        r.bottom - height / 8};
    // The margins come from the object's device size and not from the rectangle, so the plot can
    // turn out empty; the outline is then all that shows.
    if (plot.left >= plot.right || plot.top >= plot.bottom) return;
    // Both axes run a twentieth of the field's size past the plot, the vertical one upwards and
    // the horizontal one to the right.
    dc->moveTo(plot.left, plot.top - height / 20);
    dc->lineTo(plot.left, plot.bottom);
    dc->lineTo(plot.right + width / 20, plot.bottom);
    // The division drops the remainder, so a plot 122 wide has four bars of 30 and 2 left blank at
    // the right.
    const int q = (plot.right - plot.left) / 4, plot_height = plot.bottom - plot.top;
    for (std::size_t i = 0; i < MOCK_BARS.size(); ++i) {
        const int left = plot.left + int(i) * q;
        dc->fillRect(
            {left, plot.top + plot_height / MOCK_BARS[i].height_divisor, left + q, plot.bottom},
            solid_brush(MOCK_BARS[i].color));
    }
}

// Draws a flat cell, then a white line along the left and top and a grey one along the bottom and
// right. The two lines share their end points, and the grey one comes second, so it covers the
// white there.
void raised_cell(DrawContext *dc, const EdgeRect &c) {
    dc->selectPen(make_pen(PS_SOLID, 0, SHEET_LIGHT_GREY));
    dc->selectBrush(solid_brush(SHEET_LIGHT_GREY));
    dc->rectangle(c.left, c.top, c.right, c.bottom);
    const std::array<QPoint, 3> light{QPoint(c.left + 1, c.bottom - 1),
                                      QPoint(c.left + 1, c.top + 1),
                                      QPoint(c.right - 1, c.top + 1)};
    const std::array<QPoint, 3> shade{QPoint(c.left + 1, c.bottom - 1),
                                      QPoint(c.right - 1, c.bottom - 1),
                                      QPoint(c.right - 1, c.top + 1)};
    dc->selectPen(make_pen(PS_SOLID, 0, SHEET_WHITE));
    dc->polyline(light.data(), 3);
    dc->selectPen(make_pen(PS_SOLID, 0, SHEET_GREY));
    dc->polyline(shade.data(), 3);
}

void grid_line(DrawContext *dc, int x1, int y1, int x2, int y2) {
    dc->selectPen(make_pen(PS_SOLID, 0, SHEET_GREY));
    dc->moveTo(x1, y1);
    dc->lineTo(x2, y2);
}

void corner_square(DrawContext *dc, const EdgeRect &c) {
    dc->selectPen(make_pen(PS_SOLID, 1, 0x000000));
    dc->selectBrush(solid_brush(SHEET_LIGHT_GREY));
    dc->rectangle(c.left, c.top, c.right, c.bottom);
}

// Paints from back to front: the white sheet, the top left cell, the column heads, the row heads
// and last the scroll bars, which must cover the cells beneath them.
void mock_sheet(DrawContext *dc, const EdgeRect &r) {
    dc->selectPen(make_pen(PS_SOLID, 1, 0x000000));
    dc->selectBrush(solid_brush(SHEET_WHITE));
    dc->rectangle(r.left, r.top, r.right + 1, r.bottom + 1);
    raised_cell(dc, {r.left + 1, r.top + 1, std::min(r.right, r.left + CORNER_WIDTH),
                     std::min(r.bottom, r.top + CORNER_HEIGHT)});
    bool wider = false, taller = false;
    // Serves as the pattern for the column heads and is shifted whole; clipping is done on a copy,
    // so a cut cell does not change the next one.
    EdgeRect header{r.left + 1 + CORNER_WIDTH, r.top + 1,
                    r.left + 1 + CORNER_WIDTH + COLUMN_STEP - 1,
                    std::min(r.bottom, r.top + CORNER_HEIGHT)};
    // In a sheet from 0 to 200 the lines fall at 50, 120 and 190 and the heads span 51 to 120, 121
    // to 190 and 191 to 260. The last is cut to 200, which sets the flag for the horizontal scroll
    // bar.
    for (int x = r.left + CORNER_WIDTH; x < r.right; x += COLUMN_STEP) {
        grid_line(dc, x, r.top, x, r.bottom);
        EdgeRect cell = header;
        if (cell.right > r.right) {
            cell.right = r.right;
            wider = true;
        }
        raised_cell(dc, cell);
        header.left += COLUMN_STEP;
        header.right += COLUMN_STEP;
    }
    // The row height follows the selected font, so the caller must select it beforehand. A step of
    // h + 8 is always above 0 for a real font height, which the loop below needs to end.
    const int h = FontTextHeight(dc), row_step = h + 8;
    // The 33 is CORNER_HEIGHT + 1 + 8, so the first row is exactly one row step high; a change to
    // the corner height or to the 8 must be carried over here. With h at 16 and the top at 0, rows
    // span 25 to 49, then 49 to 73.
    EdgeRect row{r.left + 1, r.top + CORNER_HEIGHT + 1, std::min(r.right, r.left + CORNER_WIDTH),
                 r.top + 33 + h};
    for (int y = r.top + CORNER_HEIGHT; y < r.bottom; y += row_step) {
        grid_line(dc, r.left, y, r.right, y);
        EdgeRect cell = row;
        if (cell.bottom > r.bottom) {
            cell.bottom = r.bottom;
            taller = true;
        }
        raised_cell(dc, cell);
        row.top += row_step;
        row.bottom += row_step;
    }
    // In a field smaller than SCROLL_SIZE the square shrinks to the field instead of reaching past
    // its left or top edge.
    const int corner_left = std::max(r.left, r.right - SCROLL_SIZE);
    const int corner_top = std::max(r.top, r.bottom - SCROLL_SIZE);
    corner_square(dc, {corner_left, corner_top, r.right, r.bottom});
    // The square is drawn in any case, but a bar appears just where a column or row was cut off,
    // and both bars end at the square.
    if (wider) DrawScrollBarLook(dc, {r.left, corner_top, corner_left, r.bottom});
    if (taller) DrawScrollBarLook(dc, {corner_left, r.top, r.right, corner_top});
}

// Prints the cells through the calc hook first and adds the title, frame and scroll bars around
// them. It needs an object with a field record, which PaintCalcField checks.
void print_sheet(CPR_WIN *window, DrawContext *dc, const GpkObject *object, EdgeRect r) {
    const CPR_FIELD *field = object->control;
    const bool titled = field->style & CALC_HAS_TITLE;
    // A titled field from 0, 0 to 200, 100 gives a sheet of 3, 25 to 197, 97. The cells then lose
    // SCROLL_SIZE at the right and bottom for the bars and end at 179, 79.
    const EdgeRect sheet = titled ? EdgeRect{r.left + 3, r.top + 25, r.right - 3, r.bottom - 3} : r;
    const EdgeRect cells{sheet.left, sheet.top, sheet.right - SCROLL_SIZE,
                         sheet.bottom - SCROLL_SIZE};
    // If the hook draws nothing, the title, frame and bars are left out as well.
    if (!PainterHooks().drawCalc(window, field, dc, cells)) return;
    if (titled) {
        // The cells are already on the page, and a filled rectangle would wipe them out.
        dc->selectBrush(hollow_brush());
        dc->rectangle(r.left, r.top, r.right, r.bottom);
        dc->setBkMode(TRANSPARENT);
        dc->setTextColor(object->fgc);
        DrawTextInContext(dc, OutputText(field->caption.get()),
                          {r.left + 2, r.top + 2, r.right - 2, r.top + 22},
                          DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER | DT_CENTER);
        // From here on r means the sheet, so the bars land inside the title frame. It is a
        // by-value copy, and the caller's rectangle does not change.
        r = sheet;
    }
    corner_square(dc, {r.right - SCROLL_SIZE, r.bottom - SCROLL_SIZE, r.right, r.bottom});
    // The 19 is SCROLL_SIZE plus one, which sets each bar one unit in from the outer edge at its
    // full thickness. The lower limits keep a bar from turning inside out in a tiny field.
    DrawScrollBarLook(
        dc, {std::max(r.left, r.right - 19), r.top, r.right - 1, std::max(r.top, r.bottom - 19)});
    DrawScrollBarLook(
        dc, {r.left, std::max(r.top, r.bottom - 19), std::max(r.left, r.right - 19), r.bottom - 1});
}

} // namespace

// On screen the mock-up is drawn even if a live chart exists. Printing needs a field record with a
// control that is not hidden, and leaves the place blank otherwise.
void PaintChartField(CPR_WIN *window, DrawContext *dc, GpkObject *object) {
    SavedDrawState saved(dc);
    const EdgeRect r = FieldFormRect(object);
    if (!IsPrinting(dc)) {
        mock_chart(dc, object, r);
        return;
    }
    const CPR_FIELD *field = object->control;
    if (!field || !field->control || field->hidden) return;
    DrawShapeOutline(dc, r.left, r.top, r.right, r.bottom, object);
    PainterHooks().drawChart(window, field, dc, r);
}

void PaintCalcField(CPR_WIN *window, DrawContext *dc, GpkObject *object) {
    SavedDrawState saved(dc);
    // Has to come before mock_sheet, which measures this font for its row height.
    SelectObjectFont(dc, object);
    const EdgeRect r = FieldFormRect(object);
    if (!IsPrinting(dc))
        mock_sheet(dc, r);
    else if (object->control && object->control->control)
        print_sheet(window, dc, object, r);
}
