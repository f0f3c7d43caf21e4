// Scroll bar looks, sliders, track bars and lists: a mock-up of the control, and when printing
// a live list its title and the items from its top index down.
#include "fields/field_type_painters.h"

#include "app/windows/cpr_win.h"
#include "app/windows/draw_state.h"
#include "app/windows/shape_outline.h"
#include "canvas/border_frames.h"
#include "engine/script_values.h"
#include "engine/slot_lookup.h"
#include "fields/field_control_query.h"
#include "fields/field_painter.h"
#include "fields/paint_modes.h"
#include "fields/painter_support.h"
#include "platform/gui/draw_context.h"
#include "platform/gui/draw_text.h"
#include "platform/gui/system_bitmaps.h"
#include "platform/gui/system_tables.h"
#include "records/cpr_field.h"
#include "records/gpk_records.h"

#include <algorithm>

namespace {

constexpr std::uint32_t LIST_HAS_TITLE = 0x10000;
constexpr std::uint32_t CENTRED_LINE = DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER | DT_CENTER;

void draw_vertical_bar(DrawContext *dc, const EdgeRect &r) {
    const QImage &up = system_arrow_bitmap(SystemArrow::up);
    const QImage &down = system_arrow_bitmap(SystemArrow::down);
    const int width = r.right - r.left + 1, u = up.height();
    DrawPicture(dc, up, r.left, r.top, width, u, SRCCOPY);
    const int down_top = r.bottom - down.height() + 1;
    if (u < down_top - (r.top + u))
        DrawButtonFace(nullptr, dc, {r.left, r.top + u, r.right, r.top + 2 * u}, true, nullptr,
                       false);
    DrawPicture(dc, down, r.left, down_top, width, down.height(), SRCCOPY);
}

void draw_horizontal_bar(DrawContext *dc, const EdgeRect &r) {
    const QImage &left = system_arrow_bitmap(SystemArrow::left);
    const QImage &right = system_arrow_bitmap(SystemArrow::right);
    const int height = r.bottom - r.top + 1, w = left.width();
    DrawPicture(dc, left, r.left, r.top, w, height, SRCCOPY);
    const int right_left = r.right - right.width() + 1;
    if (w < right_left - (r.left + w))
        DrawButtonFace(nullptr, dc, {r.left + w, r.top, r.left + 2 * w, r.bottom}, true, nullptr,
                       false);
    DrawPicture(dc, right, right_left, r.top, right.width(), height, SRCCOPY);
}

// The title of a list with one, from its script object's "title" slot.
QString list_title(const CPR_FIELD &field) {
    if (!field.object) return QString();
    return OutputText(char_or_text_of(KelGetAttr(field.object, "title")));
}

// The items from the top index down while they fit; a failed answer ends them.
void print_list_items(DrawContext *dc, const FieldControlQuery &query, const EdgeRect &r,
                      int text_right) {
    const std::optional<int> top = query.ListTopIndex();
    if (!top) return;
    int y = r.top;
    for (int index = *top;; ++index) {
        const std::optional<QString> text = query.ListItemText(index);
        if (!text) return;
        const int height = dc->textExtent(*text).height();
        if (height <= 0 || y + height > r.bottom) return;
        DrawTextInContext(dc, *text, {r.left, y, text_right, r.bottom}, DT_NOPREFIX);
        y += height;
    }
}

} // namespace

void DrawScrollBarLook(DrawContext *dc, const EdgeRect &r) {
    {
        SavedDrawState saved(dc);
        dc->selectBrush(solid_brush(GetSysColor(COLOR_SCROLLBAR)));
        dc->selectPen(make_pen(PS_SOLID, 1, 0));
        dc->rectangle(r.left, r.top, r.right + 1, r.bottom + 1);
    }
    if (r.right - r.left < r.bottom - r.top)
        draw_vertical_bar(dc, r);
    else
        draw_horizontal_bar(dc, r);
}

void PaintSliderField(CPR_WIN *, DrawContext *dc, GpkObject *object) {
    DrawScrollBarLook(dc, FieldFormRect(object));
}

void PaintTrackBarField(CPR_WIN *, DrawContext *dc, GpkObject *object) {
    DrawScrollBarLook(dc, FieldFormRect(object));
}

void PaintListField(CPR_WIN *window, DrawContext *dc, GpkObject *object) {
    SavedDrawState saved(dc);
    SelectObjectFont(dc, object);
    EdgeRect r = FieldFormRect(object);
    PaintFieldFrame(window, dc, object, r);
    PaintFieldBorder(window, dc, object, r);
    const FieldControlQuery *query = IsPrinting(dc) ? ControlQueryOf(object->control) : nullptr;
    if (query && (object->control->style & LIST_HAS_TITLE)) {
        dc->rectangle(r.left, r.top, r.right, r.bottom);
        dc->setBkMode(TRANSPARENT);
        dc->setTextColor(object->fgc);
        DrawTextInContext(dc, list_title(*object->control),
                          {r.left + 2, r.top + 2, r.right - 2, r.top + 22}, CENTRED_LINE);
        r = {r.left + 3, r.top + 25, r.right - 3, r.bottom - 3};
    }
    if (!(object->border & BORDER_STYLE_MASK))
        DrawBorderStyle(dc, r.left, r.top, r.right, r.bottom, object->bgc, EDGE_SUNKEN, false);
    const int arrow_width = system_arrow_bitmap(SystemArrow::up).width();
    DrawScrollBarLook(
        dc, {std::max(r.left, r.right - arrow_width) - 1, r.top, r.right - 1, r.bottom - 1});
    if (!query) return;
    dc->setBkMode(TRANSPARENT);
    dc->setTextColor(object->fgc);
    print_list_items(dc, *query, r, r.right - arrow_width);
}
