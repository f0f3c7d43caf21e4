#include "fields/field_commands.h"

#include "fields/field_control.h"
#include "fields/field_values.h"
#include "fields/in_place_edit.h"
#include "records/cpr_field.h"
#include "records/field_type_codes.h"
#include "records/gpk_records.h"

#include "app/windows/color_text.h"
#include "app/windows/cpr_win.h"
#include "app/windows/font_cache.h"
#include "app/windows/window_messages.h"
#include "engine/script_values.h"
#include "platform/base/hook_defaults.h"

#include "engine/kelgen.h"
#include "engine/slot_lookup.h"
#include "platform/gui/controls.h"
#include "platform/gui/draw_context.h"
#include "platform/gui/scroll_view.h"

#include <QRect>
#include <QWidget>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

FieldCommandHooks command_hooks = Completed(FieldCommandHooks{}, CompleteFieldCommandHooks);

bool is_drawn_text(const CPR_FIELD *f) {
    return !f->control && (f->type == FIELD_TEXT || f->type == FIELD_NUMERIC);
}

bool takes_object_colours(int type) {
    return type == FIELD_TEXT || type == FIELD_NUMERIC || type == FIELD_LABEL;
}

// The dialog of a dialog window, else the view of the field's side.
QWidget *repaint_view(const CPR_FIELD *f) {
    const CPR_WIN *w = f->window;
    if (!w) return nullptr;
    if (w->dialog) return w->dialog;
    bool other_side = f->canvasObject ? f->canvasObject->side == 2 : f->canvasSide == 2;
    if (other_side && w->panelView) return w->panelView;
    if (w->mode == MODE_INPUT && w->inputView && !other_side) return w->inputView;
    return w->view;
}

QRect box_rect(const CPR_FIELD *f) {
    std::int32_t r[4];
    f->box->GetRect(r);
    return QRect(QPoint(r[0], r[1]), QPoint(r[2] - 1, r[3] - 1));
}

// R is in the page's zoomed units on canvas windows; the view paints the area again from the
// objects, since a scroll view's paint event only shows what its backing image holds.
void invalidate_in_view(const CPR_FIELD *f, const QRect &r) {
    QWidget *view = repaint_view(f);
    if (!view) return;
    QRect area = r;
    if (f->window->kind == WINDOW_CANVAS && !f->window->dialog) {
        DrawContext *dc = f->window->GetDrawDC();
        if (!dc) return;
        area = QRect(dc->lpToDp(r.topLeft()), dc->lpToDp(r.bottomRight()));
        f->window->ReleaseDrawDC();
    }
    invalidate_view(view, &area);
}

QRect device_rect(const GpkObject *o) {
    return QRect(o->dev_x, o->dev_y, o->dev_w + 1, o->dev_h + 1);
}

// Colour commands: 1 repainted, 0 when the field has no form to repaint, -1 left to the
// control's own handling.
int apply_colour(CPR_FIELD *f, const char *text) {
    ColorRef colour = ColorFromText(text + 4);
    GpkObject *o = f->canvasObject;
    const bool background = text[0] == 'b' && text[1] == 'g';
    const bool text_colour = text[0] == 't';
    if (text[0] == 'f') f->box->foreground = colour;
    if (background) f->box->background = colour;
    if (text_colour) f->box->text = colour;
    if (text[0] == 'b' && text[1] == 'd') {
        f->box->border = colour;
        if (o) o->bdc = colour;
    }
    if (o && takes_object_colours(f->type)) {
        if (background) o->bgc = colour;
        if (text_colour) o->fgc = colour;
    }
    if (f->control) {
        bool own = f->type == FIELD_BOX || f->type == FIELD_TREE || f->type == FIELD_LISTVIEW;
        if (own && (background || text_colour)) return -1;
        f->control->update();
        return 1;
    }
    if (is_drawn_text(f)) {
        f->RedrawDrawnField();
        return 1;
    }
    if (f->type == FIELD_LABEL) {
        invalidate_in_view(f, box_rect(f));
        return 1;
    }
    return 0;
}

