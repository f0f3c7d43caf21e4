// Placing a field in its window's flow and giving it its native control or caption.
#include "fields/attach_table.h"
#include "fields/field_commands.h"
#include "fields/field_control.h"
#include "fields/field_control_classes.h"
#include "fields/field_documents.h"
#include "fields/field_layout.h"
#include "fields/field_record.h"
#include "fields/window_fields.h"
#include "records/cpr_field.h"
#include "records/field_type_codes.h"
#include "records/gpk_records.h"

#include "app/windows/cpr_win.h"
#include "app/windows/window_messages.h"
#include "engine/script_values.h"

#include "engine/kelgen.h"
#include "engine/slot_lookup.h"
#include "platform/gui/ansi_text.h"
#include "platform/gui/controls.h"
#include "platform/gui/fonts.h"
#include "platform/gui/window_handles.h"

#include <QFontMetrics>
#include <QWidget>

#include <cstring>

namespace {

bool is_dialog_kind(const CPR_WIN *window) {
    return window && window->kind == WINDOW_DIALOG;
}

bool has_label(const CPR_FIELD *field) {
    return field->caption && field->caption.get()[0] != '\0';
}

// The caption static beside the control at R; R moves right outside dialog-kind windows.
void make_caption(CPR_FIELD *field, QWidget *parent, QRect &r) {
    const QString text = ansi_to_qstring(KelOUT(field->caption.get()));
    QFont font = field->box && field->box->font ? field->box->font->qfont : parent->font();
    QFontMetrics metrics(font);
    const int cx = metrics.horizontalAdvance(text), cy = metrics.height();
    const int average = text_metrics(font).tmAveCharWidth;
    CaptionPlace c = PlaceCaption(r.left(), r.top(), r.height(), cx, cy, average,
                                  field->type == FIELD_MENU, is_dialog_kind(field->window));
    r.translate(c.controlShift, 0);
    WindowStyle style = WS_CHILD | WS_CLIPSIBLINGS | (field->hidden ? 0 : WS_VISIBLE);
    QRect place(QPoint(c.left, c.top), QPoint(c.right - 1, c.bottom - 1));
    WindowHandle caption =
        CreateControl(STATIC_CLASS, style, text, place, handle_for_widget(parent), 0);
    DestroyFieldWindow(field->captionControl);
    field->captionControl = widget_of(caption);
}

void set_rect(CPR_FIELD *field, const QRect &r, int dx, int dy) {
    field->rect[0] = r.left() - dx;
    field->rect[1] = r.top() - dy;
    field->rect[2] = r.left() + r.width() - dx;
    field->rect[3] = r.top() + r.height() - dy;
}

// The object's own "value" attribute when it is an int, applied after the field's value.
void apply_int_value_attribute(CPR_FIELD *field, FieldControl *control) {
    if (is_no_value(field->object)) return;
    Symbol *attribute = KelGetAttr(field->object, "value");
    if (!is_no_value(attribute) && value_type(attribute) == TYPE_INT)
        control->HandleMessage(attribute);
}

bool applies_label_first(int type) {
    return type == FIELD_LIST || type == FIELD_COMBO_BOX;
}

bool adds_tooltip_at_creation(int type) {
    return type == FIELD_IMAGE || type == FIELD_BITMAP || type == FIELD_SLIDER ||
           type == FIELD_BOX || type == FIELD_TRACKBAR;
}

// A drawn label on a canvas shows its value's text.
void show_drawn_label(CPR_FIELD *field) {
    GpkObject *object = field->canvasObject;
    if (!object || is_no_value(field->initialValue)) return;
    Symbol *text = value_to_char_value(field->initialValue);
    const char *own = value_text(text);
    engine_free(object->display_text);
    object->display_text = engine_text_copy(own ? own : "");
    free_value(text);
    if (field->window && field->window->view) field->window->view->update();
}

void create_class_control(CPR_FIELD *field, QWidget *parent, const QRect &r) {
    FieldControlMaker maker = FieldControlClassOf(field->type);
    if (!maker) return;
    FieldControl *control = maker(field);
    if (!control->Create(field->caption.get(), r, parent)) {
        // No window to own the object: the field stays without a control.
        control->Forget();
        delete control;
        return;
    }
    field->childId = control->childId();
    field->control = control->widget();
    if (applies_label_first(field->type) && has_label(field)) {
        Symbol *label = make_text(field->caption.get());
        control->HandleMessage(label);
        free_value(label);
    }
    if (!is_no_value(field->initialValue)) control->HandleMessage(field->initialValue);
    if (field->type == FIELD_MENU || applies_label_first(field->type))
        apply_int_value_attribute(field, control);
    if (adds_tooltip_at_creation(field->type)) control->AddToolTip();
}
// A movie plays the file its value names, or else its label.
void open_movie_file(CPR_FIELD *field) {
    if (!field->control) return;
    if (const char *file = char_or_text_of(field->value.get()))
        SendVideoCommand(field, file);
    else if (has_label(field))
        SendVideoCommand(field, field->caption.get());
}
} // namespace

