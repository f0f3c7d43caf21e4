// Labels: on a canvas from the object alone or from its field record, and as the owner
// drawing of the label control. The three sources differ only in where the attributes come
// from; the drawing is one.
#include "fields/field_type_painters.h"

#include "app/windows/cpr_win.h"
#include "app/windows/draw_state.h"
#include "app/windows/shape_outline.h"
#include "canvas/border_frames.h"
#include "fields/field_control.h"
#include "fields/field_painter.h"
#include "fields/paint_modes.h"
#include "fields/painter_support.h"
#include "platform/gui/controls.h"
#include "platform/gui/draw_context.h"
#include "platform/gui/draw_text.h"
#include "platform/gui/fonts.h"
#include "records/cpr_field.h"
#include "records/gpk_records.h"
#include "records/layout_box.h"

#include <QWidget>

namespace {

struct LabelLook {
    bool from_object = true; // no field record: design aids and the placeholder
    bool hollow = false;
    std::uint32_t style = 0;
    ColorRef fill = 0, text_color = 0;
    const Font *font = nullptr;
    QString text;
    int alignment = 0;
    EdgeRect rect;
    int padding_x = 0, padding_y = 0;
};

// Takes what both field-based looks share. A field without a box leaves the colours at 0 and the
// font null, and draw_label then keeps the font the context already has.
void take_field_layout(LabelLook &look, const CPR_FIELD &field) {
    look.from_object = false;
    look.hollow = field.transparent != 0;
    look.style = field.borderStyle;
    look.alignment = field.alignment;
    if (field.box) {
        look.fill = field.box->background;
        look.text_color = field.box->foreground;
        look.font = field.box->font;
    }
}

LabelLook look_of_object(const GpkObject *object) {
    LabelLook look;
    look.hollow = object->border & BORDER_FIELD_EXTRA;
    look.style = object->border & BORDER_STYLE_MASK;
    look.fill = object->bgc;
    look.text_color = object->fgc;
    look.font = object->font;
    look.text = OutputText(object->name);
    look.alignment = object->label_align;
    look.rect = FieldFormRect(object);
    return look;
}

LabelLook look_from_field(const GpkObject *object, const CPR_FIELD &field) {
    LabelLook look;
    take_field_layout(look, field);
    // The object's name comes before the field's caption here; look_of_given_field prefers the
    // caption.
    look.text = OutputText(object->name ? object->name : field.caption.get());
    look.rect = FieldFormRect(object);
    return look;
}

LabelLook look_of_given_field(const CPR_FIELD &field) {
    LabelLook look;
    take_field_layout(look, field);
    look.padding_x = field.paddingX;
    look.padding_y = field.paddingY;
    // With a live control the text is its window's and the rectangle starts at 0, 0, because the
    // drawing happens in the control's own client area. Without one, the canvas object supplies
    // the rectangle, which stays empty when there is no object either.
    if (const FieldControl *control = FieldControl::Of(field.control)) {
        look.text = GetWindowText(control->handle());
        const QRect client = field.control->rect();
        look.rect = {0, 0, client.width(), client.height()};
    } else {
        const GpkObject *shown = field.canvasObject;
        look.text = OutputText(field.caption ? field.caption.get() : shown ? shown->name : nullptr);
        if (shown) look.rect = FieldFormRect(shown);
    }
    // Makes room for the frame: (0, 0, 100, 20) becomes (2, 2, 97, 17). A groove is not among the
    // tested styles, so its rectangle stays whole although it gets an edge as well.
    if (look.style & (BORDER_SUNK | BORDER_RAISED | BORDER_RECTANGLE | BORDER_DOUBLE))
        look.rect = {look.rect.left + 2, look.rect.top + 2, look.rect.right - 3,
                     look.rect.bottom - 3};
    return look;
}

// The order of the tests is the precedence when several bits are set: sunk wins over raised,
// raised over the plain frames, and groove comes last. -1 means no edge, which draw_label tells by
// its sign.
int edge_of_style(std::uint32_t style) {
    if (style & BORDER_SUNK) return EDGE_SUNKEN;
    if (style & BORDER_RAISED) return EDGE_RAISED;
    if (style & (BORDER_RECTANGLE | BORDER_DOUBLE)) return EDGE_BLACK_FRAME;
    if (style & BORDER_GROOVE) return EDGE_ETCHED;
    return -1;
}

void draw_label(DrawContext *dc, const LabelLook &look) {
    SavedDrawState saved(dc);
    const EdgeRect &r = look.rect;
    // With an edge, the fill colour and the hollow flag are handed to the border drawing; without
    // one, the background is filled here unless the label is hollow.
    if (const int edge = edge_of_style(look.style); edge >= 0) {
        DrawBorderStyle(dc, r.left, r.top, r.right, r.bottom, look.fill, edge, look.hollow);
    } else {
        if (!look.hollow)
            dc->fillRect({r.left - 1, r.top - 1, r.right, r.bottom}, solid_brush(look.fill));
        // The outline is a design aid: it appears only for a label without a field record and an
        // edge, and never on paper.
        if (look.from_object && !IsPrinting(dc)) DrawDesignOutline(dc, r);
    }
    if (look.font) dc->selectFont(SelectedFont{look.font->qfont, look.font->escapement});
    dc->setBkMode(TRANSPARENT);
    dc->setTextColor(look.text_color);
    EdgeRect text_rect{r.left + 1, r.top, r.right, r.bottom};
    // An empty label ends here: one without a field record shows its type's name as a centred
    // placeholder, except in print, and others show nothing more.
    if (look.text.isEmpty()) {
        if (look.from_object && !IsPrinting(dc))
            DrawTextInContext(dc, FieldTypeDisplayName(NAME_LABEL), text_rect,
                              DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        return;
    }
    // Padding comes off both sides: a padding_x of 4 narrows a text rectangle from 1..100 to
    // 5..96. Only look_of_given_field sets it, so the other two sources draw unpadded.
    text_rect = {text_rect.left + look.padding_x, text_rect.top + look.padding_y,
                 text_rect.right - look.padding_x, text_rect.bottom - look.padding_y};
    DrawTextInContext(dc, look.text, text_rect, LabelTextFormat(look.text, look.alignment));
}

} // namespace

// A line feed anywhere switches to wrapped text starting at the top, because DT_VCENTER works only
// together with DT_SINGLELINE. Alignment 1 centres, 2 sets right and any other value sets left;
// ampersands are drawn as they stand.
std::uint32_t LabelTextFormat(const QString &text, int alignment) {
    std::uint32_t format = text.contains(u'\n') ? DT_NOPREFIX | DT_EXTERNALLEADING | DT_WORDBREAK
                                                : DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER;
    if (alignment == 1) format |= DT_CENTER;
    if (alignment == 2) format |= DT_RIGHT;
    return format;
}

void PaintLabelField(CPR_WIN *, DrawContext *dc, GpkObject *object, const CPR_FIELD *field,
                     bool from_field) {
    // An object passed alone but tied to a field record is painted from that record. This comes
    // before the hidden test, so a hidden field found this way also suppresses its label.
    if (!field && !from_field && object && object->control) {
        field = object->control;
        from_field = true;
    }
    if (field && field->hidden) return;
    if (!field) {
        if (object) draw_label(dc, look_of_object(object));
    } else if (from_field) {
        if (object) draw_label(dc, look_from_field(object, *field));
    } else {
        // The one path that needs no object: the rectangle comes from the field's control or
        // canvas object.
        draw_label(dc, look_of_given_field(*field));
    }
}
