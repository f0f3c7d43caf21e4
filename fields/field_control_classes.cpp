#include "fields/field_control_classes.h"

#include "fields/check_box.h"
#include "fields/combo_box.h"
#include "fields/field_values.h"
#include "fields/group_box.h"
#include "fields/label_control.h"
#include "fields/list_box.h"
#include "fields/list_view.h"
#include "fields/menu_sel.h"
#include "fields/numeric_field.h"
#include "fields/radio_button.h"
#include "fields/range_controls.h"
#include "fields/tabs_box.h"
#include "fields/tree_view.h"
#include "records/cpr_field.h"
#include "records/field_type_codes.h"

#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "platform/gui/ansi_text.h"
#include "platform/gui/controls.h"
#include "platform/gui/input_state.h"
#include "platform/gui/message_ids.h"

#include <QWidget>

#include <array>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int FIELD_TYPE_SLOTS = 32;
std::array<FieldControlMaker, FIELD_TYPE_SLOTS> control_classes{};

QString label_text(const char *label) {
    return ansi_to_qstring(KelOUT(label ? label : ""));
}

std::string window_text_bytes(WindowHandle window) {
    return qstring_to_ansi(GetWindowText(window));
}

template <class Control> FieldControl *make_control(CPR_FIELD *field) {
    return new Control(field);
}

// The cursor relative to the control's window rectangle.
QPoint cursor_in(QWidget *widget) {
    return widget ? widget->mapFromGlobal(cursor_screen_position()) : QPoint();
}
} // namespace

bool CPushButton::Create(const char *label, const QRect &rect, QWidget *parent) {
    const bool default_button = field() && field()->subtype == 1;
    WindowStyle style = ChildStyle(true) | (default_button ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    if (!CreateWindow(BUTTON_CLASS, style, label_text(label), rect, parent)) return false;
    if (default_button) TakeDefaultId();
    return true;
}

Symbol *CPushButton::ControlValue() {
    return TextValueOrEmpty(window_text_bytes(handle()).c_str());
}

LResult CPushButton::OnChildNotify(int code) {
    if (code != BN_CLICKED && code != 5) return 0;
    if (code == BN_CLICKED) {
        QPoint at = cursor_in(widget());
        ReportFieldEvent(at.x(), at.y());
    }
    return 1;
}

LResult CPushButton::OnChar(WParam character, LParam flags) {
    if (character != '\r' || !field()) return FieldControl::OnChar(character, flags);
    field()->keyInProgress = 13;
    field()->OnEnterKey();
    if (field()) field()->keyInProgress = 0;
    return 0;
}

void RegisterFieldControlClass(int type, FieldControlMaker maker) {
    if (type >= 0 && type < FIELD_TYPE_SLOTS) control_classes[std::size_t(type)] = maker;
}

FieldControlMaker FieldControlClassOf(int type) {
    return type >= 0 && type < FIELD_TYPE_SLOTS ? control_classes[std::size_t(type)] : nullptr;
}

void RegisterStandardFieldControls() {
    RegisterFieldControlClass(FIELD_BUTTON, make_control<CPushButton>);
    RegisterFieldControlClass(FIELD_TEXT, make_control<CTextEdit>);
    RegisterFieldControlClass(FIELD_NUMERIC, make_control<CNumeric>);
    RegisterFieldControlClass(FIELD_CHECK_BOX, make_control<CCheckBox>);
    RegisterFieldControlClass(FIELD_RADIO_BOX, make_control<CRadioButton>);
    RegisterFieldControlClass(FIELD_GROUP_BOX, make_control<CGroupBox>);
    RegisterFieldControlClass(FIELD_COMBO_BOX, make_control<CCombBox>);
    RegisterFieldControlClass(FIELD_LABEL, make_control<CLabel>);
    RegisterFieldControlClass(FIELD_MENU, make_control<CMenuSel>);
    RegisterFieldControlClass(FIELD_LIST, make_control<CList_Box>);
    RegisterFieldControlClass(FIELD_SLIDER, make_control<CSlider>);
    RegisterFieldControlClass(FIELD_TRACKBAR, make_control<CTrackBar>);
    RegisterFieldControlClass(FIELD_TABS, make_control<CTabsBox>);
    RegisterFieldControlClass(FIELD_LISTVIEW, make_control<CMeroList>);
    RegisterFieldControlClass(FIELD_TREE, make_control<CMeroTree>);
}
