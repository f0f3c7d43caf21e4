#include "fields/field_focus.h"

#include "fields/field_values.h"
#include "fields/in_place_edit.h"
#include "fields/number_format.h"
#include "fields/text_edit.h"
#include "fields/window_fields.h"
#include "records/cpr_field.h"
#include "records/field_type_codes.h"
#include "records/gpk_records.h"

#include "app/windows/cpr_win.h"
#include "app/windows/window_create.h"
#include "app/windows/window_messages.h"
#include "engine/script_values.h"

#include "engine/kelgen.h"
#include "engine/slot_lookup.h"
#include "platform/gui/ansi_text.h"
#include "platform/gui/beep.h"
#include "platform/gui/controls.h"
#include "platform/gui/message_box.h"
#include "platform/gui/message_ids.h"
#include "platform/gui/scroll_view.h"
#include "platform/gui/window.h"
#include "platform/gui/window_handles.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int PRESSED_MILLISECONDS = 100;

Symbol *validation_answer = nullptr;

void clear_answer() {
    if (validation_answer) free_value(validation_answer);
    validation_answer = nullptr;
}

bool control_is_live(const CPR_FIELD *f) {
    return f && f->control && IsWindow(handle_of(f->control));
}

bool never_a_stop(int type) {
    switch (type) {
    case FIELD_NONE:
    case FIELD_LABEL:
    case FIELD_SEPARATOR:
    case FIELD_HOT_AREA:
    case FIELD_CHART:
    case FIELD_CALC:
    case FIELD_GROUP_BOX:
    case 23:
    case 24:
        return true;
    default:
        return false;
    }
}

bool is_focus_candidate(CPR_FIELD *c, const CPR_FIELD *from) {
    // A drawn text or numeric field gets its editor when the focus lands on it.
    const bool drawn = IsDrawnEditField(c);
    if (!c->focusable || c->hidden || (!c->control && !drawn) || never_a_stop(c->type))
        return false;
    if (c->canvasSide != from->canvasSide || (c->control && !c->control->isEnabled())) return false;
    if (c->canvasObject && (c->canvasObject->state != OBJECT_LIVE || !c->editable)) return false;
    return CPR_FIELD::IsGroupSelection(c) != 0;
}

CPR_FIELD *last_field(CPR_WIN *window) {
    CPR_FIELD *f = window->firstField;
    while (f && f->next)
        f = f->next;
    return f;
}

// Shows the chosen field object on side 1 whole, when the window asks for that.
void scroll_into_view(CPR_FIELD *f) {
    CPR_WIN *w = f->window;
    GpkObject *o = f->canvasObject;
    auto *view = w ? dynamic_cast<ScrollView *>(w->view) : nullptr;
    if (!o || !view || !(w->windowFlags & 0x3) || o->side != 1) return;
    const QRect client = view->clientRect();
    const QPoint at = view->scrollPosition();
    const QRect shown(at, client.size());
    const QRect object(o->dev_x, o->dev_y, o->dev_w, o->dev_h);
    if (shown.contains(object) || client.width() <= 0 || client.height() <= 0) return;
    int x = object.left() - object.left() % client.width();
    int y = object.top() - object.top() % client.height();
    if (object.right() + 1 > x + client.width()) x = object.right() + 1 - client.width() + 5;
    if (object.bottom() + 1 > y + client.height()) y = object.bottom() + 1 - client.height() + 5;
    view->scrollToPosition(QPoint(x, y));
}

