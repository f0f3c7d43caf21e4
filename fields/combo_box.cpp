#include "fields/combo_box.h"

#include "fields/combo_edit.h"
#include "fields/field_values.h"
#include "fields/window_fields.h"
#include "records/cpr_field.h"
#include "records/window_record.h"

#include "app/windows/cpr_win.h"
#include "app/windows/window_messages.h"
#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "engine/symbol_types.h"
#include "platform/gui/ansi_text.h"
#include "platform/gui/controls.h"
#include "platform/gui/input_state.h"
#include "platform/gui/message_ids.h"

#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

namespace {

// Child, clip-siblings, vertical scroll bar and tab stop; no integral height.
constexpr WindowStyle COMBO_WINDOW_STYLE = 0x44210000;
constexpr WindowStyle COMBO_NO_INTEGRAL_HEIGHT = 0x400;
// The part of the field's style word that is the combo box's own.
constexpr std::uint32_t COMBO_STYLE_BITS = 0xFFFF;

bool on_canvas_outside_dialogs(const CPR_FIELD *field) {
    return field->canvasObject && (!field->window || field->window->kind != WINDOW_DIALOG);
}
} // namespace

CCombBox::~CCombBox() {
    if (field() && FieldUnderValidation.field == field()) FieldUnderValidation = {nullptr, 0};
}

bool CCombBox::IsDropDownList() const {
    return field() && (field()->style & CBS_TYPEMASK) == CBS_DROPDOWNLIST;
}

bool CCombBox::Create(const char *, const QRect &rect, QWidget *parent) {
    CPR_FIELD *f = field();
    WindowStyle style =
        (f ? f->style & COMBO_STYLE_BITS : 0) | COMBO_WINDOW_STYLE | COMBO_NO_INTEGRAL_HEIGHT;
    if (f && f->orientation) style |= CBS_SORT;
    if (!f || !f->hidden) style |= WS_VISIBLE;
    if (!CreateWindow(COMBOBOX_CLASS, style, QString(), rect, parent)) return false;
    if (IsDropDownList()) return true;
    if (auto *edit = widget()->findChild<QLineEdit *>()) edit_ = new CComboEdit(this, edit);
    return true;
}

void CCombBox::CloseDropDown() {
    if (SendMessage(handle(), CB_GETDROPPEDSTATE, 0, 0))
        SendMessage(handle(), CB_SHOWDROPDOWN, 0, 0);
}

void CCombBox::SetEditText(const char *text) {
    SetWindowText(handle(), ansi_to_qstring(KelOUT(text ? text : "")));
}

LResult CCombBox::OnChildNotify(int code) {
    if (code == CBN_SELCHANGE) {
        if (!IsDropDownList()) return 0;
        SendSelectionEvent(1);
        return 1;
    }
    if (code == CBN_DBLCLK) {
        SendSelectionEvent(2);
        return 1;
    }
    return 0;
}

void CCombBox::SendSelectionEvent(int clicks) {
    CPR_FIELD *f = field();
    if (!f || !f->window) return;
    int selected = int(SendMessage(handle(), CB_GETCURSEL, 0, 0));
    Symbol *answer = DeliverWindowMessage(f->window, clicks, selected < 0 ? 0 : selected + 1,
                                          f->function.get(), MESSAGE_FIELD, f->GetValue(), f);
    if (!answer) return;
    FollowAnswer(answer);
    free_value(answer);
}

void CCombBox::FollowAnswer(Symbol *answer) {
    CPR_FIELD *f = field();
    Symbol *variable = BoundVariableOf(f);
    if (!(answer->flags & FLAG_LOGICAL)) {
        if (!variable) return;
        AssignToBoundVariable(f, answer);
        if (value_type(answer) == TYPE_CHAR) SetEditText(value_text(answer));
        return;
    }
    if (is_logical_word(answer, "yes")) {
        AssignToBoundVariable(f, f->GetValue());
    } else if (is_logical_word(answer, "no")) {
        RestoreBoundVariable(f);
    } else if (variable) {
        RestoreBoundVariable(f);
        HandleMessage(variable);
    } else {
        SetEditText("");
    }
}

bool CCombBox::OnWindowMessage(MessageId message, WParam wparam, LParam, LResult &result) {
    if (message != WM_KEYDOWN || !field()) return false;
    if (wparam == VK_RETURN) {
        CloseDropDown();
        return false;
    }
    if (wparam != VK_TAB) return false;
    CloseDropDown();
    result = 0;
    if (on_canvas_outside_dialogs(field())) return true;
    if (GetKeyState(VK_SHIFT) & 0x8000)
        field()->FocusPrevious();
    else
        field()->FocusNext();
    return true;
}

LResult CCombBox::OnChar(WParam character, LParam flags) {
    return OnCharPassedToDialog(character, flags);
}

// Only the forms with an edit part validate their input.
void CCombBox::OnSetFocus() {
    if (!field() || IsDropDownList() || field()->InstallInputHooks()) return;
    if (QWidget *parent = widget() ? widget()->parentWidget() : nullptr)
        parent->setFocus(Qt::OtherFocusReason);
}

void CCombBox::OnKillFocus() {
    if (field() && !IsDropDownList()) field()->EndValidation();
}
