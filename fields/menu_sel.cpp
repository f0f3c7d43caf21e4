#include "fields/menu_sel.h"

#include "fields/field_values.h"
#include "records/cpr_field.h"

#include "app/windows/cpr_win.h"
#include "app/windows/font_cache.h"
#include "app/windows/window_menu.h"
#include "app/windows/window_messages.h"
#include "engine/kelgen.h"
#include "engine/menu_record.h"
#include "engine/script_values.h"
#include "engine/symbol_types.h"
#include "platform/gui/controls.h"
#include "platform/gui/input_state.h"
#include "platform/gui/message_ids.h"

#include <QComboBox>
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr WindowStyle MENU_STYLE_BITS =
    WS_CHILD | WS_CLIPSIBLINGS | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST;
constexpr WindowStyle MENU_NO_INTEGRAL_HEIGHT = 0x400;

bool menu_shown_as_entry(const MenuItem &item) {
    return !item.shown.empty() && item.shown[0] != '-';
}

std::string menu_without_ampersands(const char *text) {
    std::string out;
    for (const char *p = text; *p; ++p)
        if (*p != '&') out += *p;
    return out;
}
} // namespace

const std::vector<MenuItem> *CMenuSel::MenuItems() const {
    CPR_FIELD *f = field();
    return f && f->menu && f->menu->record ? &f->menu->record->items : nullptr;
}

bool CMenuSel::Create(const char *, const QRect &rect, QWidget *parent) {
    CPR_FIELD *f = field();
    WindowStyle style = MENU_STYLE_BITS | MENU_NO_INTEGRAL_HEIGHT;
    if (!f || !f->hidden) style |= WS_VISIBLE;
    if (!CreateWindow(COMBOBOX_CLASS, style, QString(), rect, parent)) return false;
    if (const std::vector<MenuItem> *items = MenuItems()) {
        // The drop-down shows every item of the menu at once.
        if (auto *combo = qobject_cast<QComboBox *>(widget()))
            combo->setMaxVisibleItems(std::max<int>(1, int(items->size())));
        FillItems();
    }
    return true;
}

void CMenuSel::FillItems() {
    const std::vector<MenuItem> *items = MenuItems();
    entryItems_.clear();
    if (!items) return;
    std::vector<std::string> entries;
    for (std::size_t i = 0; i < items->size(); ++i) {
        const MenuItem &item = (*items)[i];
        if (!menu_shown_as_entry(item)) continue;
        entries.push_back(menu_without_ampersands(KelOUT(item.shown.c_str())));
        entryItems_.push_back(int(i));
    }
    if (entries.empty()) return;
    AddComboStrings(handle(), entries);
    SendMessage(handle(), CB_SETCURSEL, 0, 0);
}

int CMenuSel::GetValue() const {
    const int selected = int(SendMessage(handle(), CB_GETCURSEL, 0, 0));
    return selected < 0 ? 0 : selected + 1;
}

Symbol *CMenuSel::ControlValue() {
    return make_int(GetValue());
}

int CMenuSel::HandleMessage(Symbol *value) {
    if (is_no_value(value) || !handle()) return 0;
    const int type = value_type(value);
    if (type == TYPE_INT && !(value->flags & FLAG_LOGICAL)) {
        std::int32_t n = value_int(value);
        if (n < 1) return 1;
        return SendMessage(handle(), CB_SETCURSEL, WParam(n - 1), 0) == CB_ERR ? 0 : 1;
    }
    if (type != TYPE_CHAR && type != TYPE_TEXT) return 0;
    const char *text = value_text(value);
    if (!text) return 0;
    if (std::strcmp(text, "deselect") == 0) text = "end";
    if (std::strcmp(text, "notify") != 0 && std::strcmp(text, "unselect") != 0) {
        int common = HandleCommonVerb(text);
        if (common >= 0) {
            if (TextStartsWith(text, "font ") && field() && field()->captionControl)
                field()->captionControl->setFont(widget()->font());
            return common;
        }
    }
    const std::vector<MenuItem> *items = MenuItems();
    if (!items) return 1;
    for (std::size_t i = 0; i < items->size(); ++i) {
        if ((*items)[i].shown != text) continue;
        for (std::size_t entry = 0; entry < entryItems_.size(); ++entry)
            if (entryItems_[entry] == int(i))
                return SendMessage(handle(), CB_SETCURSEL, WParam(entry), 0) == CB_ERR ? 0 : 1;
        return 0;
    }
    return 0;
}

int CMenuSel::OnSelChange() {
    CPR_FIELD *f = field();
    const std::vector<MenuItem> *items = MenuItems();
    const int p = GetValue();
    if (!f || !f->window || !items || p < 1 || std::size_t(p) > entryItems_.size()) return 0;
    const MenuItem item = (*items)[std::size_t(entryItems_[std::size_t(p - 1)])];
    Symbol *command = symbol_of_number(std::uint32_t(item.value));
    if (!is_no_value(command) && value_type(command) == TYPE_CHAR && value_text(command)) {
        const std::string procedure = value_text(command);
        Symbol *text = make_char(item.shown.c_str());
        const int answer =
            SendWindowMessage(f->window, 0, p, procedure.c_str(), MESSAGE_FIELD, text, f);
        if (field() == f && BoundVariableOf(f)) {
            if (answer == 1)
                AssignToBoundVariable(f, text);
            else
                RestoreBoundVariable(f);
        }
        free_value(text);
    }
    if (field() == f && f->function && *f->function.get()) {
        Symbol *position = make_int(p);
        SendWindowMessage(f->window, 0, 0, f->function.get(), MESSAGE_FIELD, position, f);
        free_value(position);
    }
    return 1;
}

LResult CMenuSel::OnChildNotify(int code) {
    if (code == CBN_SELCHANGE) OnSelChange();
    return 0;
}

bool CMenuSel::OnWindowMessage(MessageId message, WParam wparam, LParam lparam, LResult &result) {
    if (message != WM_KEYDOWN || wparam != VK_RETURN || !field()) return false;
    result = CallBase(message, wparam, lparam);
    PostMessage(handle(), WM_KILLFOCUS, 0, 0);
    PostMessage(handle(), WM_SETFOCUS, 0, 0);
    return true;
}

LResult CMenuSel::OnChar(WParam character, LParam flags) {
    return OnCharPassedToDialog(character, flags);
}
