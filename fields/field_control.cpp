#include "fields/field_control.h"

#include "fields/field_values.h"
#include "records/cpr_field.h"
#include "records/field_type_codes.h"

#include "app/id_pools.h"
#include "app/windows/cpr_win.h"
#include "app/windows/font_cache.h"
#include "app/windows/window_messages.h"
#include "canvas/editing_seams.h"
#include "canvas/window_events.h"
#include "engine/script_values.h"

#include "engine/kelgen.h"
#include "platform/gui/ansi_text.h"
#include "platform/gui/controls.h"
#include "platform/gui/fonts.h"
#include "platform/gui/input_state.h"
#include "platform/gui/message_ids.h"
#include "platform/gui/window_handles.h"

#include <QWidget>

#include <cstring>

namespace {

constexpr int ESCAPE_KEY = 27;
constexpr int CANCEL_COMMAND = 2;
constexpr int DEFAULT_BUTTON_ID = 1;

bool is_mouse_message(MessageId message) {
    return message >= WM_MOUSEMOVE && message <= WM_MOUSEMOVE + 9;
}

// Script dialogs keep the tooltips of their fields.
bool window_has_tooltips(const CPR_FIELD *field) {
    return field->window && field->window->dialog && field->window->toolTipsEnabled;
}
} // namespace

FieldControl::FieldControl(CPR_FIELD *field) : field_(field) {
    if (field && field->childId == 0) {
        childId_ = AllocControlId();
        pooled_ = childId_ != 0;
    }
}

FieldControl::~FieldControl() {
    if (pooled_ && childId_ != 0 && childId_ != DEFAULT_BUTTON_ID)
        FreeControlId(std::uint16_t(childId_));
}

void FieldControl::Forget() {
    if (pooled_ && childId_ != 0 && childId_ != DEFAULT_BUTTON_ID)
        FreeControlId(std::uint16_t(childId_));
    pooled_ = false;
    field_ = nullptr;
}

FieldControl *FieldControl::Of(const QWidget *widget) {
    if (!widget) return nullptr;
    // Not a meta-object class: found among the children by its C++ type, from the last,
    // where taking over the window put it.
    const QObjectList &children = widget->children();
    for (auto child = children.rbegin(); child != children.rend(); ++child)
        if (auto *control = dynamic_cast<FieldControl *>(*child)) return control;
    return nullptr;
}

QWidget *FieldControl::widget() const {
    // The object is a child of its window's widget: while it lives, so does the widget.
    return widget_;
}

WindowStyle FieldControl::ChildStyle(bool tab_stop) const {
    WindowStyle style = WS_CHILD | WS_CLIPSIBLINGS | (tab_stop ? WS_TABSTOP : 0);
    if (!field_ || !field_->hidden) style |= WS_VISIBLE;
    return style;
}

bool FieldControl::CreateWindow(const char *class_name, WindowStyle style, const QString &text,
                                const QRect &rect, QWidget *parent) {
    int id = childId_ != 0 ? childId_ : (field_ ? field_->childId : 0);
    WindowHandle window =
        CreateControl(class_name, style, text, rect, handle_for_widget(parent), id);
    if (!window) return false;
    TakeOver(window);
    if (field_ && field_->box && field_->box->font) widget()->setFont(field_->box->font->qfont);
    widget()->update();
    return true;
}

void FieldControl::TakeOver(WindowHandle window) {
    window_ = window;
    widget_ = widget_of(window);
    setParent(widget_);
    kept_ = SetWindowProc(window, ControlProcedure);
    SetPreTranslate(window, PreTranslate);
}

void FieldControl::TakeDefaultId() {
    if (pooled_ && childId_ != 0 && childId_ != DEFAULT_BUTTON_ID)
        FreeControlId(std::uint16_t(childId_));
    pooled_ = false;
    childId_ = DEFAULT_BUTTON_ID;
    if (window_) SetDlgCtrlID(window_, DEFAULT_BUTTON_ID);
    if (field_) field_->childId = DEFAULT_BUTTON_ID;
}

int FieldControl::AttachDlgItem(int id, QWidget *dialog) {
    WindowHandle item = GetDlgItem(handle_of(dialog), id);
    if (!item) return 0;
    TakeOver(item);
    if (!kept_) return 0;
    OnDlgItemTaken();
    return 1;
}

void FieldControl::AddToolTip() {
    QWidget *w = widget();
    if (!w || !field_ || !field_->tooltip || !window_has_tooltips(field_)) return;
    w->setToolTip(ansi_to_qstring(KelOUT(field_->tooltip.get())));
}

void FieldControl::RemoveToolTip() {
    if (QWidget *w = widget()) w->setToolTip(QString());
}

void FieldControl::SetLabel(const char *text) {
    SetWindowText(window_, ansi_to_qstring(KelOUT(text ? text : "")));
}