int CPR_FIELD::ComputeLayout(int *column, int *row, int *x, int *y, int *width) {
    const LayoutBox *w = window ? window->layoutBox.get() : nullptr;
    if (!w || !box) return 1;
    FieldFlowWindow flow{w->charWidth, w->lineHeight, w->width, window->panelSide,
                         is_dialog_kind(window)};
    FieldFlowItem item{type, caption.get(), orientation};
    FieldFlowBox b{box->x, box->y, box->width, box->height, box->scale, box->charWidth};
    FieldFlowPlace place = FlowField(flow, item, b, *column, *row);
    box->x = b.x;
    box->y = b.y;
    box->width = b.width;
    box->height = b.height;
    *x = place.x;
    *y = place.y;
    *width = place.width;
    return 1;
}

int CPR_FIELD::GetCellGeometry(int *x, int *y, int *width, int *height) {
    if (!box) return 1;
    *x = box->x;
    *y = box->y;
    if (box->scale != SCALE_PIXEL && window) CellToPixel(window, box->x, box->y, x, y);
    *width = box->width;
    *height = box->height <= 1 ? box->lineHeight : box->height;
    return 1;
}

int CPR_FIELD::CreateControl(int, int x, int y, int width, int side) {
    if (type == FIELD_NONE) type = FIELD_TEXT;
    if (!window || !window->view) return 0;
    return CreateControlOfType(window->view, x, y, width, side);
}

int CPR_FIELD::CreateControlOfType(QWidget *parent, int x, int y, int width, int) {
    if (type == FIELD_NONE) type = FIELD_TEXT;
    if (!box || !parent) return 1;
    std::int32_t r[4];
    box->GetRect(r);
    QRect place(x, y, width, r[3] - r[1]);
    const bool dialog = is_dialog_kind(window);
    switch (type) {
    case FIELD_TEXT:
    case FIELD_NUMERIC:
        if (has_label(this)) make_caption(this, parent, place);
        set_rect(this, place, window ? window->pageOriginX : 0, window ? window->pageOriginY : 0);
        if (dialog) create_class_control(this, parent, place);
        break;
    case FIELD_MENU:
        if (has_label(this)) make_caption(this, parent, place);
        set_rect(this, place, 0, 0);
        create_class_control(this, parent, place);
        break;
    case FIELD_LABEL:
        if (dialog)
            create_class_control(this, parent, place);
        else
            show_drawn_label(this);
        break;
    case FIELD_SEPARATOR:
    case FIELD_HOT_AREA:
    case FIELD_VIDEO:
    case FIELD_CHART:
    case FIELD_CONTAINER:
        break;
    case FIELD_CALC:
        MakeFieldCalcFrame(this, parent, x, y, width);
        break;
    case FIELD_MOVIE:
        create_class_control(this, parent, place);
        open_movie_file(this);
        break;
    default:
        create_class_control(this, parent, place);
        break;
    }
    if (captionControl) {
        if (box->font) captionControl->setFont(box->font->qfont);
        captionControl->raise();
    }
    if (control && type != FIELD_CHART && type != FIELD_TABS) control->raise();
    return 1;
}

void CPR_FIELD::DestroyControl() {
    // A field without its control validates nothing more.
    if (FieldUnderValidation.field == this) RemoveInputHooks();
    DestroyFieldWindow(captionControl);
    DetachFieldFromAll(this);
    if (!control) return;
    if (type == FIELD_MOVIE) SendVideoCommand(this, "CLOSE_WAIT");
    if (FieldControl *object = FieldControl::Of(control)) object->Forget();
    DestroyFieldWindow(control);
}

void CPR_FIELD::UpdateTooltip() {
    switch (type) {
    case FIELD_MENU:
    case FIELD_RADIO_BOX:
    case FIELD_TABS:
    case FIELD_MOVIE:
    case FIELD_CALC:
        return;
    default:
        break;
    }
    if (FieldControl *object = FieldControl::Of(control)) {
        object->RemoveToolTip();
        object->AddToolTip();
    }
}
