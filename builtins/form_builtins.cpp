#include "builtins/form_builtins.h"

#include "app/windows/cpr_win.h"
#include "app/windows/window_list.h"
#include "app/windows/window_menu.h"
#include "builtins/builtin_arguments.h"
#include "builtins/canvas_object_seams.h"
#include "canvas/definition_attributes.h"
#include "canvas/editing/groups.h"
#include "fields/attach_table.h"
#include "fields/window_fields.h"
#include "records/cpr_field.h"
#include "records/gpk_records.h"

#include "engine/kelgen.h"
#include "engine/script_values.h"

#include <optional>

namespace {

// YESSYM for an open window, else MUSYM: the answer of the built-ins that only check.
Symbol *yes_when_open(Symbol *window) {
    return FindWindowRecord(window) ? YESSYM : MUSYM;
}

bool same_object(const Symbol *a, const Symbol *b) {
    return a && b && (a == b || (a->number != 0 && a->number == b->number));
}

// A submenu whose definition is the object, each submenu's items searched before the next.
WindowMenu *find_menu_of_object(WindowMenu *menu, const Symbol *object) {
    for (WindowMenu *sub : menu->subMenus) {
        if (!sub) continue;
        if (same_object(sub->definition, object)) return sub;
        if (WindowMenu *found = find_menu_of_object(sub, object)) return found;
    }
    return nullptr;
}

std::optional<Symbol *> to_canvas_object(CPR_WIN *w, Symbol *object, Symbol *value) {
    if (!w->gpkList) return std::nullopt;
    for (GpkObject *o = w->gpkList->first; o; o = o->z_next) {
        if (!same_object(o->definition, object)) continue;
        const char *text = text_argument(value);
        if (!text) return NOSYM;
        return logical_answer(SendGpkMess(w, o, text, 1) != 0);
    }
    for (GpkGroup *g = w->gpkList->groups; g; g = g->next) {
        if (!same_object(g->definition, object)) continue;
        const char *text = text_argument(value);
        if (!text) return NOSYM;
        return logical_answer(HandleGroupMessage(w, g, text) != 0);
    }
    return std::nullopt;
}

Symbol *to_bound_field(Symbol *object, Symbol *value) {
    AttachKey key = AttachKeyOf(object);
    AttachEntry *entry = key ? FindAttachment(key) : nullptr;
    if (!entry) return NOSYM;
    for (AttachBinding *b = entry->bindings; b; b = b->next) {
        if (b->kind != ATTACH_PLAIN || !b->field || b->field->objectNumber != object->number)
            continue;
        return logical_answer(UpdateAttachedField(entry, b, key, value) == 1);
    }
    return NOSYM;
}

} // namespace

Symbol *bi_w_disp(Symbol *value, Symbol *window) {
    CPR_WIN *w = FindWindowRecord(window);
    if (!w || w->kind != WINDOW_TEXT) return NOSYM;
    w->Erase();
    w->WriteTo(value);
    w->SetTextPosition(0);
    return YESSYM;
}

Symbol *bi_w_find(Symbol *text, Symbol *window) {
    CPR_WIN *w = FindWindowRecord(window);
    if (!w || !is_text_argument(text)) return MUSYM;
    return logical_answer(w->Find());
}

Symbol *bi_w_setline(Symbol *line, Symbol *target) {
    std::optional<std::int32_t> n = int_of(line);
    if (!n) return MUSYM;
    if (CPR_WIN *w = FindWindowRecord(target)) return logical_answer(w->SetLine(*n));
    return SetFieldCaretLine(target, *n) ? YESSYM : MUSYM;
}

Symbol *bi_w_setcursor(Symbol *column, Symbol *line, Symbol *target) {
    std::optional<std::int32_t> l = int_of(line), c = int_of(column);
    if (!l || !c) return MUSYM;
    if (CPR_WIN *w = FindWindowRecord(target)) return logical_answer(w->SetCursor(*l, *c));
    return SetFieldCaretPosition(target, *l, *c) ? YESSYM : MUSYM;
}

Symbol *bi_w_selected(Symbol *window) {
    CPR_WIN *w = FindWindowRecord(window);
    if (!w) return MUSYM;
    char *selected = w->kind == WINDOW_TEXT ? w->Selected() : nullptr;
    if (!selected) return NOSYM;
    Symbol *answer = make_char(selected);
    engine_free(selected);
    return answer;
}

Symbol *bi_w_to_field(Symbol *value, Symbol *object, Symbol *window) {
    CPR_WIN *w = FindWindowRecord(window);
    if (!w || is_no_value(object)) return NOSYM;
    if (std::optional<Symbol *> answer = to_canvas_object(w, object, value)) return *answer;
    if (w->menuBar) {
        WindowMenu *menu = same_object(w->menuBar->definition, object)
                               ? w->menuBar
                               : find_menu_of_object(w->menuBar, object);
        if (menu) return logical_answer(menu->ApplyCommands(value) == 1);
    }
    return to_bound_field(object, value);
}

Symbol *bi_w_eraseform(Symbol *window) {
    CPR_WIN *w = FindWindowRecord(window);
    if (!w) return MUSYM;
    return logical_answer(ClearTextFields(w));
}

Symbol *bi_w_erasefield(Symbol *, Symbol *window) {
    CPR_WIN *w = FindWindowRecord(window);
    return w && w->EraseField() ? YESSYM : MUSYM;
}

Symbol *bi_w_getfield(Symbol *, Symbol *window) {
    CPR_WIN *w = FindWindowRecord(window);
    return w && w->GetField() ? YESSYM : MUSYM;
}

Symbol *bi_w_getbuffer2(Symbol *window) {
    return is_text_argument(window) && FindWindowRecord(window) ? make_char("") : MUSYM;
}

Symbol *bi_w_setform(Symbol *, Symbol *window) {
    return yes_when_open(window);
}

Symbol *bi_w_putform(Symbol *window) {
    return yes_when_open(window);
}

Symbol *bi_w_putfield(Symbol *, Symbol *window) {
    return yes_when_open(window);
}

Symbol *bi_w_getform(Symbol *window) {
    return yes_when_open(window);
}

Symbol *bi_w_clearform(Symbol *window) {
    return yes_when_open(window);
}

Symbol *bi_w_setfield(Symbol *, Symbol *) {
    return MUSYM;
}

Symbol *bi_w_set_mouse(Symbol *y, Symbol *x, Symbol *) {
    return int_of(x) && int_of(y) ? YESSYM : MUSYM;
}

Symbol *bi_w_set_cursor(Symbol *number, Symbol *window) {
    return FindWindowRecord(window) && int_of(number) ? YESSYM : MUSYM;
}

Symbol *bi_w_is_field(Symbol *) {
    return NOSYM;
}

Symbol *bi_w_is_field_win(Symbol *, Symbol *window) {
    return FindWindowRecord(window) ? NOSYM : MUSYM;
}

Symbol *bi_w_is_field_input(Symbol *, Symbol *window) {
    return FindWindowRecord(window) ? NOSYM : MUSYM;
}

Symbol *bi_w_field_type(Symbol *) {
    return MUSYM;
}
