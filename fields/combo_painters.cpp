// Combo boxes in their three forms and menu fields (a drop-down list with its caption): the
// sunken boxes, the arrow button and, when printing a live control, its current selection.
#include "fields/field_type_painters.h"

#include "app/windows/cpr_win.h"
#include "app/windows/draw_state.h"
#include "app/windows/shape_outline.h"
#include "canvas/border_frames.h"
#include "canvas/editing_seams.h"
#include "fields/caption_step.h"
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
#include <optional>

namespace {

constexpr std::int32_t COMBO_SIMPLE = 1, COMBO_DROP_DOWN = 2, COMBO_DROP_DOWN_LIST = 3;

int up_arrow_width() {
    return system_arrow_bitmap(SystemArrow::up).width();
}

void sunken_box(DrawContext *dc, const EdgeRect &r) {
    DrawBorderStyle(dc, r.left, r.top, r.right, r.bottom, GetSysColor(COLOR_WINDOW), EDGE_SUNKEN,
                    false);
}

// The live control's current selection when printing; none on the screen.
const FieldControlQuery *printed_query(const DrawContext *dc, const GpkObject *object) {
    return IsPrinting(dc) ? ControlQueryOf(object->control) : nullptr;
}

std::optional<QString> selected_text(const FieldControlQuery *query) {
    if (!query) return std::nullopt;
    const std::optional<int> selection = query->ComboSelection();
    if (!selection) return std::nullopt;
    return query->ComboItemText(*selection);
}

void draw_selection(DrawContext *dc, const GpkObject *object, const QString &text,
                    const EdgeRect &r) {
    SavedDrawState saved(dc);
    dc->setBkMode(TRANSPARENT);
    dc->setTextColor(object->fgc);
    DrawTextInContext(dc, text, r, DT_NOPREFIX);
}

// The combo arrow centred in the button, black where it is drawn.
void draw_combo_arrow(DrawContext *dc, const EdgeRect &button) {
    SavedDrawState saved(dc);
    dc->setBkMode(OPAQUE);
    dc->setTextColor(0x000000);
    dc->setBkColor(0xFFFFFF);
    const QImage &arrow = system_arrow_bitmap(SystemArrow::combo);
    const int x = button.left + (button.right - button.left - arrow.width()) / 2;
    const int y = button.top + (button.bottom - button.top - arrow.height()) / 2;
    DrawPicture(dc, arrow, x, y, arrow.width(), arrow.height(), SRCAND);
}

// The items from the current selection down in the list part, while they fit.
void print_combo_items(DrawContext *dc, const GpkObject *object, const FieldControlQuery &query,
                       int first, const EdgeRect &list) {
    SavedDrawState saved(dc);
    dc->setBkMode(TRANSPARENT);
    dc->setTextColor(object->fgc);
    int y = list.top;
    for (int index = first;; ++index) {
        const std::optional<QString> text = query.ComboItemText(index);
        if (!text) return;
        const int height = dc->textExtent(*text).height();
        if (height <= 0 || y + height > list.bottom) return;
        DrawTextInContext(dc, *text, {list.left, y, list.right - up_arrow_width(), list.bottom},
                          DT_NOPREFIX);
        y += height;
    }
}

} // namespace

void PaintComboField(CPR_WIN *window, DrawContext *dc, GpkObject *object) {
    const std::int32_t subtype = object->subtype;
    const std::int32_t style =
        object->control ? std::int32_t(object->control->style & FIELD_STYLE_COMBO_MASK) : 0;
    if (subtype == COMBO_SIMPLE || style == COMBO_SIMPLE)
        PaintSimpleComboField(window, dc, object);
    else if (subtype == COMBO_DROP_DOWN_LIST || style == COMBO_DROP_DOWN_LIST)
        PaintDropDownListField(window, dc, object, false);
    else if (subtype == COMBO_DROP_DOWN || style == COMBO_DROP_DOWN)
        PaintDropDownComboField(window, dc, object);
}

void PaintMenuField(CPR_WIN *window, DrawContext *dc, GpkObject *object) {
    PaintDropDownListField(window, dc, object, true);
}

