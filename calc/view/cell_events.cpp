// Cell events: one of the calc field's procedures called with the window's event block, its
// answer turned into consent (1), refusal (0) or "unknown" (2).
#include "calc/view/table_view.h"

#include "app/windows/cpr_win.h"
#include "app/windows/window_messages.h"
#include "engine/kelgen.h"
#include "engine/runscript.h"
#include "engine/script_values.h"
#include "engine/symbol_types.h"
#include "records/cpr_field.h"
#include "records/window_record.h"

#include <cstring>

namespace {
// The other corner of the selection for the event cell: the cell itself without a selection.
CellPosition other_corner(const CTableDoc &doc, int column, int row) {
    SelectionArea area;
    if (!doc.GetSelectionArea(&area)) return {column, row};
    return {column == area.columnEnd ? area.columnStart : area.columnEnd,
            row == area.rowEnd ? area.rowStart : area.rowEnd};
}

// A logical value's text is its name; "unknown" is one too, though it stands for no value.
int answer_of(Symbol *answer) {
    if (!answer || !(answer->flags & FLAG_LOGICAL)) return 1;
    const char *text = value_text(answer);
    if (!text) text = get_symbol_name(answer);
    if (text && std::strcmp(text, "no") == 0) return 0;
    if (text && std::strcmp(text, "unknown") == 0) return 2;
    return 1;
}
} // namespace

int CTableView::FireCellEvent(int column, int row, const char *name, Symbol *value) {
    CPR_FIELD *field = document_->field;
    if (!field) return 0;
    Symbol *procedure = name ? find_variable(name) : nil_symbol();
    if (procedure == nil_symbol() || procedure->kind != KIND_FUNCTION) return 1;
    CPR_WIN *window = field->window;
    if (!window) return 1;
    const CellPosition other = other_corner(*document_, column, row);
    Symbol **args = window->eventArgs;
    ReleaseEventArgs(window);
    Symbol *field_object = symbol_of_number(field->objectNumber);
    args[0] = window->scriptObject ? window->scriptObject : MUSYM;
    args[1] = value ? copy_if_temporary(value) : MUSYM;
    args[2] = make_int(column);
    args[3] = make_int(row);
    args[4] = MUSYM;
    args[5] = field_object != nil_symbol() ? field_object : MUSYM;
    args[6] = args[7] = MUSYM;
    args[8] = make_int(other.column);
    args[9] = make_int(other.row);
    // A body that cannot be loaded is not called; the procedure then consents.
    if (!(procedure->flags & FLAG_NATIVE) && !ensure_source_loaded(procedure)) return 1;
    ScriptBusy = 1;
    Symbol *answer = CallWithBlock(window, procedure);
    ScriptBusy = 0;
    const int result = answer_of(answer);
    if (answer && answer != nil_symbol()) free_value(answer);
    return result;
}
