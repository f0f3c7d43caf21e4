// Assignment with its demons and allow lists, the four demon calls, and the resolution of
// undefined names.
#pragma once

#include "symbol_types.h"

Symbol *assign_value(Symbol *target, Symbol *value);
// True when an assignment to target stores the value at once: no protection, demon or allow
// list of target has a say, and nothing of it is left to load.
bool assignment_stores_plainly(const Symbol *target);
bool value_allowed(Symbol *target, Symbol *value);
Symbol *run_lhs_demon(Symbol *owner, Symbol *value);
Symbol *run_rhs_demon(Symbol *owner, Symbol *value);
bool run_input_demon(Symbol *variable, Symbol *value);
bool run_output_demon(Symbol *variable, Symbol *value);
Symbol *resolve_undefined(Symbol *s);
Symbol *resolve_symref(Symbol *s);
// Frees the target's slot tree, copies the source's slots into it and answers the source.
Symbol *replace_frame_slots(Symbol *target, Symbol *source);