void PaintSimpleComboField(CPR_WIN *, DrawContext *dc, GpkObject *object) {
    SavedDrawState saved(dc);
    SelectObjectFont(dc, object);
    const int h = FontTextHeight(dc), up = up_arrow_width();
    const EdgeRect r = FieldFormRect(object);
    if (!IsPrinting(dc)) DrawDesignOutline(dc, r);
    const EdgeRect edit{r.left, r.top, r.right, std::min(r.bottom, r.top + 8 + h)};
    sunken_box(dc, edit);
    const EdgeRect list{r.left + up / 2, edit.bottom + 3, r.right, r.bottom};
    sunken_box(dc, list);
    const FieldControlQuery *query = printed_query(dc, object);
    const std::optional<int> selection = query ? query->ComboSelection() : std::nullopt;
    if (!selection) return;
    if (const std::optional<QString> text = query->ComboItemText(*selection))
        draw_selection(dc, object, *text, r);
    DrawScrollBarLook(dc, {std::max(list.left, r.right - up), list.top, r.right + 1, r.bottom + 1});
    print_combo_items(dc, object, *query, *selection, list);
}

void PaintDropDownComboField(CPR_WIN *window, DrawContext *dc, GpkObject *object) {
    SavedDrawState saved(dc);
    SelectObjectFont(dc, object);
    const int h = FontTextHeight(dc), up = up_arrow_width();
    const EdgeRect r = FieldFormRect(object);
    if (!IsPrinting(dc)) DrawDesignOutline(dc, r);
    const EdgeRect edit{r.left, r.top, std::max(r.left, r.right - 3 * up / 2),
                        std::min(r.bottom, r.top + 8 + h)};
    sunken_box(dc, edit);
    const int button_left = std::min(r.right, edit.right + up / 2);
    const EdgeRect button{button_left, edit.top, std::min(r.right, button_left + up), edit.bottom};
    DrawButtonFace(window, dc, button, true, object, false);
    draw_combo_arrow(dc, button);
    if (const std::optional<QString> text = selected_text(printed_query(dc, object)))
        draw_selection(dc, object, *text, r);
}

void PaintDropDownListField(CPR_WIN *window, DrawContext *dc, GpkObject *object,
                            bool with_caption) {
    SavedDrawState saved(dc);
    SelectObjectFont(dc, object);
    const int h = FontTextHeight(dc);
    const EdgeRect whole = FieldFormRect(object);
    EdgeRect r = whole;
    bool repaint = false;
    if (with_caption) {
        dc->setBkMode(TRANSPARENT);
        dc->setTextColor(object->fgc);
        repaint = DrawFieldCaptionStep(dc, object, r);
    }
    const EdgeRect box{r.left, r.top, r.right, std::min(r.bottom, r.top + 9 + h)};
    const std::uint32_t style = object->border & BORDER_STYLE_MASK;
    if (!style) {
        sunken_box(dc, box);
        PaintFieldFrame(window, dc, object, {box.left, box.top, box.right, box.bottom + 2});
    } else {
        PaintFieldFrame(window, dc, object, box);
        const EdgeRect frame =
            (style & BORDER_NONE) ? whole : EdgeRect{box.left, box.top, box.right, box.bottom - 1};
        DrawBorderFrame(dc, frame, object->bdc, object->bgc, object->border & ~BORDER_NONE,
                        object->line_style, ZoomedBorderWidth(window->zoomX, object->line_width),
                        object->transparent);
    }
    if ((object->line_style & 1) || box.bottom + 1 < whole.bottom)
        DrawBorderFrame(dc, whole, object->bdc, object->bgc, BORDER_NONE, object->line_style,
                        ZoomedBorderWidth(window->zoomX, object->line_width), object->transparent);
    const EdgeRect button{std::max(r.left, r.right - up_arrow_width()), r.top, r.right, box.bottom};
    DrawButtonFace(window, dc, button, true, nullptr, false);
    draw_combo_arrow(dc, button);
    if (const std::optional<QString> text = selected_text(printed_query(dc, object)))
        draw_selection(dc, object, *text, r);
    if (repaint) InvalidateObject(window, object);
}
