#include "builtins/builtin_arguments.h"
#include "builtins/dialogs/common_dialog_builtins.h"

#include "app/windows/cpr_win.h"
#include "app/windows/window_list.h"
#include "engine/kelgen.h"
#include "platform/gui/text_find_dialog.h"

#include <QPlainTextEdit>

namespace {

// The dialog of a text window's view; other views have none, and the answer is yes all the
// same.
Symbol *open_find_dialog(Symbol *window, TextFindDialog::Mode mode) {
    CPR_WIN *w = FindWindowRecord(window);
    if (auto *view = w ? qobject_cast<QPlainTextEdit *>(w->view) : nullptr)
        TextFindDialog::Open(view, mode);
    return YESSYM;
}

} // namespace

Symbol *bi_FindText(Symbol *text, Symbol *window) {
    if (!window || !is_text_argument(text)) return NOSYM;
    return open_find_dialog(window, TextFindDialog::Mode::find);
}

Symbol *bi_ReplaceText(Symbol *replacement, Symbol *sought, Symbol *window) {
    if (!window || !is_text_argument(sought) || !is_text_argument(replacement)) return NOSYM;
    return open_find_dialog(window, TextFindDialog::Mode::replace);
}
