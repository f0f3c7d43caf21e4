/*
 * Lets a script choose the current space and discard the table symbols made outside space 0.
 * Clearing asks leaves_tables about each symbol, unlinks those of other spaces and frees them. The
 * anchor flag, not space number 1, is what saves a symbol, and a clear uses it up: the symbol is
 * unloaded and returns to space 0.
 */
#include "space.h"

#include "builtin_args.h"
#include "builtin_kernel.h"
#include "kbcode.h"
#include "symbol.h"
#include "value.h"

SpaceState space_state = {0};

namespace {

std::int16_t &current_space_number = space_state.current;

void anchor(Symbol *s) {
    s->space = anchor_space;
    s->space_flags |= space_anchored;
}

// Anchored symbols are unloaded and stay; the others of a space leave the tables.
bool leaves_tables(Symbol *s) {
    if (s->space == 0) return false;
    if (s->space_flags & space_anchored) {
        s->space_flags &= ~space_anchored;
        s->space = 0;
        unload_symbol(s);
        return false;
    }
    return true;
}

} // namespace

void anchor_across_spaces(Symbol *frame, Symbol *value) {
    if (frame->space == value->space || value->space == 0 || (frame->space_flags & space_anchored))
        return;
    anchor(frame);
}

Symbol *bi_clear_space(Symbol *) {
    if (current_space_number != 0) return NOSYM;
    // All symbols are unlinked before the first is freed, so no chain is walked through a freed
    // cell.
    for (Symbol *s : unlink_table_symbols(leaves_tables)) {
        s->storage = STORAGE_TEMPORARY;
        free_symbol(s);
    }
    return YESSYM;
}

Symbol *bi_set_space(Symbol *space) {
    if (space->kind == KIND_VALUE && space->type == TYPE_INT) {
        current_space_number = static_cast<std::int16_t>(space->value.integer);
        return YESSYM;
    }
    // Anything but an integer is a query for the argument's own space.
    return new_int_value(nullptr, space->space);
}

Symbol *bi_anchor_in_space(Symbol *k, Symbol *object) {
    if (k->kind != KIND_VALUE || k->type != TYPE_INT || k->value.integer != 1) return NOSYM;
    Symbol *target = object;
    if (is_string_value(object) && object->storage == STORAGE_TEMPORARY) {
        target = lookup_symbol(string_of(object));
        if (target == nil_symbol()) return NOSYM;
    }
    anchor(target);
    return target;
}
