/*
 * Keeps a variable's list of allowed or refused values as a sorted chain of cells that ends in the
 * nil cell. The allow and disallow built-ins both go through one routine, which chooses between
 * inserting and removing by the mode the list already has. The mode, the list flag and the chain
 * describe one state and must change together: an empty list has no mode and no flag.
 */
#include "allow.h"

#include "context.h"
#include "convert.h"
#include "kbcode.h"
#include "kelmath.h"
#include "kelmem.h"
#include "memalc.h"
#include "resource.h"
#include "uint.h"
#include "value.h"

namespace {

// The operator works on copies, so the two operands remain the caller's. Only YESSYM itself counts
// as yes; an unknown answer is a no.
bool answers_yes(Symbol *(*op)(Symbol *, Symbol *), Symbol *a, Symbol *b) {
    Symbol *r = op(copy_value_with_flags(a), copy_value_with_flags(b));
    bool yes = r == YESSYM;
    release_value(r);
    return yes;
}

// Adds or removes value: the list's own mode keeps a value out by removing it.
Symbol *change_list(Symbol *variable, Symbol *value, std::uint16_t mode) {
    ensure_allow_loaded(variable);
    if (variable->allow_list == nil_list_cell()) variable->allow_mode = ALLOW_NONE;
    std::uint16_t other = mode == ALLOW_ONLY ? ALLOW_NOT : ALLOW_ONLY;
    // Disallowing 3 and 5 gives a mode 2 list; allowing 3 then removes it and leaves 5, and
    // allowing 5 as well empties the list and resets the mode.
    if (variable->allow_mode == other) {
        allow_list_remove(variable, value);
        if (variable->allow_list == nil_list_cell()) variable->allow_mode = ALLOW_NONE;
    } else {
        if (variable->allow_mode == ALLOW_NONE) variable->allow_mode = mode;
        allow_list_insert(variable, value);
    }
    return variable;
}

} // namespace

void allow_list_insert(Symbol *variable, Symbol *value) {
    suppress_events();
    ListCell **link = &variable->allow_list;
    while (*link != nil_list_cell() && answers_yes(op_lt, (*link)->value, value))
        link = &(*link)->next;
    // The loop stopped at the first value not below the new one, so only that cell can be its
    // duplicate.
    bool duplicate = *link != nil_list_cell() && answers_yes(values_equal, (*link)->value, value);
    allow_events();
    if (duplicate) return;
    ListCell *cell = list_cell_alloc_or_free(nil_list_cell());
    if (cell == nil_list_cell()) return;
    // The cell keeps the symbol itself, so it must stop being a temporary that its holder would
    // release.
    if (value->storage == STORAGE_TEMPORARY) value->storage = STORAGE_NAMED;
    if (variable->allow_list == nil_list_cell()) variable->flags |= FLAG_ALLOW_LIST;
    cell->value = value;
    cell->next = *link;
    *link = cell;
}

int allow_list_remove(Symbol *variable, Symbol *value) {
    suppress_events();
    ListCell **link = &variable->allow_list;
    while (*link != nil_list_cell() && !answers_yes(values_equal, (*link)->value, value))
        link = &(*link)->next;
    allow_events();
    if (*link == nil_list_cell()) return 0;
    ListCell *gone = *link;
    *link = gone->next;
    list_cell_alloc_or_free(gone);
    if (variable->allow_list == nil_list_cell()) variable->flags &= ~FLAG_ALLOW_LIST;
    return 1;
}

void clear_allow_list(Symbol *variable) {
    free_allow_list(variable);
    variable->allow_mode = ALLOW_NONE;
    variable->flags &= ~FLAG_ALLOW_LIST;
}

Symbol *bi_allow_object(Symbol *value, Symbol *variable) {
    return change_list(variable, value, ALLOW_ONLY);
}
Symbol *bi_disallow_object(Symbol *value, Symbol *variable) {
    return change_list(variable, value, ALLOW_NOT);
}

Symbol *bi_clear_allow(Symbol *variable) {
    clear_allow_list(variable);
    return YESSYM;
}

Symbol *bi_list_allow(Symbol *variable) {
    ensure_allow_loaded(variable);
    for (ListCell *c = variable->allow_list; c != nil_list_cell(); c = c->next) {
        char *text = value_to_string(c->value);
        console_printf(1, "%s\n", text ? text : "");
        kel_free(text);
    }
    console_write(1, message_format("src", 11, {std::to_string(variable->allow_mode)}).c_str());
    return variable;
}
