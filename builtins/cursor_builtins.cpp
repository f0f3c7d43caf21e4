/*
 * Shows a named cursor at once; an id of 0 answers NOSYM without reaching show_cursor_now.
 */
#include "builtins/cursor_builtins.h"

#include "app/windows/cursor_names.h"
#include "builtins/builtin_arguments.h"
#include "platform/gui/input_state.h"

Symbol *bi_set_cursor(Symbol *cursor) {
    const CursorId id = CursorFromName(cursor);
    return logical_answer(id != 0 && show_cursor_now(int(id)));
}
