/*
 * Checks script arguments and hands them on to list fields, a canvas view or the image library.
 * Adding and deleting links run through change_link and differ only in the CList_Box member
 * function they pass. Nothing is changed until the arguments have passed their checks.
 */
#include "builtins/shell/list_link_builtins.h"

#include "app/windows/cpr_win.h"
#include "app/windows/page_transitions.h"
#include "app/windows/window_list.h"
#include "builtins/builtin_arguments.h"
#include "effects/zarn_effects.h"
#include "engine/kelgen.h"
#include "fields/list_box.h"
#include "image/imaging_environment.h"

#include <string>

namespace {

using LinkOperation = int (CList_Box::*)(const char *, CList_Box *, const char *);

// Both texts are tested before the fields are looked up: an argument that is no text answers
// MUSYM, a field that is missing or no list box answers NOSYM.
Symbol *change_link(Symbol *text, Symbol *target, Symbol *name, Symbol *list,
                    LinkOperation operation) {
    const char *item = text_argument(name), *target_item = text_argument(text);
    if (!item || !target_item) return MUSYM;
    CList_Box *from = ListBoxOf(FindFieldOfObject(list));
    CList_Box *to = ListBoxOf(FindFieldOfObject(target));
    if (!from || !to) return NOSYM;
    // The output conversion answers in one buffer: the first text is copied out first.
    const std::string item_text = KelOUT(item);
    return logical_answer((from->*operation)(item_text.c_str(), to, KelOUT(target_item)) != 0);
}

} // namespace

Symbol *bi_w_add_link(Symbol *text, Symbol *target, Symbol *name, Symbol *list) {
    return change_link(text, target, name, list, &CList_Box::AddLink);
}

Symbol *bi_w_del_link(Symbol *text, Symbol *target, Symbol *name, Symbol *list) {
    return change_link(text, target, name, list, &CList_Box::DeleteLink);
}

Symbol *bi_set_card_effect(Symbol *steps, Symbol *seconds, Symbol *kind, Symbol *window) {
    CPR_WIN *w = FindWindowRecord(window);
    // Only a canvas window is asked for its view; a missing window or another kind ends in the
    // MUSYM answer below.
    ShowsPageTransitions *view =
        w && w->kind == WINDOW_CANVAS ? PageTransitionsOf(w->view) : nullptr;
    if (!view) return MUSYM;
    // The three values are checked together first, so one wrong type leaves the old transition in
    // place.
    for (Symbol *number : {steps, seconds, kind})
        if (value_type(number) != TYPE_INT) return NOSYM;
    view->setPageTransition(value_int(kind), value_int(seconds), value_int(steps));
    return YESSYM;
}

Symbol *bi_set_multi_res(Symbol *on) {
    if (value_type(on) != TYPE_INT) return NOSYM;
    SetMultiResolution(value_int(on) != 0);
    return YESSYM;
}

Symbol *bi_LoadGammaTable() {
    return logical_answer(ImgLoadGammaTable() != 0);
}
