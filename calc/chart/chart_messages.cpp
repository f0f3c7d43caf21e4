// The chart's outer surface: the messages scripts and the refresh queue send it, the repaint
// request after a change, and the drawing entry that paints the background and hands over to
// the drawer of the kind.
#include "calc/chart/chart_field.h"

#include "calc/chart/chart_text.h"

#include "app/windows/cpr_win.h"
#include "app/windows/font_cache.h"
#include "engine/script_values.h"
#include "platform/gui/draw_context.h"
#include "platform/gui/scroll_view.h"
#include "records/cpr_field.h"
#include "records/gpk_records.h"
#include "records/layout_box.h"

#include "engine/kelgen.h"

#include <QRect>

#include <cstdio>
#include <cstring>

namespace {

constexpr int TURN_STEP = 10;
// Pixels added on each side of the object's rectangle when a repaint is requested.
constexpr int REDRAW_MARGIN = 5;

} // namespace

// Tries the box's own font, then the cached default font, and last the Qt default, so layout and
// drawing get a font even without a field.
QFont CChartField::FieldFont() const {
    if (field && field->box && field->box->font) return field->box->font->qfont;
    if (const Font *font = GetCachedFont(field ? field->window : nullptr, GetDefaultFontSpec(), 0))
        return font->qfont;
    return QFont();
}

ColorRef CChartField::BackgroundColor() const {
    return field && field->box ? field->box->background : make_color(255, 255, 255);
}

ColorRef CChartField::TextColor() const {
    return field && field->canvasObject ? field->canvasObject->fgc : 0;
}

int CChartField::OnMessage(Symbol *message) {
    return ProcessMessage(message);
}

// Returns 1 when the message was acted on and 0 when it was not. The tests run from specific to
// general: an object with slots, a non-text value, "erase", the turning words of a 3D chart, and
// last the name of a chart kind.
int CChartField::ProcessMessage(Symbol *message) {
    if (!message || message == nil_symbol() || !field) return 0;
    auto repaint = [&] {
        // The 3D setup has to follow the new data before the repaint is requested.
        if (kind == CHART_3D) Setup3D();
        RedrawArea();
        return 1;
    };
    // A message with slots is itself a chart object: the old data is dropped and the attributes
    // are read from it.
    if (has_slots(message)) {
        EraseData();
        SetAttributes(message, field->box.get());
        return repaint();
    }
    // A value that is neither an object nor text carries nothing to read, so it only asks for a
    // repaint.
    if (!IsChartText(message)) return repaint();
    const char *text = value_text(message);
    if (!text || std::strcmp(text, "erase") == 0) {
        EraseData();
        return repaint();
    }
    // Other kinds skip these words, so "up" sent to a bar chart is looked up as a kind name.
    if (kind == CHART_3D) {
        const struct {
            const char *word;
            int vertical, horizontal;
        } turns[] = {{"right", 0, TURN_STEP},
                     {"left", 0, -TURN_STEP},
                     {"up", TURN_STEP, 0},
                     {"down", -TURN_STEP, 0}};
        for (const auto &turn : turns)
            if (std::strcmp(text, turn.word) == 0) {
                turnView(turn.vertical, turn.horizontal);
                return 1;
            }
        // The word may stand anywhere in the text, but the numbers are read only when it comes
        // first. "modify 15,-20" adds 15 to the vertical and -20 to the horizontal angle; "modify
        // 15" leaves the horizontal one alone.
        if (std::strstr(text, "modify")) {
            int vertical = 0, horizontal = 0; // numbers that cannot be read count as 0
            if (std::sscanf(text, "modify %d,%d", &vertical, &horizontal) < 1) vertical = 0;
            turnView(vertical, horizontal);
            return 1;
        }
    }
    const int code = TypeFromName(text);
    // A negative code means that the text names no chart kind, and the message is refused.
    if (code < 0) return 0;
    changeKind(message, code);
    return 1;
}

