// Text and numeric fields (the caption, the box and, when printing, the value), and the group
// box family (group boxes, trees, list views): a frame whose top line the caption cuts.
#include "fields/field_type_painters.h"

#include "app/windows/cpr_win.h"
#include "app/windows/draw_state.h"
#include "app/windows/shape_outline.h"
#include "canvas/border_frames.h"
#include "canvas/editing_seams.h"
#include "fields/caption_step.h"
#include "fields/field_painter.h"
#include "fields/paint_modes.h"
#include "fields/painter_support.h"
#include "platform/gui/draw_context.h"
#include "platform/gui/draw_text.h"
#include "records/cpr_field.h"
#include "records/field_type_codes.h"
#include "records/gpk_records.h"
#include "records/layout_box.h"

namespace {

constexpr std::int32_t PASSWORD_SUBTYPE = 0xFFFF;

void line_breaks_as_dots(QString &text) {
    for (QChar &c : text)
        if (c == u'\r' || c == u'\n') c = u'.';
}

QString text_field_placeholder(const GpkObject *object) {
    if (object->field_type == FIELD_NUMERIC) return FieldTypeDisplayName(NAME_NUMERIC);
    if (object->subtype == PASSWORD_SUBTYPE) return QStringLiteral("********");
    return FieldTypeDisplayName(NAME_TEXT);
}

// The box: sunken when the object has no border style of its own, else its border.
void text_field_box(CPR_WIN *window, DrawContext *dc, GpkObject *object, const EdgeRect &box) {
    if (!(object->border & BORDER_STYLE_MASK)) {
        const std::uint32_t border = object->border;
        object->border = border | BORDER_SUNK;
        DrawShapeOutline(dc, box.left, box.top, box.right, box.bottom, object);
        object->border = border;
        PaintFieldFrame(window, dc, object, EdgeRect{});
        return;
    }
    PaintFieldFrame(window, dc, object, EdgeRect{});
    DrawBorderFrame(dc, FieldFormRect(object), object->bdc, object->bgc, object->border,
                    object->line_style, ZoomedBorderWidth(window->zoomX, object->line_width),
                    object->transparent);
}

void paint_group_box_family(CPR_WIN *window, DrawContext *dc, GpkObject *object,
                            std::uint32_t placeholder) {
    SavedDrawState saved(dc);
    SelectObjectFont(dc, object);
    const EdgeRect r = FieldFormRect(object);
    const QString caption = FieldCaption(dc, object, placeholder);
    const QRect measured =
        layout_text(dc->font().font, caption,
                    QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)),
                    DT_CALCRECT | DT_SINGLELINE)
            .bounds;
    dc->selectPen(make_pen(PS_SOLID, 0, 0x000000));
    dc->selectBrush(hollow_brush());
    dc->setBkMode(TRANSPARENT);
    dc->rectangle(r.left, r.top + 1 + measured.height() / 2, r.right + 1, r.bottom + 1);
    dc->setTextColor(object->fgc);
    dc->setBkMode(OPAQUE);
    dc->setBkColor(FieldFaceColor(window, object));
    DrawTextInContext(
        dc, caption,
        {measured.left() + 8, measured.top(), measured.right() + 1 + 8, measured.bottom() + 1},
        DT_SINGLELINE | DT_BOTTOM);
}

} // namespace

PlainTextLook PrintedTextFieldLook(const GpkObject *object, const EdgeRect &box) {
    PlainTextLook look;
    look.color = object->fgc;
    look.text = OutputText(object->display_text);
    const CPR_FIELD *field = object->control;
    const bool numeric = object->field_type == FIELD_NUMERIC;
    look.flags = DT_NOPREFIX | (numeric ? DT_RIGHT : 0);
    if (!field) {
        line_breaks_as_dots(look.text);
        return look;
    }
    if (numeric) return look;
    const int line_height = field->box ? field->box->lineHeight : 0;
    if (field->multiLine || (line_height > 0 && (box.bottom - box.top) / line_height >= 2))
        look.flags |= DT_WORDBREAK;
    else
        line_breaks_as_dots(look.text);
    return look;
}

void PaintTextField(CPR_WIN *window, DrawContext *dc, GpkObject *object) {
    ZoomedFontScope zoomed(window, object);
    SavedDrawState saved(dc);
    SelectObjectFont(dc, object);
    dc->setBkMode(TRANSPARENT);
    dc->setTextColor(object->fgc);
    EdgeRect box = FieldFormRect(object);
    const bool repaint = DrawFieldCaptionStep(dc, object, box);
    text_field_box(window, dc, object, box);
    const EdgeRect text_rect{box.left + 1, box.top, box.right, box.bottom};
    if (!IsPrinting(dc)) {
        DrawTextInContext(dc, text_field_placeholder(object), text_rect,
                          DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    } else if (object->display_text) {
        const PlainTextLook look = PrintedTextFieldLook(object, box);
        DrawTextInContext(dc, look.text, text_rect, look.flags);
    }
    if (repaint) InvalidateObject(window, object);
}

void PaintGroupBoxField(CPR_WIN *window, DrawContext *dc, GpkObject *object) {
    paint_group_box_family(window, dc, object, NAME_GROUP_BOX);
}

void PaintTreeField(CPR_WIN *window, DrawContext *dc, GpkObject *object) {
    paint_group_box_family(window, dc, object, NAME_TREE);
}

void PaintListViewField(CPR_WIN *window, DrawContext *dc, GpkObject *object) {
    paint_group_box_family(window, dc, object, NAME_LISTVIEW);
}
