// The machine's value stack of Symbol pointers (255 deep). Push, pop and reads are inline: they
// run several times per instruction; only their error reports are out of line.
#pragma once

#include "symbol_types.h"

constexpr int value_stack_capacity = 255;

struct ValueStack {
    Symbol *values[value_stack_capacity];
    int depth;
};
extern ValueStack value_stack;

[[noreturn]] void report_value_stack_overflow(Symbol *v);
[[noreturn]] void report_value_stack_empty();

[[gnu::always_inline]] inline void vm_push(Symbol *v) {
    if (value_stack.depth >= value_stack_capacity) report_value_stack_overflow(v);
    value_stack.values[value_stack.depth++] = v;
}

[[gnu::always_inline]] inline Symbol *vm_pop() {
    if (value_stack.depth == 0) report_value_stack_empty();
    return value_stack.values[--value_stack.depth];
}

// The two top values, b the one pushed last; fewer than two is the empty stack's error.
[[gnu::always_inline]] inline void vm_pop_pair(Symbol *&a, Symbol *&b) {
    if (value_stack.depth < 2) report_value_stack_empty();
    b = value_stack.values[--value_stack.depth];
    a = value_stack.values[--value_stack.depth];
}

inline int vm_depth() {
    return value_stack.depth;
}
// The top value without popping it (the nil symbol on an empty stack).
inline Symbol *vm_top() {
    return value_stack.depth ? value_stack.values[value_stack.depth - 1] : nil_symbol();
}
// Drops values above depth without releasing them (after an abandoned run).
void vm_truncate(int depth);
// The value at a stack index (0 is the bottom); the nil symbol outside the stack. Every
// argument read goes through it: inline.
[[gnu::always_inline]] inline Symbol *vm_value_at(int index) {
    return index >= 0 && index < value_stack.depth ? value_stack.values[index] : nil_symbol();
}
