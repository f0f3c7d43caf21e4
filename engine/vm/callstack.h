// The call context stack and the locals stack. The steps every script call runs (the call
// record, the locals frame, argument pushes and the return) are inline, so that the run loop
// does them without a call of its own; their error reports and rare cases are out of line.
#pragma once

#include "code.h"
#include "context.h"
#include "errcodes.h"
#include "history.h"
#include "space.h"
#include "stack.h"
#include "symbol.h"
#include "value.h"
#include "vm_step.h"

struct CallRecord {
    Symbol *procedure;
    CodeWord *saved_pc;
    CodeWord *return_pc;
    int stack_base; // index of the last argument at the time of the call
    int arg_count;
    CodeWord *deferred_code; // the procedure's old code, freed when the call returns; or null
};

struct CallStack {
    CallRecord records[call_stack_capacity + 1]; // records[0] is the base record
    int top;
    Symbol *locals[locals_stack_capacity];
    int locals_top;
    // The innermost frame's first local and its count, kept by every push and pop of frames,
    // so that a local's read is one look.
    Symbol **frame;
    int frame_count;
};
extern CallStack call_stack;

// The frame markers, the shared int constants 0 to 64, as last found, with the index's count of
// forgotten entries then (all ones before the first find).
struct FrameMarkers {
    Symbol *marker[locals_per_frame + 1];
    std::uint64_t forgets[locals_per_frame + 1];
};
extern FrameMarkers frame_markers;
Symbol *find_frame_marker(int n);

[[noreturn]] void report_locals_stack_full();
[[noreturn]] void report_argument_number();
void push_new_locals(int n);
void pop_frame_locals(int count);
void free_deferred_code(CallRecord &r);
Symbol *funcret_outside_function(Symbol *running, Symbol *v);

// Whether k is in 1..count, for a count never negative (a frame's locals): one unsigned test.
VM_STEP bool numbered_within(int k, int count) {
    return static_cast<unsigned>(k) - 1u < static_cast<unsigned>(count);
}

// depth: the value stack's depth with the n arguments pushed.
VM_STEP void push_call_record(Symbol *p, CodeWord *saved_pc, CodeWord *return_pc, int n,
                              int full_error, int depth) {
    CallStack &c = call_stack;
    if (c.top >= call_stack_capacity) report_fatal_error(p, nil_symbol(), full_error);
    c.records[++c.top] = {p, saved_pc, return_pc, depth - 1, n, nullptr};
}

// A cached marker is used while the index has forgotten nothing since it was found (the index
// forgets a constant whose space is cleared, and is made anew when the engine restarts): it is
// still the table's constant, which nothing assigns to.
VM_STEP Symbol *frame_marker(int n) {
    Symbol *m = frame_markers.marker[n];
    if (frame_markers.forgets[n] == symbol_index.forgets && m->value.integer == n) return m;
    return find_frame_marker(n);
}

// The frame's marker, the top entry of a locals stack `top` deep, holds its count of locals;
// no frame, no locals.
VM_STEP void note_frame_below(int top) {
    CallStack &c = call_stack;
    int count = top ? c.locals[top - 1]->value.integer : 0;
    c.frame_count = count;
    c.frame = c.locals + (top ? top - 1 - count : 0);
}
VM_STEP void note_innermost_frame() {
    note_frame_below(call_stack.locals_top);
}

// Arguments are released down to the record's base, with anything a body left above them.
// The stack's depth is written before each temporary's release, which may read it, and once
// at the end: named values and locals only pass.
VM_STEP void drop_call_arguments(const CallRecord &r) {
    int base = r.stack_base + 1 - r.arg_count;
    if (base < 0) base = 0;
    int depth = value_stack.depth;
    while (depth > base) {
        Symbol *v = value_stack.values[--depth];
        if (v->storage != STORAGE_TEMPORARY) continue;
        value_stack.depth = depth;
        release_value(v);
        depth = value_stack.depth;
    }
    value_stack.depth = depth;
}

VM_STEP void pop_locals_frame() {
    CallStack &c = call_stack;
    int top = c.locals_top;
    if (top == 0) report_fatal_error(nil_symbol(), nil_symbol(), ERR_LOCALS_STACK_EMPTY);
    int count = c.locals[--top]->value.integer;
    c.locals_top = top;
    if (count < 0 || count > locals_per_frame)
        report_fatal_error(nil_symbol(), nil_symbol(), ERR_LOCALS_MARKER);
    if (count) {
        pop_frame_locals(count);
        top = c.locals_top;
    }
    note_frame_below(top);
}