// The walk of a Tab move; canvas fields go by their objects' z-order.
void move_focus(CPR_FIELD *from, bool forwards) {
    if (IsValidatingField(from) && from->control) {
        if (!CPR_FIELD::ValidateInput() || !from->EndValidation()) return;
    }
    CPR_WIN *w = from->window;
    if (!w) return;
    CPR_FIELD *chosen = nullptr;
    if (from->canvasObject && w->gpkList) {
        GpkObject *start = forwards ? from->canvasObject->z_next : from->canvasObject->z_prev;
        if (!start) start = forwards ? w->gpkList->first : w->gpkList->last;
        GpkObject *o = start;
        do {
            if (o->control && o->control != from && is_focus_candidate(o->control, from)) {
                chosen = o->control;
                break;
            }
            o = forwards ? o->z_next : o->z_prev;
            if (!o) o = forwards ? w->gpkList->first : w->gpkList->last;
        } while (o && o != start);
    } else {
        CPR_FIELD *start = forwards ? from->next : from->previous;
        if (!start && from == w->firstField && !from->next) return;
        if (!start) start = forwards ? w->firstField : last_field(w);
        CPR_FIELD *f = start;
        do {
            if (is_focus_candidate(f, from)) {
                chosen = f;
                break;
            }
            f = forwards ? f->next : f->previous;
            if (!f) f = forwards ? w->firstField : last_field(w);
        } while (f && f != start);
    }
    if (!chosen) return;
    scroll_into_view(chosen);
    if (!chosen->control) {
        // The editor being left stores its text before the next one opens.
        if (from->canvasObject && from->control &&
            (from->type == FIELD_TEXT || from->type == FIELD_NUMERIC))
            EndInPlaceEdit(from->canvasObject);
        BeginInPlaceEdit(chosen);
        if (!chosen->control) return;
    }
    chosen->control->setFocus(Qt::TabFocusReason);
}

const char *radio_group_of(const CPR_FIELD *f) {
    if (is_no_value(f->object)) return nullptr;
    Symbol *group = KelGetAttr(f->object, "radio_group");
    return !is_no_value(group) && value_type(group) == TYPE_CHAR ? value_text(group) : nullptr;
}

void select_all(CPR_FIELD *f) {
    f->control->setFocus(Qt::OtherFocusReason);
    SendMessage(handle_of(f->control), EM_SETSEL, 0, LParam(-1));
}

// A numeric text normalised by the field's decimals; false when it does not read as a number.
bool normalise_number(const std::string &text, int decimals, std::string &out) {
    char *end = nullptr;
    double number = std::strtod(text.c_str(), &end);
    while (end && (*end == ' ' || *end == '\t'))
        ++end;
    if (end == text.c_str() || (end && *end)) return false;
    char buffer[64];
    if (decimals == 0)
        std::snprintf(buffer, sizeof buffer, "%ld", long(number));
    else if (decimals > 0)
        std::snprintf(buffer, sizeof buffer, "%.*f", decimals, number);
    else
        std::snprintf(buffer, sizeof buffer, "%g", number);
    out = buffer;
    return true;
}

// The numeric check of step 3: false after the beep.
bool numeric_text_reads(CPR_FIELD *v) {
    const WindowHandle edit = handle_of(v->control);
    std::string text = qstring_to_ansi(GetWindowText(edit));
    if (text.empty()) return true;
    // The field's own notation reads as a plain number: no group marks, currency or percent,
    // and "." as the decimal mark.
    NumberFormat format;
    format.mode = v->mode;
    UnformatNumber(text, format);
    if ((v->mode & NUMBER_PERCENT) && !text.empty() && text.back() == '%') text.pop_back();
    if (DecimalMark(format) != '.')
        for (char &c : text)
            if (c == DecimalMark(format)) c = '.';
    std::string normal;
    if (!normalise_number(text, v->step, normal)) {
        MessageBeep(MB_ICONEXCLAMATION);
        return false;
    }
    SetWindowText(edit, ansi_to_qstring(normal));
    if (GpkObject *o = v->canvasObject) {
        engine_free(o->display_text);
        o->display_text = engine_text_copy(normal.c_str());
    }
    return true;
}

bool is_function_key_from_f2(int key) {
    return key >= Qt::Key_F2 && key <= Qt::Key_F24;
}

// The mouse and keyboard hooks of the validation as one filter of the application's events.
class InputFilter : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    bool mouse(QWidget *target, QMouseEvent *e);
    bool key(QKeyEvent *e);
};

bool InputFilter::mouse(QWidget *target, QMouseEvent *e) {
    CPR_FIELD *v = FieldUnderValidation.field;
    if (e->button() != Qt::LeftButton) return false;
    v->keyInProgress = 0;
    QWidget *control = v->control;
    if (!control || !target || target == control || control->isAncestorOf(target) ||
        target == control->parentWidget() || !target->parentWidget())
        return false;
    QWidget *main = ApplicationMainWindow();
    const bool was_enabled = main && main->isEnabled();
    if (main) main->setEnabled(false);
    int accepted = CPR_FIELD::ValidateInput();
    if (main && was_enabled) main->setEnabled(true);
    return !accepted;
}

