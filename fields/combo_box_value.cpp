// What a combo box field reads back: the chosen item's text cut by the selection unit, its
// data, its position, or every item at once.
#include "fields/combo_box.h"

#include "records/cpr_field.h"

#include "app/merownd_app.h"
#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "engine/slot_lookup.h"
#include "platform/base/code_page.h"
#include "platform/gui/ansi_text.h"
#include "platform/gui/controls.h"
#include "platform/gui/message_ids.h"

#include <QComboBox>

#include <optional>
#include <string>

namespace {

enum : std::int32_t { UNIT_WORD = 5, UNIT_LINE = 6, UNIT_CHARACTER = 7 };
constexpr std::int32_t LANGUAGE_JAPANESE = 17;
constexpr std::uint32_t JAPANESE_CODE_PAGE = 932;

std::string first_character(const std::string &text) {
    if (text.empty()) return text;
    const bool lead = SystemLanguage == LANGUAGE_JAPANESE && text.size() > 1 &&
                      IsDBCSLeadByteEx(JAPANESE_CODE_PAGE, std::uint8_t(text[0]));
    return text.substr(0, lead ? 2 : 1);
}

std::string up_to_blank(const std::string &text) {
    return text.substr(0, text.find(' '));
}

Symbol *object_attribute(CPR_FIELD *field, const char *name) {
    if (!field || is_no_value(field->object)) return MUSYM;
    return KelGetAttr(field->object, name);
}
} // namespace

Symbol *CCombBox::ItemText(int index, bool with_data) const {
    if (with_data) {
        auto *data = reinterpret_cast<Symbol *>(SendMessage(handle(), CB_GETITEMDATA, index, 0));
        return data && LResult(data) != CB_ERR ? data : nullptr;
    }
    LResult length = SendMessage(handle(), CB_GETLBTEXTLEN, WParam(index), 0);
    if (length == CB_ERR) return nullptr;
    std::string text(std::size_t(length) + 1, '\0');
    SendMessage(handle(), CB_GETLBTEXT, WParam(index), LParam(text.data()));
    text.resize(std::size_t(length));
    return make_char(text.c_str());
}

Symbol *CCombBox::ControlValue() {
    CPR_FIELD *f = field();
    if (!f || !handle()) return MUSYM;
    const std::string window_text = qstring_to_ansi(GetWindowText(handle()));
    int index = 0;
    std::optional<std::int32_t> asked = int_of(object_attribute(f, "get_index"));
    if (asked && *asked != 0) {
        index = *asked - 1;
    } else {
        index = int(SendMessage(handle(), CB_GETCURSEL, 0, 0));
        if (index < 0) {
            if (IsDropDownList() && window_text.empty()) return MUSYM;
            index = 0;
        }
    }
    Symbol *info = object_attribute(f, "get_info");
    const bool with_data = text_is(info, "data");
    if (text_is(info, "index")) return make_int(index + 1);
    if (index < 0) {
        std::string all;
        const int count = int(SendMessage(handle(), CB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            Symbol *item = ItemText(i, with_data);
            const char *text = item ? value_text(item) : nullptr;
            all += text ? text : "";
            all += "\r\n";
            if (item && !with_data) free_value(item);
        }
        return make_text(all.c_str());
    }
    if (with_data) {
        Symbol *data = ItemText(index, true);
        return data ? data : MUSYM;
    }
    std::string text;
    const std::int32_t unit = f->option;
    if (IsDropDownList() && window_text.empty()) {
        Symbol *item = ItemText(index, false);
        text = item && value_text(item) ? value_text(item) : "";
        if (item) free_value(item);
        if (unit == UNIT_CHARACTER)
            text = first_character(text);
        else if (unit != UNIT_LINE)
            text = up_to_blank(text);
    } else {
        text = window_text;
        if (unit == UNIT_WORD) text = up_to_blank(text);
        if (unit == UNIT_CHARACTER) text = first_character(text);
    }
    return make_char(text.c_str());
}

std::optional<int> CCombBox::ComboSelection() const {
    const auto *combo = qobject_cast<const QComboBox *>(widget());
    if (!combo || combo->currentIndex() < 0) return std::nullopt;
    return combo->currentIndex();
}

std::optional<QString> CCombBox::ComboItemText(int index) const {
    const auto *combo = qobject_cast<const QComboBox *>(widget());
    if (!combo || index < 0 || index >= combo->count()) return std::nullopt;
    return combo->itemText(index);
}
