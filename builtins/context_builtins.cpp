/*
 * Changes a script window's pointer, reads the text selected in its active view, and hands back
 * the program's own arguments. The two window functions find their record through open_window and
 * answer NOSYM without one. Text taken from Qt goes through qstring_to_ansi and then
 * convert_input_text before it becomes an engine value.
 */
#include "builtins/context_builtins.h"

#include "app/edit_view.h"
#include "app/windows/cpr_win.h"
#include "app/windows/cursor_names.h"
#include "app/windows/window_list.h"
#include "builtins/builtin_arguments.h"
#include "engine/kelgen.h"
#include "platform/gui/ansi_text.h"
#include "platform/gui/input_state.h"
#include "platform/gui/window_handles.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextCursor>

#include <cstring>
#include <string>

namespace {

CPR_WIN *open_window(Symbol *window) {
    // The lookup can return a record already marked closed; such a window counts as absent here.
    CPR_WIN *w = FindWindowRecord(window);
    return w && !w->closed ? w : nullptr;
}

} // namespace

Symbol *bi_w_change_cursor(Symbol *cursor, Symbol *window) {
    CPR_WIN *w = open_window(window);
    const char *name = text_argument(cursor);
    if (!w || !name || !*name) return NOSYM;
    if (std::strcmp(name, "default") == 0) {
        // Zero means no cursor of the window's own, which is shown as the arrow below.
        w->cursor = 0;
    } else {
        const CursorId id = CursorFromName(cursor);
        if (!id) return NOSYM;
        w->cursor = id;
    }
    // The view shows the change at once, not at the pointer's next move.
    if (w->activeView)
        set_window_cursor(handle_for_widget(w->activeView), w->cursor ? int(w->cursor) : IDC_ARROW);
    return YESSYM;
}

Symbol *bi_get_sel_text(Symbol *window) {
    CPR_WIN *w = open_window(window);
    auto *view = w ? dynamic_cast<CMeroEditView *>(w->activeView) : nullptr;
    if (!view) return NOSYM;
    // Paragraph ends come back as the line ends the engine's texts use.
    QString text = view->textCursor().selectedText();
    text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    return make_char(convert_input_text(qstring_to_ansi(text).c_str()));
}

Symbol *bi_get_command_line() {
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2) return NOSYM;
    // Index 0 is the program itself. The rest are joined by single spaces without quotes, so "a b"
    // and c come back as a b c.
    const std::string line = qstring_to_ansi(arguments.mid(1).join(QLatin1Char(' ')));
    return make_constant(TYPE_CHAR, 0, 0, convert_input_text(line.c_str()));
}