bool InputFilter::key(QKeyEvent *e) {
    CPR_FIELD *v = FieldUnderValidation.field;
    v->keyInProgress = e->key();
    const int k = e->key();
    if (k == Qt::Key_Escape) return false;
    const Qt::KeyboardModifiers m = e->modifiers();
    if ((k == Qt::Key_Tab || k == Qt::Key_Backtab) && (m & Qt::ControlModifier)) return true;
    if (is_function_key_from_f2(k) && (m & Qt::AltModifier)) return true;
    return k == Qt::Key_F10;
}

// The widget under a press that a top-level window received.
QWidget *widget_under(QWindow *window, const QMouseEvent *e) {
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->windowHandle() != window) continue;
        QWidget *child = top->childAt(top->mapFromGlobal(e->globalPosition().toPoint()));
        return child ? child : top;
    }
    return nullptr;
}

bool InputFilter::eventFilter(QObject *watched, QEvent *e) {
    if (!FieldUnderValidation.field) return false;
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::NonClientAreaMouseButtonPress: {
        // Presses are checked as their window receives them, before the toolkit moves the
        // focus to the widget pressed.
        auto *window = qobject_cast<QWindow *>(watched);
        auto *mouse_event = static_cast<QMouseEvent *>(e);
        return window ? mouse(widget_under(window, mouse_event), mouse_event) : false;
    }
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
        return key(static_cast<QKeyEvent *>(e));
    default:
        return false;
    }
}

InputFilter *input_filter = nullptr;

void install_filter() {
    if (input_filter || !qApp) return;
    input_filter = new InputFilter;
    qApp->installEventFilter(input_filter);
}

void remove_filter() {
    if (!input_filter) return;
    if (qApp) qApp->removeEventFilter(input_filter);
    delete input_filter;
    input_filter = nullptr;
}

// Empties the validating slot; a field unlinked while it validated goes now.
void clear_slot() {
    if (CPR_FIELD *f = FieldUnderValidation.field) EndFieldValidation(f);
}
} // namespace

bool IsValidatingField(const CPR_FIELD *f) {
    if (!f) return false;
    if (f->type == FIELD_TEXT || f->type == FIELD_NUMERIC) return true;
    if (f->type != FIELD_COMBO_BOX) return false;
    std::uint32_t combo = f->style & FIELD_STYLE_COMBO_MASK;
    return combo == 1 || combo == 2 || combo == 0;
}

Symbol *ValidationAnswer() {
    return validation_answer;
}

bool InputFilterInstalled() {
    return input_filter != nullptr;
}

void CPR_FIELD::FocusNext() {
    move_focus(this, true);
}

void CPR_FIELD::FocusPrevious() {
    move_focus(this, false);
}

void CPR_FIELD::OnEnterKey() {
    CPR_FIELD *button = nullptr;
    for (CPR_FIELD *f = window ? window->firstField : nullptr; f; f = f->next)
        if ((f->type == FIELD_BUTTON || f->type == FIELD_BOX) && f->canvasSide == canvasSide &&
            f->control && f->control->isEnabled() && !f->hidden && f->childId == 1) {
            button = f;
            break;
        }
    if (!button) {
        FocusNext();
        return;
    }
    if (FieldUnderValidation.field) {
        CPR_FIELD *validating = FieldUnderValidation.field;
        if (!ValidateInput()) return;
        validating->EndValidation();
    }
    const WindowHandle handle = handle_of(button->control);
    SendMessage(handle, BM_SETSTATE, 1, 0);
    QThread::msleep(PRESSED_MILLISECONDS);
    SendMessage(handle, BM_SETSTATE, 0, 0);
    if (QWidget *parent = button->control->parentWidget())
        SendMessage(handle_for_widget(parent), WM_COMMAND, MAKEWPARAM(button->childId, 0),
                    LParam(handle));
}

CPR_FIELD *CPR_FIELD::FindRadioNeighbour(int key, CPR_FIELD *field) {
    const char *group = field ? radio_group_of(field) : nullptr;
    if (!group || !field->window) return nullptr;
    bool backwards = key == 37 || key == 38;
    if (!backwards && key != 39 && key != 40) return nullptr;
    const std::string name = group;
    CPR_FIELD *f = field;
    for (;;) {
        f = backwards ? f->previous : f->next;
        if (!f) f = backwards ? last_field(field->window) : field->window->firstField;
        if (!f || f == field) return nullptr;
        const char *other = f->hidden || f->type == FIELD_LABEL ? nullptr : radio_group_of(f);
        if (other && name == other) return f;
    }
}

