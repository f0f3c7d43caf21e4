// The field messages of a combo box: one-line verbs, item numbers, and multi-line texts that
// insert, label with data or replace the items. Lines are added whole, however long.
#include "fields/combo_box.h"

#include "fields/field_commands.h"
#include "fields/field_values.h"
#include "fields/message_lines.h"

#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "engine/symbol_types.h"
#include "platform/gui/ansi_text.h"
#include "platform/gui/controls.h"
#include "platform/gui/message_ids.h"

#include <QWidget>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A decimal prefix with leading blanks and a sign; 0 for a text that starts otherwise.
long combo_number_prefix(const char *text, const char **end = nullptr) {
    char *stop = nullptr;
    long n = std::strtol(text, &stop, 10);
    if (end) *end = stop;
    return n;
}

// "%n" and its parts are no message at all.
bool is_part_of_line_escape(const char *text) {
    return !*text || std::strcmp(text, "%") == 0 || std::strcmp(text, "n") == 0 ||
           std::strcmp(text, "%n") == 0;
}

// The rest after a verb of the multi-line forms: a number of at least 1 and a blank give
// the first position (from 0); without them -1 and the whole rest.
int combo_first_position(const char *&rest) {
    const char *end = nullptr;
    long n = combo_number_prefix(rest, &end);
    if (end == rest || n < 1 || *end != ' ') return -1;
    rest = end + 1;
    return int(n - 1);
}

Symbol *shared_char(const char *text) {
    return make_constant(TYPE_CHAR, 0, 0, text);
}
} // namespace

int CCombBox::SelectItem(int index) {
    if (index < 0) return 0;
    LResult done = SendMessage(handle(), CB_SETCURSEL, WParam(index), 0);
    widget()->setUpdatesEnabled(true);
    widget()->update();
    return done == CB_ERR ? 0 : 1;
}

int CCombBox::FindItem(const char *text) const {
    QByteArray out(KelOUT(text));
    return int(SendMessage(handle(), CB_FINDSTRINGEXACT, WParam(-1), LParam(out.constData())));
}

int CCombBox::HandleMessage(Symbol *value) {
    if (!value || !handle() || value == MUSYM || value == nil_symbol()) return 0;
    int type = value_type(value);
    if (value->flags & FLAG_LOGICAL) return 0;
    if (type == TYPE_INT) {
        std::int32_t n = value_int(value);
        return n < 1 ? 0 : SelectItem(n - 1);
    }
    if (type != TYPE_CHAR && type != TYPE_TEXT) return 0;
    const char *text = value_text(value);
    if (!text) text = "";
    // A text of one line reads as a char value; the caller's value stays as it is.
    if (type == TYPE_TEXT && std::strchr(text, '\n')) return HandleLines(text);
    return HandleLineVerb(text);
}

int CCombBox::HandleLineVerb(const char *text) {
    if (is_part_of_line_escape(text)) return 0;
    if (std::strcmp(text, "unselect") == 0) {
        SendMessage(handle(), CB_SETCURSEL, WParam(-1), 0);
        return 1;
    }
    if (std::strcmp(text, "select all") == 0) return 1;
    if (std::strcmp(text, "erase") == 0) {
        SendMessage(handle(), CB_RESETCONTENT, 0, 0);
        return 1;
    }
    if (std::strcmp(text, "notify") != 0) {
        int common = HandleCommonVerb(text);
        if (common >= 0) return common;
    }
    if (TextStartsWith(text, "delete ")) {
        const char *argument = text + 7;
        long n = combo_number_prefix(argument);
        int index = n != 0 ? int(n - 1) : FindItem(argument);
        if (index < 0) return 0;
        return SendMessage(handle(), CB_DELETESTRING, WParam(index), 0) == CB_ERR ? 0 : 1;
    }
    if (TextStartsWith(text, "data ")) {
        const char *argument = text + 5;
        long n = combo_number_prefix(argument);
        if (n >= 1) {
            SelectItem(int(n - 1));
            return 1;
        }
        const int found =
            ItemWithData(handle(), CB_GETCOUNT, CB_GETITEMDATA, LResult(shared_char(argument)));
        if (found >= 0) SelectItem(found);
        return 1;
    }
    const char *wanted = TextStartsWith(text, "search ") ? text + 7 : text;
    int found = FindItem(wanted);
    if (found >= 0) return SelectItem(found);
    SetEditText(wanted);
    return 1;
}

int CCombBox::HandleLines(const char *text) {
    const bool inserting = TextStartsWith(text, "insert ");
    if (!inserting && !TextStartsWith(text, "data ")) return ReplaceItems(text);
    const char *rest = text + (inserting ? 7 : 5);
    int position = combo_first_position(rest);
    const std::vector<std::string> lines = CarriageReturnLines(rest);
    for (const std::string &line : lines) {
        if (inserting) {
            if (position < 0)
                SendMessage(handle(), CB_ADDSTRING, 0, LParam(line.c_str()));
            else
                SendMessage(handle(), CB_INSERTSTRING, WParam(position++), LParam(line.c_str()));
            continue;
        }
        const int item = position < 0 ? 0 : position;
        SendMessage(handle(), CB_SETITEMDATA, WParam(item), LParam(shared_char(line.c_str())));
        position = item + 1;
    }
    return 1;
}

int CCombBox::ReplaceItems(const char *text) {
    QWidget *w = widget();
    SendMessage(handle(), CB_RESETCONTENT, 0, 0);
    w->setUpdatesEnabled(false);
    char *expanded = ExpandLineBreakEscapes(text);
    std::vector<std::string> lines;
    std::string line;
    for (const char *p = expanded ? expanded : ""; *p; ++p) {
        if (*p != '\r' && *p != '\n') {
            line += *p;
            continue;
        }
        if (p[0] == '\r' && p[1] == '\n') ++p;
        lines.emplace_back(KelOUT(line.c_str()));
        line.clear();
    }
    if (!line.empty()) lines.emplace_back(KelOUT(line.c_str()));
    engine_free(expanded);
    const int result = lines.empty() || AddComboStrings(handle(), lines) >= 0 ? 1 : 0;
    w->setUpdatesEnabled(true);
    w->update();
    return result;
}
