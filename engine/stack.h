// The machine's value stack of Symbol pointers (255 deep).
#pragma once

#include "symbol_types.h"

constexpr int value_stack_capacity = 255;

void vm_push(Symbol *v);
Symbol *vm_pop();
int vm_depth();
// The value at a stack index (0 is the bottom); the nil symbol outside the stack.
Symbol *vm_value_at(int index);
