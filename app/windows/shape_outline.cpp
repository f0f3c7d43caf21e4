/*
 * Draws the outlines of objects pixel by pixel. DrawShapeOutline takes style and colours from the
 * object or its field through look_of, draws the flat styles itself and passes the framed ones to
 * DrawBorderStyle, which builds raised, sunken and etched edges from frame_stroke lines in system
 * colours. Both hold a SavedDrawState while they change the brush and pen of the caller's context.
 */
#include "app/windows/shape_outline.h"

#include "app/windows/draw_state.h"
#include "platform/gui/draw_context.h"
#include "platform/gui/system_tables.h"
#include "records/cpr_field.h"
#include "records/gpk_records.h"

#include <QPoint>

#include <array>
#include <cstddef>
#include <initializer_list>

namespace {

// One open polyline of a frame, one pixel wide, of axis-aligned segments: each segment
// covers its start and stops before its end, so a joint belongs to the segment it starts.
void frame_stroke(DrawContext *dc, ColorRef color, std::initializer_list<QPoint> points) {
    const Brush pen_colour = solid_brush(color);
    const QPoint *p = points.begin();
    // The direction matters, as the start pixel is covered and the end pixel is not: x 10 to 14
    // paints 10 to 13, while 14 to 10 paints 14 down to 11. Diagonal and zero-length segments
    // paint nothing.
    for (std::size_t i = 1; i < points.size(); ++i) {
        const QPoint a = p[i - 1], b = p[i];
        if (a.y() == b.y() && a.x() != b.x())
            dc->fillRect(a.x() < b.x() ? EdgeRect{a.x(), a.y(), b.x(), a.y() + 1}
                                       : EdgeRect{b.x() + 1, a.y(), a.x() + 1, a.y() + 1},
                         pen_colour);
        else if (a.x() == b.x() && a.y() != b.y())
            dc->fillRect(a.y() < b.y() ? EdgeRect{a.x(), a.y(), a.x() + 1, b.y()}
                                       : EdgeRect{a.x(), b.y() + 1, a.x() + 1, a.y() + 1},
                         pen_colour);
    }
}

struct OutlineLook {
    std::uint32_t style;
    bool transparent;
    ColorRef a, b;
};

// The control's field is the source when there is one; without a layout box it counts as white
// with black text. In the result a is the background and b the text or foreground colour.
OutlineLook look_of(const GpkObject *object) {
    if (const CPR_FIELD *field = object->control) {
        const LayoutBox *box = field->box.get();
        return {ShownBorderStyle(*field), field->transparent != 0, box ? box->background : 0xFFFFFF,
                box ? box->text : 0};
    }
    return {object->border & ~BORDER_FIELD_EXTRA, object->transparent != 0, object->bgc,
            object->fgc};
}

} // namespace

void DrawBorderStyle(DrawContext *dc, int left, int top, int right, int bottom, ColorRef fill,
                     int style, bool hollow) {
    if (!dc) return;
    if (style != EDGE_SUNKEN && style != EDGE_RAISED && style != EDGE_BLACK_FRAME &&
        style != EDGE_ETCHED)
        return;
    SavedDrawState saved(dc);
    dc->selectBrush(hollow ? hollow_brush() : solid_brush(fill));
    const ColorRef face = GetSysColor(COLOR_BTNFACE), shadow = GetSysColor(COLOR_BTNSHADOW);
    const ColorRef highlight = GetSysColor(COLOR_BTNHIGHLIGHT), black = 0;
    const int l = left, t = top, r = right, b = bottom;
    if (style == EDGE_BLACK_FRAME) {
        dc->selectPen(make_pen(PS_SOLID, 1, black));
        dc->rectangle(l - 1, t - 1, r + 2, b + 2);
        return;
    }
    if (style == EDGE_ETCHED) {
        dc->selectPen(make_pen(PS_SOLID, 1, face));
        dc->rectangle(l, t, r, b);
        // The shadow loop below must come last, as it shares two pixels with this stroke: in a box
        // from 0, 0 to 20, 10 they are 18, 1 and 1, 8.
        frame_stroke(dc, highlight, {{l + 1, b - 2}, {l + 1, t + 1}, {r - 1, t + 1}});
        frame_stroke(dc, highlight, {{l, b - 1}, {r - 1, b - 1}, {r - 1, t - 1}});
        frame_stroke(dc, shadow, {{l, b - 2}, {l, t}, {r - 2, t}, {r - 2, b - 2}, {l, b - 2}});
        return;
    }
    // Raised and sunken edges reach two pixels outside the given rectangle: left 10 and right 50
    // give 8 and 52.
    const int L = l - 2, T = t - 2, R = r + 2, B = b + 2;
    dc->selectPen(make_pen(PS_SOLID, 1, face));
    dc->rectangle(L, T, R, B);
    if (style == EDGE_SUNKEN) {
        frame_stroke(dc, shadow, {{L, B}, {L, T}, {R + 1, T}});
        frame_stroke(dc, black, {{L + 1, B - 1}, {L + 1, T + 1}, {R - 1, T + 1}});
        // Starts at L + 1 and stops before T, so the bottom left and top right corners keep the
        // shadow colour.
        frame_stroke(dc, highlight, {{L + 1, B}, {R, B}, {R, T}});
        frame_stroke(dc, face, {{L + 1, B - 1}, {R - 1, B - 1}, {R - 1, T + 1}});
    } else {
        frame_stroke(dc, highlight, {{L, B}, {L, T}, {R + 1, T}});
        frame_stroke(dc, shadow, {{L + 1, B}, {R, B}, {R, T}});
    }
}

void DrawShapeOutline(DrawContext *dc, int left, int top, int right, int bottom,
                      const GpkObject *object) {
    if (!dc || !object) return;
    OutlineLook look = look_of(object);
    // A style of 0 is settled by side: 1 gives no border, other values the rectangle.
    if (look.style == 0) look.style = object->side == 1 ? BORDER_NONE : BORDER_RECTANGLE;
    SavedDrawState saved(dc);
    const Pen pen_a = make_pen(PS_SOLID, 1, look.a), pen_b = make_pen(PS_SOLID, 1, look.b);
    // The outline has the fill's colour, so it does not stand out as a border; a transparent
    // object gets neither fill nor outline from this pair.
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
        // An L to the right and below, 3 pixels off: for 0, 0 to 100, 50 it runs from 103, 3 down
        // to 103, 53 and left to 3, 53. The body is painted after it.
        const std::array<QPoint, 6> shadow{
            QPoint(right + 3, top + 3),    QPoint(right + 3, bottom + 3),
            QPoint(left + 3, bottom + 3),  QPoint(left + 3, bottom + 1),
            QPoint(right + 1, bottom + 1), QPoint(right + 1, top + 3)};
        dc->selectPen(pen_b);
        dc->selectBrush(solid_brush(look.b));
        dc->polygon(shadow.data(), int(shadow.size()));
        // Only the brush goes back; pen_b stays selected, so the body gets an outline in look.b,
        // also when transparent.
        dc->selectBrush(fill);
        dc->rectangle(left - 1, top - 1, right + 1, bottom + 1);
        dc->selectBrush(fill);
        dc->selectPen(outline);
        break;
    }
    case BORDER_RECTANGLE:
    case BORDER_DOUBLE:
        // look.a serves only as the fill; the frame is black whatever look.b holds.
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
