#include "app/windows/window_change.h"

#include "app/windows/cpr_win.h"
#include "engine/script_values.h"
#include "records/layout_box.h"

#include "engine/kelgen.h"
#include "engine/runscript.h"
#include "platform/gui/message_ids.h"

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

void ReportSizeChange(CPR_WIN *window, int size_kind, int width, int height, int client_width,
                      int client_height) {
    switch (size_kind) {
    case SIZE_RESTORED:
        window->layoutBox->width = width;
        window->layoutBox->height = height;
        QueryWindowChangeProc(window, "resize", client_width, client_height);
        break;
    case SIZE_MINIMIZED:
        QueryWindowChangeProc(window, "minimized", -1, -1);
        break;
    case SIZE_MAXIMIZED:
        QueryWindowChangeProc(window, "maximized", -1, -1);
        break;
    default:
        break;
    }
}
