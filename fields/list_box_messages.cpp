// The field messages of a list box: one-line verbs, item numbers, and multi-line texts that
// insert, give items their keys or fill the list anew. Every line that reaches the list
// leaves the engine through KelOUT.
#include "fields/list_box.h"

#include "fields/field_commands.h"
#include "fields/field_values.h"
#include "fields/message_lines.h"

#include "app/windows/cursor_names.h"
#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "engine/symbol_types.h"
#include "platform/gui/controls.h"
#include "platform/gui/message_ids.h"

#include <QWidget>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The leading decimal digits of a text; 0 when it starts otherwise.
long list_leading_number(const char *text, const char **end = nullptr) {
    long n = 0;
    const char *p = text;
    // The bound is tested before each digit is added, so the result has at most nine digits and
    // fits a 32-bit int: "1234567890123" gives 123456789. The second loop skips the digits left
    // over, so that `end` still points behind the whole number.
    while (*p >= '0' && *p <= '9' && n < 100000000)
        n = n * 10 + (*p++ - '0');
    while (*p >= '0' && *p <= '9')
        ++p;
    if (end) *end = p;
    return n;
}

// "n rest" with n a non-zero number: the first position (from 0) and the rest after the
// blank; otherwise -1 and the whole text.
int list_first_position(const char *&rest) {
    // `rest` is input and output: "3 Milk" gives position 2 and leaves "Milk", while "Milk" or "0
    // Milk" gives -1 and stays untouched.
    const char *blank = std::strchr(rest, ' ');
    if (!blank) return -1;
    const char *end = nullptr;
    long n = list_leading_number(rest, &end);
    if (n == 0 || end == rest) return -1;
    rest = blank + 1;
    return int(n - 1);
}

// The lines of a fill: every carriage return or line feed ends a line, CR LF counting once.
std::vector<std::string> list_fill_lines(const char *text) {
    std::vector<std::string> lines;
    std::string line;
    for (const char *p = text; *p; ++p) {
        if (*p != '\r' && *p != '\n') {
            line += *p;
            continue;
        }
        if (p[0] == '\r' && p[1] == '\n') ++p;
        lines.emplace_back(KelOUT(line.c_str()));
        line.clear();
    }
    // A last line without an ending is kept, but an ending at the very end adds no empty line:
    // "a\r\n\r\nb" gives "a", "" and "b", and "a\r\n" gives just "a".
    if (!line.empty()) lines.emplace_back(KelOUT(line.c_str()));
    return lines;
}

// Keys built here are stored in the list as bare pointers in the item data, and ItemData casts
// them back. Item data must therefore hold a symbol pointer or 0.
Symbol *list_key_constant(const char *text) {
    return make_constant(TYPE_CHAR, 0, 0, text);
}
} // namespace

// Takes a position from 0. Updates are switched on again whatever the outcome, so the list
// repaints after a selection even if a fill had turned them off.
int CList_Box::SelectItem(int index) {
    LResult done = SendMessage(handle(), LB_SETCURSEL, WParam(index), 0);
    widget()->setUpdatesEnabled(true);
    widget()->update();
    return done == LB_ERR ? 0 : 1;
}

// The -1 makes the search start at the first item. The local byte array keeps the converted text
// alive for the length of the call.
int CList_Box::SelectByPrefix(const char *text) {
    QByteArray out(KelOUT(text));
    LResult found = SendMessage(handle(), LB_SELECTSTRING, WParam(-1), LParam(out.constData()));
    return found == LB_ERR ? 0 : 1;
}

int CList_Box::HandleMessage(Symbol *value) {
    if (!value || !handle() || value == MUSYM || value == nil_symbol()) return 0;
    if (value->flags & FLAG_LOGICAL) return 0;
    const int type = value_type(value);
    if (type == TYPE_INT) {
        std::int32_t n = value_int(value);
        // Script values count items from 1 and the control from 0, so 3 selects index 2; zero and
        // negative numbers are refused.
        return n < 1 ? 0 : SelectItem(n - 1);
    }
    if (type != TYPE_CHAR && type != TYPE_TEXT) return 0;
    // The engine keeps the empty text as a null one: both empty the list.
    const char *text = value_text(value);
    if (!text) text = "";
    // The line feed is what tells a multi-line text from a verb. A character value goes on to the
    // verbs even if it holds one.
    if (type == TYPE_TEXT && std::strchr(text, '\n')) return HandleLines(text);
    if (std::strstr(text, "%n")) return 0;
    return HandleLineVerb(text);
}

