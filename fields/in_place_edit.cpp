#include "fields/in_place_edit.h"

#include "fields/field_control.h"
#include "fields/field_control_classes.h"
#include "fields/field_values.h"
#include "fields/numeric_field.h"
#include "fields/text_edit.h"
#include "fields/window_fields.h"
#include "records/cpr_field.h"
#include "records/field_type_codes.h"
#include "records/gpk_records.h"

#include "app/merownd_app.h"
#include "app/windows/cpr_win.h"
#include "canvas/editing_hooks.h"
#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "platform/gui/ansi_text.h"
#include "platform/gui/controls.h"
#include "platform/gui/draw_context.h"
#include "platform/gui/message_ids.h"

#include <QWidget>

#include <cstdint>
#include <cstring>
#include <string>

namespace {

bool is_edit_type(const CPR_FIELD *f) {
    return f->type == FIELD_TEXT || f->type == FIELD_NUMERIC;
}

// The control dies at the application's next idle pass; without an application it goes when
// the event loop next runs.
void retire_editor(QWidget *editor) {
    editor->hide();
    if (CMerowndApp *app = CMerowndApp::instance())
        app->DeferDelete(editor);
    else
        editor->deleteLater();
}

// The editor's text goes to the object and the editor at once, as when another field opens.
void close_editor_now(CPR_FIELD *f) {
    FieldControl *editor = FieldControl::Of(f->control);
    if (auto *text = dynamic_cast<CTextEdit *>(editor)) text->StoreText();
    if (FieldUnderValidation.field == f) CPR_FIELD::RemoveInputHooks();
    if (editor) editor->Forget();
    delete f->control;
    f->control = nullptr;
    f->inPlaceEditState = 0;
}

// The view that holds the editor, and whether the field's rectangle is mapped to it.
QWidget *editor_parent(const CPR_FIELD *f, bool &mapped) {
    CPR_WIN *w = f->window;
    const bool other_side = f->canvasObject && f->canvasObject->side == 2;
    mapped = !other_side && w->kind == WINDOW_CANVAS;
    if (other_side) return w->inputView ? w->inputView : w->panelView;
    if (f->type == FIELD_TEXT && w->inputView) return w->inputView;
    return w->view;
}

QRect editor_rect(CPR_FIELD *f, bool mapped) {
    QPoint top_left(f->rect[0], f->rect[1]);
    QPoint bottom_right(f->rect[2], f->rect[3]);
    if (mapped) {
        if (DrawContext *dc = f->window->GetDrawDC()) {
            top_left = dc->lpToDp(top_left);
            bottom_right = dc->lpToDp(bottom_right);
            f->window->ReleaseDrawDC();
        } else {
            top_left = QPoint(f->window->ScaleX(top_left.x()), f->window->ScaleY(top_left.y()));
            bottom_right =
                QPoint(f->window->ScaleX(bottom_right.x()), f->window->ScaleY(bottom_right.y()));
        }
    }
    return QRect(top_left, bottom_right - QPoint(1, 1));
}

// One canvas field edits at a time: every open editor stores its text and goes, then the
// field's own opens with the focus.
void edit_alone(CPR_FIELD *f) {
    for (GpkObject *other = f->window && f->window->gpkList ? f->window->gpkList->first : nullptr;
         other; other = other->z_next)
        if (other->state == OBJECT_LIVE && other->control && other->control->control &&
            is_edit_type(other->control))
            close_editor_now(other->control);
    BeginInPlaceEdit(f);
    if (f->control) f->control->setFocus(Qt::OtherFocusReason);
}

// The field's rectangle holds the page point: its own for text and numeric fields, its layout
// box's for the others; edges included.
bool field_holds_point(const CPR_FIELD *f, int x, int y) {
    std::int32_t r[4] = {f->rect[0], f->rect[1], f->rect[2], f->rect[3]};
    if (!is_edit_type(f) && f->box) {
        r[0] = f->box->x;
        r[1] = f->box->y;
        r[2] = f->box->x + f->box->width;
        r[3] = f->box->y + f->box->height;
    }
    return x >= r[0] && x <= r[2] && y >= r[1] && y <= r[3];
}

void set_display_text(GpkObject *o, const char *text) {
    engine_free(o->display_text);
    o->display_text = text ? engine_text_copy(text) : nullptr;
}
} // namespace

bool IsDrawnEditField(const CPR_FIELD *f) {
    return f && !f->control && f->canvasObject && is_edit_type(f);
}

bool TakesDrawnFieldMessages(const CPR_FIELD *f) {
    return f && f->canvasObject && is_edit_type(f) && (!f->control || f->inPlaceEditState);
}

