// Assignment with its demons and allow lists, the four demon calls, and the resolution of
// undefined names.
#pragma once

#include "symbol_types.h"
#include "value.h"
#include "vm_step.h"
#include "wellknown.h"

#include <cstdint>

// The tests of a plain assignment are inline: the run loop makes the common one itself.
// Most values have no demon of a kind and nothing left to load: the demon call is skipped.
VM_STEP bool may_have_demon(const Symbol *s, std::uint32_t flag) {
    return s->flags & (flag | FLAG_ATTACH_NOT_LOADED);
}

VM_STEP bool is_protected_target(const Symbol *t) {
    // The protected values are all named: a local never is one.
    if (t->storage == STORAGE_LOCAL) return false;
    if (t == YESSYM || t == NOSYM || t == MUSYM || t == AFFIRM_SYM || t == KILLEXP_SYM) return true;
    return (!t->name || !*t->name) && t->number != 0 && t->storage == STORAGE_NAMED;
}

// Most targets have no allow list and nothing left to load: no look at the knowledge base.
VM_STEP bool without_allow_list(const Symbol *t) {
    return !(t->flags & FLAG_ALLOW_NOT_LOADED) &&
           (t->allow_list == nil_list_cell() || t->allow_mode == ALLOW_NONE);
}

// The logical, certification and justification marks of an assigned value go with it.
constexpr std::uint32_t carried_marks = FLAG_LOGICAL | FLAG_CERTIFICATION | FLAG_JUSTIFICATION;
VM_STEP void carry_marks(Symbol *target, const Symbol *w) {
    target->flags = (target->flags & ~carried_marks) | (w->flags & carried_marks);
    target->justification = w->justification;
    target->certification = w->certification;
}

// True when an assignment to target stores the value at once: no protection, demon or allow
// list of target has a say, and nothing of it is left to load.
VM_STEP bool assignment_stores_plainly(const Symbol *target) {
    // The demon's and the allow list's marks and those of anything left to load, in one test.
    constexpr std::uint32_t consulted =
        FLAG_RHS_DEMON | FLAG_ATTACH_NOT_LOADED | FLAG_ALLOW_NOT_LOADED;
    return (target->kind == KIND_VALUE || target->kind == KIND_UNDEFINED) &&
           target->storage != STORAGE_TEMPORARY && !(target->flags & consulted) &&
           !is_protected_target(target) &&
           (target->allow_list == nil_list_cell() || target->allow_mode == ALLOW_NONE);
}

// The whole of assign_value when neither side has a demon or allow list to consult and the
// value is no text (texts are moved or copied by the handler): the value is stored.
inline bool assign_plainly(Symbol *target, Symbol *value) {
    if (is_string_type(value->type) || may_have_demon(value, FLAG_LHS_DEMON) ||
        !assignment_stores_plainly(target))
        return false;
    store_value(target, value);
    carry_marks(target, value);
    return true;
}

// assign_plainly of a fresh int temporary without making one: a fresh value has no demon and
// no marks, so the int is stored and the target's marks are cleared as the copy would.
VM_STEP bool assign_int_plainly(Symbol *target, std::int32_t x) {
    if (!assignment_stores_plainly(target)) return false;
    release_stored_value(target);
    target->type = TYPE_INT;
    target->value.integer = x;
    target->kind = KIND_VALUE;
    target->flags &= ~carried_marks;
    target->justification = target->certification = nil_symbol();
    return true;
}

Symbol *assign_value(Symbol *target, Symbol *value);
bool value_allowed(Symbol *target, Symbol *value);
Symbol *run_lhs_demon(Symbol *owner, Symbol *value);
Symbol *run_rhs_demon(Symbol *owner, Symbol *value);
bool run_input_demon(Symbol *variable, Symbol *value);
bool run_output_demon(Symbol *variable, Symbol *value);
Symbol *resolve_undefined(Symbol *s);
Symbol *resolve_symref(Symbol *s);
// Frees the target's slot tree, copies the source's slots into it and answers the source.
Symbol *replace_frame_slots(Symbol *target, Symbol *source);