// Whole words are tried first, then the verbs common to fields, then verbs with an argument. Text
// that matches none is taken as the start of an item to select, so a new verb has to be tested
// before the last return.
int CList_Box::HandleLineVerb(const char *text) {
    if (!*text || std::strcmp(text, "erase") == 0) {
        SendMessage(handle(), LB_RESETCONTENT, 0, 0);
        return 1;
    }
    if (std::strcmp(text, "unselect") == 0) {
        SendMessage(handle(), LB_SETCURSEL, WParam(-1), 0);
        return 1;
    }
    // A negative answer means that the text is no common verb, and the tests below go on. "notify"
    // skips this step and ends up as a prefix search.
    if (std::strcmp(text, "notify") != 0) {
        int common = HandleCommonVerb(text);
        if (common >= 0) return common;
    }
    if (TextStartsWith(text, "delete ")) {
        const char *argument = text + 7;
        long n = list_leading_number(argument);
        int index = -1;
        // A leading number wins over the text: "delete 3" and "delete 3 eggs" both remove index 2,
        // while "delete Milk" looks for an item with exactly that text.
        if (n != 0) {
            index = int(n - 1);
        } else {
            QByteArray out(KelOUT(argument));
            index =
                int(SendMessage(handle(), LB_FINDSTRINGEXACT, WParam(-1), LParam(out.constData())));
        }
        if (index < 0) return 0;
        return SendMessage(handle(), LB_DELETESTRING, WParam(index), 0) == LB_ERR ? 0 : 1;
    }
    if (TextStartsWith(text, "tabstops ")) {
        SetTabStops(int(list_leading_number(text + 9)));
        return 1;
    }
    const bool drag_cursor = TextStartsWith(text, "drag_cursor ");
    if (drag_cursor || TextStartsWith(text, "drop_cursor ")) {
        Symbol *name = make_char(text + 12);
        // Both verbs are 12 characters long, blank included. A name that yields no cursor leaves
        // the present one in place.
        if (CursorId cursor = CursorFromName(name))
            (drag_cursor ? dragCursor_ : dropCursor_) = cursor;
        free_value(name);
        return 1;
    }
    if (TextStartsWith(text, "data ")) {
        const char *argument = text + 5;
        long n = list_leading_number(argument);
        if (n >= 1) {
            SelectItem(int(n));
            return 1;
        }
        // An argument without a leading non-zero number is looked up as an item key. The verb
        // counts as handled even if no item carries the key.
        const int found = ItemWithData(handle(), LB_GETCOUNT, LB_GETITEMDATA,
                                       LResult(list_key_constant(argument)));
        if (found >= 0) SelectItem(found);
        return 1;
    }
    return SelectByPrefix(TextStartsWith(text, "search ") ? text + 7 : text);
}

int CList_Box::HandleLines(const char *text) {
    const bool inserting = TextStartsWith(text, "insert ");
    if (!inserting && !TextStartsWith(text, "data ")) return FillItems(text);
    const char *rest = text + (inserting ? 7 : 5);
    // With lines Milk and Bread, "insert 2 " puts them at indexes 1 and 2. Without a number,
    // inserted lines go to the end, while keys are given out from the first item on.
    int position = list_first_position(rest);
    for (const std::string &line : CarriageReturnLines(rest)) {
        if (!inserting) {
            const int item = position < 0 ? 0 : position;
            SendMessage(handle(), LB_SETITEMDATA, WParam(item),
                        LParam(list_key_constant(line.c_str())));
            position = item + 1;
            continue;
        }
        QByteArray out(KelOUT(line.c_str()));
        if (position < 0)
            SendMessage(handle(), LB_ADDSTRING, 0, LParam(out.constData()));
        else
            SendMessage(handle(), LB_INSERTSTRING, WParam(position++), LParam(out.constData()));
    }
    return 1;
}

int CList_Box::FillItems(const char *text) {
    QWidget *w = widget();
    char *expanded = ExpandLineBreakEscapes(text);
    // The lines are copied out before the expanded buffer is freed; if there is no expanded
    // buffer, the text is used as it came.
    const std::vector<std::string> lines = list_fill_lines(expanded ? expanded : text);
    engine_free(expanded);
    SendMessage(handle(), LB_RESETCONTENT, 0, 0);
    w->setUpdatesEnabled(false);
    if (!lines.empty() && AddListStrings(handle(), lines) < 0) return 0;
    w->setUpdatesEnabled(true);
    w->update();
    return 1;
}
