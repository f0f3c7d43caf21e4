#include "calc/sheet/calc_messages.h"

#include "calc/sheet/calc_view_seam.h"
#include "calc/sheet/table_doc.h"
#include "calc/text/text_scan.h"

#include "engine/kelgen.h"
#include "engine/symbol_types.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {
// The number at the start of the text, saturated to the int range; false when none reads.
bool read_message_number(const char *text, const char **end, int *n) {
    char *stop = nullptr;
    errno = 0;
    long value = std::strtol(text, &stop, 10);
    if (stop == text) return false;
    if (value > INT_MAX) value = INT_MAX;
    if (value < INT_MIN) value = INT_MIN;
    *n = int(value);
    if (end) *end = stop;
    return true;
}

bool is_frame_value(const Symbol *v) {
    return v->flags & (FLAG_SLOTS | FLAG_SLOTS_NOT_LOADED);
}

void row_command(CTableDoc *doc, const char *text) {
    int n = 0, m = 0;
    const char *rest = nullptr;
    if (has_prefix(text, "insertRow ")) {
        if (read_message_number(text + 10, nullptr, &n) && n > 0) doc->InsertOrDeleteRow(n, true);
    } else if (has_prefix(text, "deleteRow")) {
        if (read_message_number(text + 9, nullptr, &n) && n > 0) doc->InsertOrDeleteRow(n, false);
    } else if (has_prefix(text, "copyRow ")) {
        if (read_message_number(text + 8, &rest, &n) && read_message_number(rest, nullptr, &m) &&
            n > 0 && m > 0)
            doc->CopyRow(n, m, true);
    } else if (has_prefix(text, "addRow ")) {
        if (read_message_number(text + 7, nullptr, &n) && n > 0) doc->AddRows(n);
    } else if (has_prefix(text, "delRow ")) {
        if (read_message_number(text + 7, nullptr, &n) && n > 0) doc->DelRow(n);
    }
}

bool is_row_command(const char *text) {
    return has_prefix(text, "insertRow ") || has_prefix(text, "deleteRow") ||
           has_prefix(text, "copyRow ") || has_prefix(text, "addRow ") ||
           has_prefix(text, "delRow ");
}
} // namespace

int CalcFieldMessage(CPR_FIELD *field, Symbol *message) {
    CTableDoc *doc = CalcDocumentOf(field);
    if (!doc) return 0;
    if (!message || message == nil_symbol()) return 1;
    if (is_frame_value(message)) {
        doc->LoadFromFrame(message);
        return 1;
    }
    const int type = value_type(message);
    if (type != TYPE_CHAR && type != TYPE_TEXT) return 1;
    const char *text = value_text(message);
    if (!text) {
        doc->ClearData();
        return 1;
    }
    CalcViewSeam *view = doc->GetTableView();
    if (std::strcmp(text, "quit") == 0) {
        if (view) view->CancelEdit();
    } else if (std::strcmp(text, "reload") == 0) {
        doc->SetAttributes();
    } else if (std::strcmp(text, "exit") == 0) {
        if (view) view->CommitEdit();
    } else if (std::strcmp(text, "activate") == 0) {
        doc->flags |= SHEET_MOUSE;
    } else if (std::strcmp(text, "inactivate") == 0) {
        doc->flags &= ~SHEET_MOUSE;
    } else if (std::strcmp(text, "recalc") == 0) {
        doc->UpdateView();
    } else if (is_row_command(text)) {
        row_command(doc, text);
    } else if (has_prefix(text, "font ")) {
        doc->SetSheetFont(text + 5);
    } else {
        doc->ClearData();
        doc->PasteText(1, 1, text);
    }
    return 1;
}