// The turned angles are kept apart from the chart object's, so a re-reading keeps them.
void CChartField::turnView(int vertical, int horizontal) {
    turnedV_ += vertical;
    turnedH_ += horizontal;
    // The angles in use move by the same amount, so the turn shows without reading the attributes
    // again.
    angleV += vertical;
    angleH += horizontal;
    Setup3D();
    RedrawArea();
}

// With a bound chart object the new kind is written to its "type" slot and comes back through
// SetAttributes, so object and chart agree. Without one, kind is set directly.
void CChartField::changeKind(Symbol *message, int code) {
    Symbol *chart_object = field->boundNumber ? symbol_of_number(field->boundNumber) : nullptr;
    if (chart_object && chart_object != nil_symbol()) {
        if (Symbol *current = slot_value(chart_object, "type"); !is_no_value(current))
            delete_slot_value(chart_object, "type", current);
        // The slot keeps a shared constant, not the message, which its sender releases.
        def_slot(chart_object, "type",
                 make_constant(value_type(message), 0, 0, value_text(message)), YESSYM, MUSYM);
    }
    // Must run while kind still holds the old value; the 3D context is released only on leaving
    // the 3D kind.
    if (kind == CHART_3D && code != CHART_3D) context3D.reset();
    EraseData();
    if (chart_object && chart_object != nil_symbol())
        SetAttributes(chart_object, field->box.get());
    else
        kind = code;
    RedrawArea();
}

// Only marks the area for repainting; the pixels come later through Draw. Nothing happens while
// the field has no window, canvas object or view.
void CChartField::RedrawArea() {
    CPR_WIN *window = field ? field->window : nullptr;
    GpkObject *object = field ? field->canvasObject : nullptr;
    if (!window || !object) return;
    QWidget *view = object->side == 2 && window->panelView ? window->panelView : window->view;
    if (!view) return;
    // Normalizing first turns a negative width or height into a proper rectangle, so that the
    // margin widens it instead of shrinking it. An x of 100 and a width of 50 become 95 and 60.
    const QRect area =
        QRect(QPoint(object->dev_x, object->dev_y), QSize(object->dev_w, object->dev_h))
            .normalized()
            .adjusted(-REDRAW_MARGIN, -REDRAW_MARGIN, REDRAW_MARGIN, REDRAW_MARGIN);
    invalidate_view(view, &area);
}

void CChartField::Draw(DrawContext *dc, const EdgeRect &rect) {
    if (!dc) return;
    // The drawers take the context from drawDC, which is valid only during this call and is
    // cleared at the end.
    drawDC = dc;
    fieldRect_ = rect;
    if (!fitted) {
        // Starts from the stored offset each time, so repeated draws do not drift: an offset of 50
        // in a field at 200 gives 250.
        plotX = rect.left + plotOffsetX;
        plotY = rect.top + plotOffsetY;
    }
    // A transparent field keeps what is already painted beneath it.
    if (!field || !field->transparent) {
        const ColorRef background = BackgroundColor();
        const Brush old_brush = dc->selectBrush(solid_brush(background));
        const Pen old_pen = dc->selectPen(make_pen(PS_SOLID, 1, background));
        dc->patBlt(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, PATCOPY);
        dc->selectBrush(old_brush);
        dc->selectPen(old_pen);
    }
    switch (kind) {
    case CHART_BAR:
        DrawBar();
        break;
    case CHART_BAR_H:
        DrawBarH();
        break;
    case CHART_LINE:
        DrawLine();
        break;
    case CHART_STACK:
        DrawStack();
        break;
    case CHART_STACK_H:
        DrawStackH();
        break;
    case CHART_PIE:
        DrawPie();
        break;
    case CHART_SCATTER:
        DrawScatter();
        break;
    case CHART_HLCO:
        DrawHLCO();
        break;
    case CHART_AREA:
        DrawArea();
        break;
    case CHART_3D:
        Draw3D();
        break;
    case CHART_MIX:
        DrawMix();
        break;
    default:
        break;
    }
    drawDC = nullptr;
}
