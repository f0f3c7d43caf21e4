#include "app/windows/window_change.h"

#include "app/windows/cpr_win.h"
#include "app/windows/script_values.h"

#include "engine/kelgen.h"
#include "engine/runscript.h"

int QueryWindowChangeProc(CPR_WIN *window, const char *event, int value1, int value2) {
    if (!window->postMessageProc) return 1;
    Symbol *procedure = find_variable(window->postMessageProc);
    if (value_type(procedure) != KIND_FUNCTION) return 0;
    Symbol *object = window->scriptObject ? window->scriptObject : MUSYM;
    Symbol *answer =
        CallScriptProcedure(10, procedure, object, make_char(event), make_int(value1),
                            make_int(value2), MUSYM, object, MUSYM, MUSYM, MUSYM, MUSYM);
    if (answer == nil_symbol()) return 1; // its body could not be loaded
    bool refused = is_no_answer(answer);
    free_value(answer);
    return refused ? 0 : 1;
}