void BeginInPlaceEdit(CPR_FIELD *f) {
    if (!f || f->control || !f->window || !is_edit_type(f)) return;
    bool mapped = false;
    QWidget *parent = editor_parent(f, mapped);
    FieldControlMaker maker = FieldControlClassOf(f->type);
    if (!parent || !maker) return;
    FieldControl *control = maker(f);
    if (!control->Create(f->caption.get(), editor_rect(f, mapped), parent)) {
        control->Forget();
        delete control;
        return;
    }
    f->childId = control->childId();
    f->control = control->widget();
    if (f->type == FIELD_NUMERIC) {
        GpkObject *o = f->canvasObject;
        SetWindowText(control->handle(),
                      ansi_to_qstring(o && o->display_text ? o->display_text : ""));
        const LParam end = LParam(GetWindowText(control->handle()).size());
        SendMessage(control->handle(), EM_SETSEL, WParam(end), end);
    }
    f->inPlaceEditState = 1;
    f->focusable = 1;
    f->control->show();
    f->control->raise();
}

void BeginInPlaceEditForObject(GpkObject *object) {
    if (object && object->control && is_edit_type(object->control))
        BeginInPlaceEdit(object->control);
}

void EndInPlaceEdit(GpkObject *object) {
    CPR_FIELD *f = object ? object->control : nullptr;
    if (!f || !f->control) return;
    FieldControl *editor = FieldControl::Of(f->control);
    if (auto *text = dynamic_cast<CTextEdit *>(editor)) text->StoreText();
    if (!f->window || f->window->kind != WINDOW_CANVAS) return;
    if (editor) editor->Forget();
    retire_editor(f->control);
    f->control = nullptr;
    f->inPlaceEditState = 0;
    f->RedrawDrawnField();
}

int DrawnFieldMessage(CPR_FIELD *f, Symbol *value) {
    GpkObject *o = f ? f->canvasObject : nullptr;
    if (!value || !o) return 0;
    const int type = is_no_value(value) ? 0 : value_type(value);
    const bool textual = type == TYPE_CHAR || type == TYPE_TEXT;
    if (textual) {
        const char *text = value_text(value) ? value_text(value) : "";
        if (std::strcmp(text, "input") == 0 || std::strcmp(text, "select") == 0) {
            f->focusable = 1;
            edit_alone(f);
            return 1;
        }
        if (std::strcmp(text, "end") == 0 || std::strcmp(text, "unselect") == 0) {
            if (f->focusable) EndInPlaceEdit(o);
            return 1;
        }
        if (std::strcmp(text, "activate") == 0) {
            f->focusable = 1;
            f->RedrawDrawnField();
            return 1;
        }
        if (std::strcmp(text, "inactivate") == 0) {
            if (f->focusable) {
                f->focusable = 0;
                f->RedrawDrawnField();
            }
            return 1;
        }
        if (std::strncmp(text, "border ", 7) == 0) {
            if (int style = TextFieldBorderStyle(text + 7))
                o->border = (o->border & ~BORDER_STYLE_MASK) | std::uint32_t(style);
            f->RedrawDrawnField();
            return 1;
        }
        if (!*text || std::strcmp(text, "erase") == 0) {
            set_display_text(o, nullptr);
            if (f->password) f->value.reset(EmptyCharValue());
            f->RedrawDrawnField();
            return 1;
        }
    }
    if (f->type == FIELD_NUMERIC) {
        if (textual) {
            // Only a text without characters clears a drawn number; other texts are no value.
            if (!value_text(value)) set_display_text(o, nullptr);
        } else if (type == TYPE_INT || type == TYPE_FLOAT) {
            const double number = type == TYPE_INT ? value_int(value) : value_double(value);
            std::string shown;
            if (!FormatNumberValue(number, NumberFormatOf(f), shown)) return 0;
            set_display_text(o, shown.c_str());
        }
    } else if (f->password) {
        // The object draws and prints only the mask; the field keeps the text itself.
        const std::string text = ValueShownText(value);
        f->value.reset(make_text(text.c_str()));
        set_display_text(o, text.empty() ? nullptr : std::string(text.size(), '*').c_str());
    } else {
        set_display_text(o, ValueShownText(value).c_str());
    }
    f->RedrawDrawnField();
    return 1;
}

int EditDrawnFieldAt(CPR_WIN *w, int x, int y, std::uint32_t) {
    if (!w || !w->view) return DRAWN_FIELD_NONE;
    const int side = w->view == w->panel ? 2 : 1;
    CPR_FIELD *hit = nullptr;
    for (CPR_FIELD *f = w->firstField; f && !hit; f = f->next)
        if (f->canvasSide == side && !f->hidden && field_holds_point(f, x, y)) hit = f;
    if (!hit || !hit->focusable || !hit->editable || !is_edit_type(hit) || !hit->canvasObject)
        return DRAWN_FIELD_NONE;
    if (!hit->control) edit_alone(hit);
    return DRAWN_FIELD_TAKEN;
}
