// The machine's value stack of Symbol pointers (255 deep).
#pragma once

#include "symbol_types.h"

constexpr int value_stack_capacity = 255;

void vm_push(Symbol *v);
Symbol *vm_pop();
int vm_depth();
// The top value without popping it (the nil symbol on an empty stack).
Symbol *vm_top();
// Drops values above depth without releasing them (after an abandoned run).
void vm_truncate(int depth);
// The value at a stack index (0 is the bottom); the nil symbol outside the stack.
Symbol *vm_value_at(int index);