void read_pair(const char *text, int *a, int *b) {
    *a = *b = 0;
    if (std::sscanf(text, "%d %d", a, b) < 2) *b = 0;
}

int move_field(CPR_FIELD *f, const char *numbers) {
    if (!f->control) return 0;
    int x, y;
    read_pair(numbers, &x, &y);
    GpkObject *o = f->canvasObject;
    invalidate_in_view(f, o ? device_rect(o) : box_rect(f));
    f->box->x = x;
    f->box->y = y;
    if (o) {
        o->x = x;
        o->y = y;
        o->dev_x = f->window->ScaleX(x);
        o->dev_y = f->window->ScaleY(y);
    }
    f->control->move(x, y);
    f->control->update();
    return 1;
}

// 1 done, -1 left to the control (image buttons repaint themselves).
int resize_field(CPR_FIELD *f, const char *numbers) {
    if (!f->control) return 0;
    int width, height;
    read_pair(numbers, &width, &height);
    GpkObject *o = f->canvasObject;
    invalidate_in_view(f, o ? device_rect(o) : box_rect(f));
    f->box->width = width;
    f->box->height = height;
    if (o) {
        o->w = width;
        o->h = height;
        o->dev_w = f->window->ScaleX(width);
        o->dev_h = f->window->ScaleY(height);
    }
    f->control->resize(width, height);
    if (f->type == FIELD_BOX) return -1;
    f->control->update();
    return 1;
}

// The window's group slot names the group's current member.
void select_in_radio_group(CPR_FIELD *f) {
    if (is_no_value(f->object) || !f->window || is_no_value(f->window->scriptObject)) return;
    const char *group = char_or_text_of(KelGetAttr(f->object, "radio_group"));
    if (!group) return;
    Symbol *window_object = f->window->scriptObject;
    Symbol *current = slot_value(window_object, group);
    if (!is_no_value(current) && current->number != f->object->number) {
        SendObjectMessage(current, "unselect");
        delete_slot_value(window_object, group, current);
    }
    if (is_no_value(slot_value(window_object, group)))
        def_slot(window_object, group, f->object, YESSYM, MUSYM);
}

// A field without its control keeps the value it was given, to show and to answer.
int keep_shown_value(CPR_FIELD *f, Symbol *v) {
    Symbol *copy = copy_plain_value(v);
    if (copy == MUSYM) return 0;
    f->value.reset(copy);
    return 1;
}

int slider_range(CPR_FIELD *f, const char *text) {
    const bool upper = TextStartsWith(text, "max ");
    (upper ? f->maximum : f->minimum) = std::int32_t(std::strtol(text + 4, nullptr, 10));
    if (f->control)
        SendMessage(handle_of(f->control), SBM_SETRANGE, WParam(f->minimum), LParam(f->maximum));
    return 1;
}

int drawn_label_message(CPR_FIELD *f, Symbol *v, const char *text) {
    GpkObject *o = f->canvasObject;
    if (!text) return keep_shown_value(f, v);
    if (std::strcmp(text, "activate") == 0 || std::strcmp(text, "inactivate") == 0) return 1;
    if (!o) return keep_shown_value(f, v);
    if (TextStartsWith(text, "font ")) {
        o->font = GetCachedFont(f->window, text + 5, 0);
        return 1;
    }
    engine_free(o->display_text);
    o->display_text = ExpandLineBreakEscapes(text);
    invalidate_in_view(f, box_rect(f));
    return 1;
}

// Step 5: the command by the field's type.
int by_type(CPR_FIELD *f, Symbol *v, const char *text) {
    FieldControl *control = FieldControl::Of(f->control);
    if (f->type == FIELD_SLIDER && text &&
        (TextStartsWith(text, "max ") || TextStartsWith(text, "min ")))
        return slider_range(f, text);
    if (f->type == FIELD_LABEL && !control) return drawn_label_message(f, v, text);
    if (f->type == FIELD_CHART) return command_hooks.chartMessage(f, v);
    if (f->type == FIELD_CALC && f->calcDocument) return command_hooks.calcCommand(f, v);
    if (f->type == FIELD_MOVIE) return text ? command_hooks.videoCommand(f, text) : 1;
    if (TakesDrawnFieldMessages(f)) return DrawnFieldMessage(f, v);
    if (control) {
        int result = control->HandleMessage(v);
        if (f->type == FIELD_IMAGE || f->type == FIELD_BITMAP) f->control->repaint();
        return result;
    }
    return keep_shown_value(f, v);
}
} // namespace