// The common return step of funcret and procret.
VM_STEP void return_step() {
    CallStack &c = call_stack;
    CallRecord &r = c.records[c.top];
    drop_call_arguments(r);
    vm_set_pc(r.return_pc);
    if (r.deferred_code) free_deferred_code(r);
    --c.top;
    pop_locals_frame();
    vm_set_stop(true);
}

inline bool is_own_local(Symbol *v) {
    const CallStack &c = call_stack;
    if (c.locals_top == 0 || v->storage != STORAGE_LOCAL) return false;
    int count = c.locals[c.locals_top - 1]->value.integer;
    for (int i = c.locals_top - 1 - count; i < c.locals_top - 1; ++i)
        if (i >= 0 && c.locals[i] == v) return true;
    return false;
}

// The run loop reads the operands of createloc and argpush itself and passes them here.
VM_STEP void push_locals_frame(int n) {
    CallStack &c = call_stack;
    if (n < 0 || n > locals_per_frame || c.locals_top + n + 1 >= locals_stack_capacity)
        report_locals_stack_full();
    if (n) push_new_locals(n);
    c.locals[c.locals_top++] = frame_marker(n);
    c.frame_count = n;
    c.frame = c.locals + (c.locals_top - 1 - n);
}

VM_STEP void exec_createloc() {
    int n = *vm_pc();
    vm_set_pc(vm_pc() + 1);
    push_locals_frame(n);
}

// Pushes a fresh copy of the running call's argument n.
VM_STEP void push_argument(int n, int &depth) {
    const CallRecord &r = call_stack.records[call_stack.top];
    if (n < 1 || n > r.arg_count) report_argument_number();
    Symbol *v = value_at(depth, r.stack_base + n - r.arg_count);
    push_at(depth, copy_value_with_flags(v));
}

// "argpush n; funcret": argument n, as argpush would push it, for a return that releases the
// argument right after. A bare number leaves the stack as its own copy, so that the return
// neither takes a cell for the copy nor gives the argument's back.
VM_STEP Symbol *argument_to_return(int n, int depth) {
    const CallRecord &r = call_stack.records[call_stack.top];
    if (n < 1 || n > r.arg_count) report_argument_number();
    int index = r.stack_base + n - r.arg_count;
    Symbol *v = value_at(depth, index);
    if (!is_bare_number(v)) return copy_value_with_flags(v);
    make_copy_in_place(v);
    value_stack.values[index] = nil_symbol();
    return v;
}

// Local n (1-based) of the running call's frame.
VM_STEP Symbol *frame_local(int n) {
    const CallStack &c = call_stack;
    if (!numbered_within(n, c.frame_count))
        report_fatal_error(nil_symbol(), nil_symbol(), ERR_LOCAL_NUMBER);
    return c.frame[n - 1];
}

VM_STEP void exec_argpush() {
    int n = *vm_pc();
    vm_set_pc(vm_pc() + 1);
    int depth = vm_depth();
    push_argument(n, depth);
}

// funcret of v, popped or about to be: a local of the returning frame becomes the caller's.
VM_STEP void return_value(Symbol *v) {
    if (v->storage == STORAGE_LOCAL && is_own_local(v)) v->storage = STORAGE_TEMPORARY;
    return_step();
    vm_push(v);
}

VM_STEP void exec_funcret() {
    CallStack &c = call_stack;
    Symbol *running = c.top ? c.records[c.top].procedure : nil_symbol();
    Symbol *v = vm_pop();
    if (running->kind == KIND_COMMAND || c.top == 0) {
        v = funcret_outside_function(running, v);
        if (!v) return;
    }
    return_value(v);
}

// Whether funcret returns from a running function (and not from a command or outside calls).
VM_STEP bool in_function_call() {
    const CallStack &c = call_stack;
    return c.top && c.records[c.top].procedure->kind != KIND_COMMAND;
}

// After a call: the space of the procedure left on top (0 for the base record) becomes current.
VM_STEP void restore_caller_space() {
    Symbol *p = call_stack.records[call_stack.top].procedure;
    set_current_space(p ? p->space : 0);
}

// The call opcode continued in the running loop (operands at the procedure symbol): when the
// procedure is loaded script code, its record is pushed, its space made current and its body
// answered; otherwise nothing is done and the answer is null (exec_call does the rest).
VM_STEP CodeWord *enter_script_call(CodeWord *operands, int depth) {
    Symbol *p = symbol_by_number(operands[0]);
    if ((p->kind != KIND_FUNCTION && p->kind != KIND_COMMAND) ||
        (p->flags & (FLAG_NATIVE | FLAG_CODE_NOT_LOADED)) || !p->value.code ||
        p->value.code == no_code())
        return nullptr;
    push_call_record(p, operands, operands + 2, operands[1], ERR_CALL_STACK_FULL, depth);
    set_current_space(p->space);
    return p->value.code;
}
