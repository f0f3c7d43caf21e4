// The current-object stack: slot definitions apply to the current object, and pushing an
// object makes it current so that definitions can nest.
#pragma once

#include "symbol_types.h"

constexpr int object_stack_capacity = 256;

// All entries the nil symbol, depth 0.
void clear_current_objects();
Symbol *current_object();
int current_object_depth();
// Keeps the current object as the only entry (the base) and answers it.
Symbol *reset_current_objects();

// Built-ins.
Symbol *bi_push_object(Symbol *object);
Symbol *bi_pop_current_object();
Symbol *bi_current_object();
Symbol *bi_shift_object(Symbol *object);
Symbol *bi_reduce_object(Symbol *object);