int CPR_FIELD::IsGroupSelection(CPR_FIELD *f) {
    if (f->type != FIELD_CHECK_BOX && f->type != FIELD_BOX && f->type != FIELD_RADIO_BOX) return 1;
    if (is_no_value(f->object) || !f->object->name) return 1;
    const char *group = radio_group_of(f);
    if (!group) return 1;
    Symbol *window_object = f->window ? f->window->scriptObject : nullptr;
    Symbol *selected = is_no_value(window_object) ? MUSYM : KelGetAttr(window_object, group);
    if (is_no_value(selected)) return 0;
    if (selected->number == f->object->number) return 1;
    const char *text = value_type(selected) == TYPE_CHAR ? value_text(selected) : nullptr;
    return text && std::strcmp(text, f->object->name) == 0;
}

int CPR_FIELD::InstallInputHooks() {
    if (!IsValidatingField(this)) return 0;
    if (type == FIELD_TEXT && control && FieldUnderValidation.field != this && canvasObject)
        if (auto *edit = dynamic_cast<CTextEdit *>(FieldControl::Of(control)))
            edit->LoadObjectText();
    if (!FieldUnderValidation.field && preFunction && window &&
        SendWindowMessage(window, 0, 0, preFunction.get(), MESSAGE_FIELD, GetValue(), this) == 0)
        return 0;
    FieldUnderValidation = {this, 0};
    validationState = VALIDATION_HOLDS_HOOKS;
    install_filter();
    return 1;
}

int CPR_FIELD::ValidateInput() {
    CPR_FIELD *v = FieldUnderValidation.field;
    if (!v) return 1;
    const std::int32_t unlinked = FieldUnderValidation.unlinked;
    FieldUnderValidation = {nullptr, 0};
    clear_answer();
    if (!control_is_live(v) || !IsValidatingField(v)) return 1;
    // The field goes back into the slot after a refusal too, so that leaving it is checked
    // again.
    if (v->type == FIELD_NUMERIC && !numeric_text_reads(v)) {
        FieldUnderValidation = {v, unlinked};
        return 0;
    }
    Symbol *value = v->GetValue();
    const char *function = v->function ? v->function.get() : nullptr;
    Symbol *answer =
        DeliverWindowMessage(v->window, v->keyInProgress, 0, function, MESSAGE_FIELD, value, v);
    validation_answer = answer;
    FieldUnderValidation = {v, unlinked};
    if (answer && (answer->flags & FLAG_LOGICAL)) {
        v->keyInProgress = 0;
        if (answer == MUSYM) {
            clear_answer();
            select_all(v);
            return 0;
        }
    }
    return 1;
}

int CPR_FIELD::EndValidation() {
    remove_filter();
    if (!control_is_live(this) || !IsValidatingField(this)) {
        if (FieldUnderValidation.field == this) clear_slot();
        return 1;
    }
    if (!FieldUnderValidation.field) return 1;
    if (!validation_answer) return 0;
    Symbol *answer = validation_answer;
    validation_answer = nullptr;
    CPR_FIELD *validated = FieldUnderValidation.field;
    const bool unlinked = FieldUnderValidation.unlinked != 0;
    FieldUnderValidation = {nullptr, 0};
    int result = 1;
    if (answer == YESSYM) {
        AssignToBoundVariable(this, GetValue());
    } else if (answer == NOSYM) {
        AssignToBoundVariable(this, GetValue());
        if (QWidget *parent = control->parentWidget()) parent->setFocus(Qt::OtherFocusReason);
        result = 0;
    } else if (answer->flags & FLAG_LOGICAL) {
        result = 0;
    } else if (BoundVariableOf(this)) {
        AssignToBoundVariable(this, answer);
        HandleCommand(answer);
    }
    free_value(answer);
    if (unlinked) DeleteFieldRecord(validated);
    return result;
}

void CPR_FIELD::RemoveInputHooks() {
    remove_filter();
    clear_answer();
    clear_slot();
}