void CompleteFieldCommandHooks(FieldCommandHooks &hooks) {
    FillMissingHook<"FieldCommandHooks.chartMessage">(hooks.chartMessage);
    FillMissingHook<"FieldCommandHooks.calcCommand">(hooks.calcCommand);
    FillMissingHook<"FieldCommandHooks.videoCommand">(hooks.videoCommand);
}

int SendVideoCommand(CPR_FIELD *field, const char *command) {
    return command_hooks.videoCommand(field, command);
}

void SetFieldCommandHooks(FieldCommandHooks hooks) {
    command_hooks = Completed(hooks, CompleteFieldCommandHooks);
}

char *ExpandLineBreakEscapes(const char *text) {
    std::string out;
    for (const char *p = text ? text : ""; *p; ++p) {
        if (p[0] == '%' && (p[1] == 'r' || p[1] == 'n')) {
            out += "\r\n";
            if (p[1] == 'r' && p[2] == '%' && p[3] == 'n') p += 2;
            ++p;
            continue;
        }
        out += *p;
    }
    char *copy = static_cast<char *>(engine_alloc(out.size() + 1));
    if (copy) std::memcpy(copy, out.c_str(), out.size() + 1);
    return copy;
}

Symbol *CPR_FIELD::GetValue() {
    FieldControl *control = FieldControl::Of(this->control);
    // A drawn text shows its canvas object's text; a password's object holds only its mask.
    if (!control && type == FIELD_TEXT && !password && canvasObject && canvasObject->display_text) {
        value.reset(make_text(canvasObject->display_text));
        return value.get();
    }
    if (!control) return value ? value.get() : MUSYM;
    Symbol *now = control->ControlValue();
    // A list view without a selection has no value, whatever it showed before.
    if (now == MUSYM && type != FIELD_CHECK_BOX && type != FIELD_LISTVIEW)
        return value ? value.get() : MUSYM;
    value.reset(now);
    return now;
}

Symbol *CPR_FIELD::GetMenuText() {
    return GetValue();
}

int CPR_FIELD::Erase() {
    if (FieldControl *control = FieldControl::Of(this->control)) {
        Symbol *empty = type == FIELD_IMAGE || type == FIELD_BITMAP || type == FIELD_BOX
                            ? make_text("")
                            : EmptyCharValue();
        if (type == FIELD_TEXT || type == FIELD_NUMERIC || type == FIELD_BUTTON ||
            type == FIELD_CHECK_BOX || type == FIELD_GROUP_BOX || type == FIELD_COMBO_BOX)
            SetWindowText(handle_of(this->control), QString());
        else
            control->HandleMessage(empty);
        free_value(empty);
        if (canvasObject && (type == FIELD_TEXT || type == FIELD_NUMERIC)) {
            engine_free(canvasObject->display_text);
            canvasObject->display_text = nullptr;
        }
    } else if (IsDrawnEditField(this)) {
        Symbol *empty = EmptyCharValue();
        DrawnFieldMessage(this, empty);
        free_value(empty);
    } else if (type == FIELD_MOVIE) {
        SendVideoCommand(this, "CLOSE");
    } else if (type == FIELD_LABEL && canvasObject) {
        engine_free(canvasObject->display_text);
        canvasObject->display_text = engine_text_copy("");
        invalidate_in_view(this, box_rect(this));
    } else {
        value.reset(EmptyCharValue());
    }
    if (Symbol *variable = BoundVariableOf(this); variable && variable->name)
        set_variable(variable->name, TYPE_CHAR, 0, 0, "");
    return 1;
}

