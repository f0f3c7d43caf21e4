// What the application's editors need of the engine's assignment: a value given to a named
// variable through its demons and allow list, a frame's slots replaced by another's, and the
// typing of an entered text.
#pragma once

#include "symbol_types.h"

// The answer is the caller's to free.
Symbol *assign_value(Symbol *target, Symbol *value);
// The target's slots become a copy of the source's; answers the source, which stays the
// caller's.
Symbol *replace_frame_slots(Symbol *target, Symbol *source);
// A new value: a text that reads as a number, an amount, a date or a time becomes one.
Symbol *auto_type_value(Symbol *v);
