// What a list box field reads back: the selected or asked item's text cut by the selection
// unit, its key, its position, or every item at once; and the text of its selection events.
#include "fields/list_box.h"

#include "records/cpr_field.h"

#include "app/merownd_app.h"
#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "engine/slot_lookup.h"
#include "platform/base/code_page.h"
#include "platform/gui/ansi_text.h"
#include "platform/gui/controls.h"
#include "platform/gui/message_ids.h"

#include <optional>
#include <string>
#include <vector>

namespace {

// Answers reads of a list box by asking the control each time, so no copy of the items is kept
// here. ControlValue finds a position from the object's get_index or, failing that, the selection,
// and get_info then decides whether the position, the key or the text comes back. EventText
// supplies the text for events and joins the selected items of a multi list. A single item's text
// is cut by the field's unit, while joined texts keep their lines whole.
enum : std::int32_t { LIST_UNIT_LINE = 6, LIST_UNIT_CHARACTER = 7 };
constexpr std::int32_t LIST_LANGUAGE_JAPANESE = 17;
constexpr std::uint32_t LIST_JAPANESE_CODE_PAGE = 932;

Symbol *list_object_attribute(CPR_FIELD *field, const char *name) {
    if (!field || is_no_value(field->object)) return MUSYM;
    return KelGetAttr(field->object, name);
}
} // namespace

std::string CList_Box::ItemText(int index) const {
    LResult length = SendMessage(handle(), LB_GETTEXTLEN, WParam(index), 0);
    if (length == LB_ERR) return {};
    // LB_GETTEXT also writes a closing null, hence the extra byte, which the resize below drops
    // again.
    std::string text(std::size_t(length) + 1, '\0');
    SendMessage(handle(), LB_GETTEXT, WParam(index), LParam(text.data()));
    text.resize(std::size_t(length));
    return text;
}

std::optional<int> CList_Box::ListTopIndex() const {
    if (!handle()) return std::nullopt;
    LResult top = SendMessage(handle(), LB_GETTOPINDEX, 0, 0);
    if (top == LB_ERR) return std::nullopt;
    return int(top);
}

std::optional<QString> CList_Box::ListItemText(int index) const {
    // The length is asked first because ItemText returns an empty string both for a bad index and
    // for an item without text.
    if (!handle() || index < 0 || SendMessage(handle(), LB_GETTEXTLEN, WParam(index), 0) == LB_ERR)
        return std::nullopt;
    return ansi_to_qstring(ItemText(index));
}

Symbol *CList_Box::ItemData(int index) const {
    LResult data = SendMessage(handle(), LB_GETITEMDATA, WParam(index), 0);
    return data == LB_ERR || data == 0 ? nullptr : reinterpret_cast<Symbol *>(data);
}

std::string CList_Box::CutByUnit(const std::string &text) const {
    const std::int32_t unit = field() ? field()->option : LIST_UNIT_LINE;
    if (unit == LIST_UNIT_LINE) return text;
    if (unit == LIST_UNIT_CHARACTER) {
        if (text.empty()) return text;
        // In code page 932 a character may take two bytes; cutting after its lead byte would leave
        // half a character. The size test covers a lone lead byte at the end.
        const bool lead = SystemLanguage == LIST_LANGUAGE_JAPANESE && text.size() > 1 &&
                          IsDBCSLeadByteEx(LIST_JAPANESE_CODE_PAGE, std::uint8_t(text[0]));
        return text.substr(0, lead ? 2 : 1);
    }
    // Other units cut at the first blank: "red apple" gives "red". Without a blank, find returns
    // npos and the whole text is kept.
    return text.substr(0, text.find(' '));
}

Symbol *CList_Box::ControlValue() {
    CPR_FIELD *f = field();
    if (!f || !handle()) return MUSYM;
    int p = 0;
    std::optional<std::int32_t> asked = int_of(list_object_attribute(f, "get_index"));
    // get_index counts from 1, so 3 gives p = 2. Zero or a value that is no integer means the
    // selection, and a negative number makes p negative, which asks for all items below.
    if (asked && *asked != 0) {
        p = *asked - 1;
    } else {
        p = int(SendMessage(handle(), LB_GETCURSEL, 0, 0));
        if (p < 0) return MUSYM;
    }
    Symbol *info = list_object_attribute(f, "get_info");
    const bool with_data = text_is(info, "data");
    // Answered before the range test, so a given get_index comes back unchanged.
    if (text_is(info, "index")) return make_int(p + 1);
    const int count = int(SendMessage(handle(), LB_GETCOUNT, 0, 0));
    if (p < 0) {
        std::string all;
        for (int i = 0; i < count; ++i) {
            if (with_data) {
                Symbol *data = ItemData(i);
                const char *text = data ? value_text(data) : nullptr;
                // An item without a key still adds an empty line, which keeps line numbers in step
                // with item positions.
                all += text ? text : "";
            } else {
                all += ItemText(i);
            }
            all += "\r\n";
        }
        return make_text(all.c_str());
    }
    if (p >= count) return MUSYM;
    if (with_data) {
        Symbol *data = ItemData(p);
        // This is the very symbol the item holds, not a copy.
        return data ? data : MUSYM;
    }
    return make_char(CutByUnit(ItemText(p)).c_str());
}

std::string CList_Box::EventText() const {
    CPR_FIELD *f = field();
    if (f && f->subtype == LIST_MULTI) {
        const int selected = int(SendMessage(handle(), LB_GETSELCOUNT, 0, 0));
        // The count can be negative on an error, and it must not reach the size conversion in that
        // state.
        std::vector<int> items(std::size_t(selected > 0 ? selected : 0));
        if (!items.empty())
            SendMessage(handle(), LB_GETSELITEMS, WParam(items.size()), LParam(items.data()));
        std::string joined;
        for (std::size_t k = 0; k < items.size(); ++k) {
            if (k > 0) joined += "\r\n";
            joined += ItemText(items[k]);
        }
        return joined;
    }
    const int current = int(SendMessage(handle(), LB_GETCURSEL, 0, 0));
    return current < 0 ? std::string() : CutByUnit(ItemText(current));
}