namespace {
int show_or_hide(CPR_FIELD *f, bool show) {
    if (!f->control) {
        if (f->tabPage) return 1;
        if (f->type == FIELD_LABEL)
            invalidate_in_view(f, box_rect(f));
        else
            f->RedrawDrawnField();
        return 1;
    }
    if (f->type == FIELD_CHART) {
        if (GpkObject *o = f->canvasObject)
            invalidate_in_view(f, QRect(o->dev_x, o->dev_y, o->dev_w, o->dev_h));
        return 1;
    }
    f->control->setVisible(show);
    if (f->captionControl) f->captionControl->setVisible(show);
    if (f->companionWindow && f->window && f->window->kind == WINDOW_DIALOG)
        f->companionWindow->setVisible(show);
    return 1;
}
} // namespace

int CPR_FIELD::ShowField() {
    return show_or_hide(this, true);
}

int CPR_FIELD::HideField() {
    return show_or_hide(this, false);
}

void CPR_FIELD::RedrawDrawnField() {
    // The rectangle is in the page's zoomed units already, as the painter draws it.
    const bool sunk = ShownBorderStyle(*this) == BORDER_SUNK;
    const QRect r(QPoint(rect[0] - 1, rect[1] - 1),
                  QPoint(rect[2] + (sunk ? 3 : 1), rect[3] + (sunk ? 3 : 1)));
    invalidate_in_view(this, r);
}

int CPR_FIELD::HandleCommand(Symbol *v) {
    if (!window || window->closed) return 0;
    const bool textual = !is_no_value(v) && char_or_text_of(v) != nullptr;
    const char *text = textual ? char_or_text_of(v) : nullptr;
    const bool empty_text = v && v != nil_symbol() && !(v->flags & FLAG_LOGICAL) &&
                            (value_type(v) == TYPE_CHAR || value_type(v) == TYPE_TEXT) &&
                            (!text || !*text);
    if (empty_text || !v) {
        if (type != FIELD_CHART && type != 23) return Erase();
    }
    if (text) {
        if (std::strcmp(text, "refresh") == 0) {
            if (control) control->repaint();
            return 1;
        }
        if (std::strcmp(text, "lock") == 0 || std::strcmp(text, "unlock") == 0) {
            if (text[0] == 'l')
                style |= FIELD_STYLE_LOCKED;
            else
                style &= ~FIELD_STYLE_LOCKED;
            return 1;
        }
        if (TextStartsWith(text, "tooltip ")) {
            const char *rest = text + 8;
            tooltip.reset(*rest ? engine_text_copy(KelOUT(rest)) : nullptr);
            UpdateTooltip();
            return 1;
        }
    }
    if (style & FIELD_STYLE_LOCKED) return 1;
    if (text && box) {
        if (TextStartsWith(text, "fgc ") || TextStartsWith(text, "bgc ") ||
            TextStartsWith(text, "txc ") || TextStartsWith(text, "bdc ")) {
            int result = apply_colour(this, text);
            if (result >= 0) return result;
            return by_type(this, v, text);
        }
        if (std::strcmp(text, "show") == 0) {
            hidden = 0;
            if (canvasObject) canvasObject->hidden = 0;
            return ShowField();
        }
        if (std::strcmp(text, "hide") == 0) {
            // Hiding under an open in-place editor is refused before anything changes, so
            // that the field is never marked hidden while it still shows.
            if (inPlaceEditState) return 0;
            hidden = 1;
            if (canvasObject) canvasObject->hidden = 1;
            return HideField();
        }
        if (TextStartsWith(text, "move ")) return move_field(this, text + 5);
        if (TextStartsWith(text, "resize ")) {
            int result = resize_field(this, text + 7);
            if (result >= 0) return result;
            return by_type(this, v, text);
        }
        if (std::strcmp(text, "activate") == 0) editable = 1;
        if (std::strcmp(text, "inactivate") == 0) editable = 0;
        if (std::strcmp(text, "select") == 0 || std::strcmp(text, "yes") == 0)
            select_in_radio_group(this);
    }
    return by_type(this, v, text);
}