int FieldControl::HandleCommonVerb(const char *text) {
    QWidget *w = widget();
    if (!w) return 0;
    if (std::strcmp(text, "activate") == 0) {
        w->setEnabled(true);
        return 1;
    }
    if (std::strcmp(text, "inactivate") == 0) {
        w->setEnabled(false);
        return 1;
    }
    if (std::strcmp(text, "input") == 0 || std::strcmp(text, "select") == 0) {
        w->setFocus(Qt::OtherFocusReason);
        return 1;
    }
    if (std::strcmp(text, "end") == 0 || std::strcmp(text, "unselect") == 0) {
        if (QWidget *parent = w->parentWidget()) parent->setFocus(Qt::OtherFocusReason);
        return 1;
    }
    if (TextStartsWith(text, "font ")) {
        const Font *font = GetCachedFont(field_ ? field_->window : nullptr, text + 5, 0);
        if (font) w->setFont(font->qfont);
        w->update();
        return 1;
    }
    if (std::strcmp(text, "notify") == 0) return 0;
    return -1;
}

int FieldControl::HandleMessage(Symbol *value) {
    const char *text = is_no_value(value) ? nullptr : char_or_text_of(value);
    if (!text || !window_) return 0;
    int common = HandleCommonVerb(text);
    if (common >= 0) return common;
    SetLabel(text);
    return 1;
}

Symbol *FieldControl::ControlValue() {
    return MUSYM;
}

int FieldControl::ReportFieldEvent(int x, int y) {
    if (!field_ || !field_->window) return 0;
    Symbol *value = field_->GetValue();
    const char *function = field_->function ? field_->function.get() : nullptr;
    return SendWindowMessage(field_->window, x, y, function, MESSAGE_FIELD, value, field_);
}

LResult FieldControl::CallBase(MessageId message, WParam wparam, LParam lparam) {
    return kept_ ? CallWindowProc(kept_, window_, message, wparam, lparam)
                 : DefWindowProc(window_, message, wparam, lparam);
}

LResult FieldControl::OnChildNotify(int) {
    return 0;
}

LResult FieldControl::OnChar(WParam character, LParam flags) {
    if (character == '\t') return 0;
    if (character == '\r') {
        if (field_) field_->OnEnterKey();
        return 0;
    }
    return CallBase(WM_CHAR, character, flags);
}

LResult FieldControl::OnCharPassedToDialog(WParam character, LParam flags) {
    CPR_FIELD *f = field_;
    LResult result = FieldControl::OnChar(character, flags);
    if (field_ == f && f && !f->canvasObject) PostCharToParent(character, flags);
    return result;
}

void FieldControl::PostCharToParent(WParam character, LParam flags) {
    if (QWidget *parent = widget() ? widget()->parentWidget() : nullptr)
        PostMessage(handle_for_widget(parent), WM_CHAR, character, flags);
}

LResult FieldControl::ControlProcedure(WindowHandle window, MessageId message, WParam wparam,
                                       LParam lparam) {
    FieldControl *control = Of(widget_of(window));
    if (!control) return DefWindowProc(window, message, wparam, lparam);
    if (!control->field_) return control->CallBase(message, wparam, lparam);
    LResult own = 0;
    if (control->OnWindowMessage(message, wparam, lparam, own)) return own;
    switch (message) {
    case WM_GETDLGCODE:
        return control->CallBase(message, wparam, lparam) | DLGC_WANTALLKEYS;
    case WM_KEYDOWN: {
        if (wparam != VK_TAB && control->OnKeyDown(int(wparam))) return 0;
        LResult result = control->CallBase(message, wparam, lparam);
        if (wparam == VK_TAB) {
            if (GetKeyState(VK_SHIFT) & 0x8000)
                control->field_->FocusPrevious();
            else
                control->field_->FocusNext();
        }
        return result;
    }
    case WM_CHAR:
        return control->OnChar(wparam, lparam);
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
        LResult result = control->CallBase(message, wparam, lparam);
        if (message == WM_SETFOCUS)
            control->OnSetFocus();
        else
            control->OnKillFocus();
        return result;
    }
    case WM_RBUTTONDOWN: {
        QPoint point(GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam));
        if (SendContextEvent(control->widget(), control->field_->window, control->field_,
                             unsigned(wparam), point))
            return 0;
        break;
    }
    case WM_REFLECT_BASE + WM_COMMAND:
        if (LResult handled = control->OnChildNotify(HIWORD(wparam))) return handled;
        break;
    default:
        break;
    }
    return control->CallBase(message, wparam, lparam);
}

bool FieldControl::PreTranslate(WindowHandle window, const Msg &message) {
    FieldControl *control = Of(widget_of(window));
    CPR_FIELD *field = control ? control->field_ : nullptr;
    if (!field) return false;
    QWidget *w = control->widget();
    QWidget *parent = w ? w->parentWidget() : nullptr;
    if (field->canvasObject && is_mouse_message(message.message) && parent && IsWindow(window)) {
        QPoint at = parent->mapFromGlobal(message.pt);
        EventPoint point{at.x(), at.y()};
        int taken = 0;
        DispatchWindowEvent(parent, field->window, w, message.message, &point, nullptr, MUSYM,
                            &taken);
    } else if (message.message == WM_CHAR && message.wparam == ESCAPE_KEY && parent &&
               control->CancelsOnEscape()) {
        PostMessage(handle_for_widget(parent), WM_COMMAND, CANCEL_COMMAND, LParam(window));
    }
    return false;
}
