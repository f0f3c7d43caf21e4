// The right press shared by canvas views, dialogs and the native controls of fields.
#include "canvas/editing_seams.h"

#include "app/windows/cpr_win.h"
#include "app/windows/window_commands.h"
#include "canvas/canvas_field_seam.h"
#include "canvas/window_events.h"
#include "records/cpr_field.h"
#include "records/gpk_records.h"

#include "engine/kelgen.h"
#include "engine/runscript.h"
#include "engine/slot_lookup.h"
#include "engine/symbol_types.h"

#include <QWidget>

namespace {

// Views must match the widget exactly, while a dialog also accepts its child widgets.
bool is_view_or_dialog(const CPR_WIN *w, const QWidget *c) {
    if (!w || !c) return false;
    if (c == w->view || c == w->activeView || c == w->panelView || c == w->inputView ||
        c == w->panel)
        return true;
    return w->dialog && (c == w->dialog || w->dialog->isAncestorOf(c));
}

// Gives null for an empty name, an unknown one, or a symbol that is not a function, so callers
// need one test to tell a procedure from other text.
Symbol *procedure_named(const char *name) {
    if (!name || !*name) return nullptr;
    Symbol *symbol = find_variable(name);
    return symbol != nil_symbol() && symbol->kind == KIND_FUNCTION ? symbol : nullptr;
}

void release(Symbol *result) {
    if (result && result != nil_symbol()) free_value(result);
}

} // namespace

// Returns the dispatcher's result for a view or dialog, and 1 when an open text edit or a window
// command took the press. It returns 0 in the other cases, even after a mouse3 procedure has run.
int SendContextEvent(QWidget *source, CPR_WIN *w, CPR_FIELD *f, unsigned, QPoint p) {
    // A field control's press belongs to the field, not to the window that holds it.
    if (f) w = nullptr;
    if (is_view_or_dialog(w, source)) {
        const EventPoint point{p.x(), p.y()};
        int changed = 0;
        return DispatchWindowEvent(source, w, source, 0, &point, nullptr, MUSYM, &changed);
    }
    Symbol *o = w ? w->scriptObject : f ? symbol_of_number(f->objectNumber) : nullptr;
    if (!o || o == nil_symbol()) return 0;
    // While a text is being edited the press ends here with 1, whether or not an edit procedure
    // was called. The procedure is called just for HTML text.
    if (w && w->gpkList && w->gpkList->edit_control) {
        GpkObject *edited = w->gpkList->edit_object;
        Symbol *edit = procedure_named(w->editProc);
        if (edit && edited && edited->text_kind == TEXT_KIND_HTML) {
            Symbol *event = make_char("rbtndown"), *kind = make_char("html");
            Symbol *x = make_int(p.x()), *y = make_int(p.y());
            // The call takes the arguments over.
            release(CallScriptProcedure(6, edit, o, MUSYM, x, y, event, kind));
        }
        return 1;
    }
    Symbol *a = KelGetAttr(o, "mouse3");
    const int type = value_type(a);
    if (type != TYPE_CHAR && type != TYPE_TEXT) return 0;
    const char *text = value_text(a);
    Symbol *procedure = procedure_named(text);
    // Text that names no function is run as a command, which needs a window; a field has none here
    // because w was cleared above.
    if (!procedure) {
        if (!w) return 0;
        KelCommandParser(w, text ? text : "");
        return 1;
    }
    if (!ensure_source_loaded(procedure)) return 0;
    Symbol *x = make_int(p.x()), *y = make_int(p.y());
    // A field's procedure gets six arguments, with the window's object first and the field's own
    // last; a window's procedure gets four.
    if (f) {
        Symbol *window_object = f->window ? f->window->scriptObject : MUSYM;
        Symbol *value = CanvasFields().fieldValue(f);
        release(CallScriptProcedure(6, procedure, window_object ? window_object : MUSYM,
                                    value ? value : MUSYM, x, y, MUSYM, o));
    } else {
        release(CallScriptProcedure(4, procedure, o, MUSYM, x, y));
    }
    return 0;
}
