#include "app/windows/shape_outline.h"

#include "app/windows/draw_state.h"
#include "platform/gui/draw_context.h"
#include "platform/gui/system_tables.h"
#include "records/cpr_field.h"
#include "records/gpk_records.h"

#include <array>

namespace {

// One ring of a control edge around the inclusive box: the top row and left column in one
// colour, the bottom row and right column (with the corners they end in) in the other.
void edge_ring(DrawContext *dc, int l, int t, int r, int b, ColorRef top_left,
               ColorRef bottom_right) {
    const Brush tl = solid_brush(top_left), br = solid_brush(bottom_right);
    dc->fillRect({l, t, r, t + 1}, tl);
    dc->fillRect({l, t, l + 1, b}, tl);
    dc->fillRect({l, b, r + 1, b + 1}, br);
    dc->fillRect({r, t, r + 1, b}, br);
}

struct OutlineLook {
    std::uint32_t style;
    bool transparent;
    ColorRef a, b;
};

OutlineLook look_of(const GpkObject *object) {
    if (const CPR_FIELD *field = object->control) {
        const LayoutBox *box = field->box.get();
        return {field->borderStyle, field->transparent != 0, box ? box->background : 0xFFFFFF,
                box ? box->text : 0};
    }
    return {object->border & ~BORDER_FIELD_EXTRA, object->transparent != 0, object->bgc,
            object->fgc};
}

} // namespace

void DrawBorderStyle(DrawContext *dc, int left, int top, int right, int bottom, ColorRef fill,
                     int style, bool hollow) {
    if (!dc) return;
    SavedDrawState saved(dc);
    if (style == EDGE_BLACK_FRAME) {
        dc->selectPen(make_pen(PS_SOLID, 1, 0));
        dc->selectBrush(hollow ? hollow_brush() : solid_brush(fill));
        dc->rectangle(left - 1, top - 1, right + 2, bottom + 2);
        return;
    }
    ColorRef outer_tl, outer_br, inner_tl, inner_br;
    switch (style) {
    case EDGE_SUNKEN:
        outer_tl = GetSysColor(COLOR_BTNSHADOW), inner_tl = 0;
        outer_br = GetSysColor(COLOR_BTNHIGHLIGHT), inner_br = GetSysColor(COLOR_BTNFACE);
        break;
    case EDGE_RAISED:
        outer_tl = GetSysColor(COLOR_BTNFACE), inner_tl = GetSysColor(COLOR_BTNHIGHLIGHT);
        outer_br = 0, inner_br = GetSysColor(COLOR_BTNSHADOW);
        break;
    case EDGE_ETCHED:
        outer_tl = inner_br = GetSysColor(COLOR_BTNSHADOW);
        outer_br = inner_tl = GetSysColor(COLOR_BTNHIGHLIGHT);
        break;
    default:
        return;
    }
    if (!hollow) dc->fillRect({left, top, right + 1, bottom + 1}, solid_brush(fill));
    edge_ring(dc, left - 2, top - 2, right + 2, bottom + 2, outer_tl, outer_br);
    edge_ring(dc, left - 1, top - 1, right + 1, bottom + 1, inner_tl, inner_br);
}

void DrawShapeOutline(DrawContext *dc, int left, int top, int right, int bottom,
                      const GpkObject *object) {
    if (!dc || !object) return;
    OutlineLook look = look_of(object);
    if (look.style == 0) look.style = object->side == 1 ? BORDER_NONE : BORDER_RECTANGLE;
    SavedDrawState saved(dc);
    const Pen pen_a = make_pen(PS_SOLID, 1, look.a), pen_b = make_pen(PS_SOLID, 1, look.b);
    const Brush fill = look.transparent ? hollow_brush() : solid_brush(look.a);
    const Pen outline = look.transparent ? null_pen() : pen_a;
    dc->setRop2(R2_COPYPEN);
    dc->selectBrush(fill);
    dc->selectPen(outline);
    switch (look.style) {
    case BORDER_NONE:
        dc->rectangle(left, top, right + 1, bottom + 1);
        break;
    case BORDER_UNDERLINE:
        dc->rectangle(left, top, right + 1, bottom + 1);
        dc->selectPen(pen_b);
        dc->moveTo(left, bottom + 1);
        dc->lineTo(right, bottom + 1);
        break;
    case BORDER_HALF:
        dc->rectangle(left, top, right + 1, bottom + 1);
        dc->selectPen(pen_b);
        dc->moveTo(left - 1, top);
        dc->lineTo(left - 1, bottom + 1);
        dc->lineTo(right, bottom + 1);
        break;
    case BORDER_SHADOW: {
        const std::array<QPoint, 6> shadow{
            QPoint(right + 3, top + 3),    QPoint(right + 3, bottom + 3),
            QPoint(left + 3, bottom + 3),  QPoint(left + 3, bottom + 1),
            QPoint(right + 1, bottom + 1), QPoint(right + 1, top + 3)};
        dc->selectPen(pen_b);
        dc->selectBrush(solid_brush(look.b));
        dc->polygon(shadow.data(), int(shadow.size()));
        dc->selectBrush(fill);
        dc->rectangle(left - 1, top - 1, right + 1, bottom + 1);
        dc->selectBrush(fill);
        dc->selectPen(outline);
        break;
    }
    case BORDER_RECTANGLE:
    case BORDER_DOUBLE:
        DrawBorderStyle(dc, left, top, right, bottom, look.a, EDGE_BLACK_FRAME, look.transparent);
        break;
    case BORDER_SUNK:
        DrawBorderStyle(dc, left, top, right, bottom, look.a, EDGE_SUNKEN, look.transparent);
        break;
    case BORDER_RAISED:
        DrawBorderStyle(dc, left, top, right, bottom, look.a, EDGE_RAISED, look.transparent);
        break;
    default:
        break; // ridge, groove and combinations draw nothing here
    }
}
