// The machine's value stack of Symbol pointers (255 deep). Push, pop and reads are inline: they
// run several times per instruction; only their error reports are out of line.
#pragma once

#include "symbol_types.h"
#include "vm_step.h"

constexpr int value_stack_capacity = 255;

struct ValueStack {
    Symbol *values[value_stack_capacity];
    int depth;
};
extern ValueStack value_stack;

[[noreturn]] void report_value_stack_overflow(Symbol *v);
[[noreturn]] void report_value_stack_empty();

// The primitives on a depth held by the caller: the run loop keeps a copy of the depth in a
// local, so that no instruction waits for the last one's store of it. They keep the stack's own
// depth in step, so that any code called meanwhile finds it right.
VM_STEP void push_at(int &depth, Symbol *v) {
    if (depth >= value_stack_capacity) report_value_stack_overflow(v);
    value_stack.values[depth] = v;
    value_stack.depth = ++depth;
}

VM_STEP Symbol *pop_at(int &depth) {
    if (depth == 0) report_value_stack_empty();
    value_stack.depth = --depth;
    return value_stack.values[depth];
}

// The two top values, b the one pushed last; fewer than two is the empty stack's error.
VM_STEP void pop_pair_at(int &depth, Symbol *&a, Symbol *&b) {
    if (depth < 2) report_value_stack_empty();
    b = value_stack.values[depth - 1];
    a = value_stack.values[depth - 2];
    value_stack.depth = depth -= 2;
}

// The value at a stack index (0 is the bottom); the nil symbol outside the stack. Every
// argument read goes through it. A depth is never negative, so one unsigned test is both.
VM_STEP Symbol *value_at(int depth, int index) {
    return static_cast<unsigned>(index) < static_cast<unsigned>(depth) ? value_stack.values[index]
                                                                       : nil_symbol();
}

VM_STEP void vm_push(Symbol *v) {
    int depth = value_stack.depth;
    push_at(depth, v);
}

VM_STEP Symbol *vm_pop() {
    int depth = value_stack.depth;
    return pop_at(depth);
}

VM_STEP void vm_pop_pair(Symbol *&a, Symbol *&b) {
    int depth = value_stack.depth;
    pop_pair_at(depth, a, b);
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

VM_STEP Symbol *vm_value_at(int index) {
    return value_at(value_stack.depth, index);
}
