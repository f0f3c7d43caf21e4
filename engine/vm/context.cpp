#include "context.h"

#include "code.h"
#include "debug.h"
#include "errcodes.h"
#include "history.h"
#include "kbcode.h"
#include "kelmem.h"
#include "space.h"
#include "stack.h"
#include "symbol.h"
#include "value.h"
#include "wellknown.h"

#include <cstdarg>

EventModes event_modes = {0, 0};

namespace {

struct CallRecord {
    Symbol *procedure;
    CodeWord *saved_pc;
    CodeWord *return_pc;
    int stack_base; // index of the last argument at the time of the call
    int arg_count;
    CodeWord *deferred_code;
};

CodeWord return_to_stop = 0;
CallRecord records[call_stack_capacity + 1] = {{nullptr, nullptr, nullptr, -1, 0, nullptr}};
int top = 0; // records[0] is the base record
Symbol *locals[locals_stack_capacity];
int locals_top = 0;
int &expert = event_modes.expert;
int &suppression = event_modes.suppression;
int nesting = 0;

// Only functions and commands have bodies; any other symbol a call names is left at once.
bool body_available(Symbol *p) {
    if (p->kind != KIND_FUNCTION && p->kind != KIND_COMMAND) return false;
    // Loaded script code needs no look at the knowledge base.
    if (!(p->flags & (FLAG_NATIVE | FLAG_CODE_NOT_LOADED)))
        return p->value.code && p->value.code != no_code();
    return ensure_source_loaded(p);
}

// The frame markers: the shared int constants 0 to 64, found once per engine start.
Symbol *locals_marker(int n) {
    static Symbol *markers[locals_per_frame + 1];
    static std::uint32_t numbers[locals_per_frame + 1];
    Symbol *m = markers[n];
    // A cached constant is used while the index still holds it under its number (the index
    // forgets a constant whose space is cleared, and is made anew when the engine restarts).
    if (!m || symbol_by_number(numbers[n]) != m || m->name || m->storage != STORAGE_NAMED ||
        m->type != TYPE_INT || m->value.integer != n) {
        m = markers[n] = find_or_make_constant(KIND_VALUE, TYPE_INT, n, nullptr);
        numbers[n] = m->number;
    }
    return m;
}

bool is_builtin(const Symbol *b) {
    return b->kind >= KIND_BUILTIN0 && b->kind <= KIND_CONVERSION && b->value.native;
}

void push_record(Symbol *p, CodeWord *return_pc, int n, int full_error) {
    if (top >= call_stack_capacity) report_fatal_error(p, nil_symbol(), full_error);
    records[++top] = {p, vm_pc(), return_pc, vm_depth() - 1, n, no_code()};
}

// Arguments are released down to the record's base, with anything a body left above them.
void drop_arguments(const CallRecord &r) {
    int base = r.stack_base + 1 - r.arg_count;
    while (vm_depth() > base && vm_depth() > 0)
        release_value(vm_pop());
}

void free_deferred(CallRecord &r) {
    if (r.deferred_code && r.deferred_code != no_code()) kel_free(r.deferred_code);
    r.deferred_code = no_code();
}

void pop_locals_frame() {
    if (locals_top == 0) report_fatal_error(nil_symbol(), nil_symbol(), ERR_LOCALS_STACK_EMPTY);
    Symbol *marker = locals[--locals_top];
    int count = marker->value.integer;
    if (count < 0 || count > locals_per_frame)
        report_fatal_error(nil_symbol(), nil_symbol(), ERR_LOCALS_MARKER);
    for (int i = 0; i < count; ++i) {
        if (locals_top == 0) report_fatal_error(nil_symbol(), nil_symbol(), ERR_LOCALS_EMPTIED);
        Symbol *local = locals[--locals_top];
        // A local handed out by funcret is already the caller's temporary.
        if (local->storage != STORAGE_LOCAL) continue;
        local->storage = STORAGE_TEMPORARY;
        release_value(local);
    }
}

// The common return step of funcret and procret.
void return_step() {
    CallRecord &r = records[top];
    drop_arguments(r);
    vm_set_pc(r.return_pc);
    free_deferred(r);
    --top;
    pop_locals_frame();
    vm_set_stop(true);
}

bool is_own_local(Symbol *v) {
    if (locals_top == 0 || v->storage != STORAGE_LOCAL) return false;
    int count = locals[locals_top - 1]->value.integer;
    for (int i = locals_top - 1 - count; i < locals_top - 1; ++i)
        if (i >= 0 && locals[i] == v) return true;
    return false;
}

// Runs a native procedure inside its pushed record, then leaves the record.
void run_native(Symbol *p) {
    Symbol *answer = reinterpret_cast<NativeFunction>(p->value.native)();
    CallRecord &r = records[top];
    drop_arguments(r);
    vm_set_pc(r.saved_pc);
    --top;
    if (p->kind == KIND_FUNCTION) vm_push(answer ? answer : NOSYM);
}

// A body that cannot run: the record and its arguments go.
void leave_unavailable() {
    drop_arguments(records[top]);
    --top;
}

Symbol *argument_value(int n) {
    const CallRecord &r = records[top];
    Symbol *v = vm_value_at(r.stack_base + n - r.arg_count);
    if (v->storage != STORAGE_TEMPORARY) return v;
    Symbol *copy = copy_value_with_flags(v);
    return copy;
}

void call_builtin(int arity) {
    Symbol *b = symbol_by_number(*vm_pc());
    vm_set_pc(vm_pc() + 1);
    Symbol *a[4] = {nil_symbol(), nil_symbol(), nil_symbol(), nil_symbol()};
    for (int i = 0; i < arity; ++i)
        a[i] = vm_pop();
    Symbol *result = nil_symbol();
    if (!is_builtin(b)) arity = -1;
    switch (arity) {
    case -1:
        break;
    case 0:
        result = reinterpret_cast<NativeBuiltin0>(b->value.native)();
        break;
    case 1:
        result = reinterpret_cast<NativeBuiltin1>(b->value.native)(a[0]);
        break;
    case 2:
        result = reinterpret_cast<NativeBuiltin2>(b->value.native)(a[0], a[1]);
        break;
    case 3:
        result = reinterpret_cast<NativeBuiltin3>(b->value.native)(a[0], a[1], a[2]);
        break;
    default:
        result = reinterpret_cast<NativeBuiltin4>(b->value.native)(a[0], a[1], a[2], a[3]);
    }
    for (Symbol *arg : a)
        if (arg != result) release_value(arg);
    vm_push(result ? result : nil_symbol());
}

void restore_space() {
    Symbol *p = records[top].procedure;
    set_current_space(p ? p->space : 0);
}

// A call from native code of p, whose n arguments are on the stack.
void native_code_call(Symbol *p, int n, int full_error, bool event, int call_kind) {
    push_record(p, &return_to_stop, n, full_error);
    debug_trace_call(p, call_kind, nil_symbol());
    set_current_space(p->space);
    CallRecord *left = &records[top];
    CodeWord *saved = left->saved_pc;
    if ((p->flags & FLAG_NATIVE) && p->value.native) {
        run_native(p);
    } else if (body_available(p)) {
        if (event) ++nesting;
        vm_run(p->value.code);
        if (event) --nesting;
    } else {
        leave_unavailable();
    }
    vm_set_pc(saved);
    vm_set_stop(false);
}

} // namespace

int expert_level() {
    return expert;
}
void set_expert_level(int level) {
    expert = level;
}
void suppress_events() {
    ++suppression;
}
void allow_events() {
    if (suppression > 0) --suppression;
}
int event_suppression() {
    return suppression;
}
void set_event_suppression(int count) {
    suppression = count;
}
int event_nesting_depth() {
    return nesting;
}
int &event_nesting() {
    return nesting;
}

int call_function(int n, Symbol *p, ...) {
    if (p == nil_symbol() || p->kind == KIND_VALUE || p->kind == KIND_UNDEFINED) return 0;
    if (top >= call_stack_capacity) report_fatal_error(p, nil_symbol(), ERR_CALL_STACK_FULL_NATIVE);
    std::va_list args;
    va_start(args, p);
    for (int i = 0; i < n; ++i)
        vm_push(va_arg(args, Symbol *));
    va_end(args);
    native_code_call(p, n, ERR_CALL_STACK_FULL_NATIVE, true, CALL_EVENT);
    return 1;
}

void call_procedure(Symbol *p, int n, int call_kind) {
    if (p == nil_symbol()) return;
    native_code_call(p, n, ERR_CALL_STACK_FULL_INDIRECT, false, call_kind);
}

bool event_procedure_ready(Symbol *event) {
    if (expert == 0 || event == nil_symbol()) return false;
    if (suppression != 0 && event != UNDEFINED) return false;
    if (event->kind != KIND_FUNCTION) return false;
    return (event->flags & FLAG_NATIVE) || ensure_source_loaded(event);
}

Symbol *current_call_argument(int n) {
    const CallRecord &r = records[top];
    if (top == 0 || n < 1 || n > r.arg_count) return nil_symbol();
    return vm_value_at(r.stack_base + n - r.arg_count);
}

int current_call_argument_count() {
    return top ? records[top].arg_count : 0;
}
Symbol *current_procedure() {
    return top ? records[top].procedure : nil_symbol();
}
int call_depth() {
    return top;
}
Symbol *call_record_procedure(int level) {
    return level >= 1 && level <= top && records[level].procedure ? records[level].procedure
                                                                  : nil_symbol();
}
int locals_depth() {
    return locals_top;
}

void unwind_calls(int depth, int locals_wanted) {
    while (top > depth && top > 0)
        free_deferred(records[top--]);
    while (locals_top > locals_wanted && locals_top > 0) {
        Symbol *local = locals[--locals_top];
        if (local->storage == STORAGE_LOCAL) {
            local->storage = STORAGE_TEMPORARY;
            release_value(local);
        }
    }
}

bool defer_code_free(Symbol *p, CodeWord *old_code) {
    for (int i = top; i > 0; --i) {
        if (records[i].procedure != p) continue;
        if (records[i].deferred_code == no_code()) {
            records[i].deferred_code = old_code;
            return true;
        }
    }
    return false;
}

bool procedure_is_running(Symbol *p) {
    for (int i = top; i > 0; --i)
        if (records[i].procedure == p) return true;
    return false;
}

void push_runner_call(Symbol *p, int n) {
    push_record(p, &return_to_stop, n, ERR_CALL_STACK_FULL_NATIVE);
}

void pop_runner_call(bool drop) {
    if (drop) drop_arguments(records[top]);
    if (top > 0) --top;
}

CodeWord *saved_pc_above_top() {
    return records[top + 1].saved_pc;
}

void exec_call() {
    CodeWord *operands = vm_pc();
    Symbol *p = symbol_by_number(operands[0]);
    int n = operands[1];
    push_record(p, operands + 2, n, ERR_CALL_STACK_FULL);
    set_current_space(p->space);
    // A body that cannot be loaded leaves p undefined; the caller still expects a value.
    bool function = p->kind == KIND_FUNCTION;
    if ((p->flags & FLAG_NATIVE) && p->value.native) {
        records[top].saved_pc = operands + 2;
        run_native(p);
    } else if (body_available(p)) {
        vm_run(p->value.code);
    } else {
        vm_set_pc(operands + 2);
        leave_unavailable();
        if (function) vm_push(MUSYM);
    }
    restore_space();
    vm_set_stop(false);
}

void exec_blt() {
    call_builtin(0);
}
void exec_bltin() {
    call_builtin(1);
}
void exec_bltin2() {
    call_builtin(2);
}
void exec_bltin3() {
    call_builtin(3);
}
void exec_bltin4() {
    call_builtin(4);
}

void exec_funcret() {
    Symbol *running = current_procedure();
    Symbol *v = vm_pop();
    if (running != nil_symbol() && running->kind == KIND_COMMAND) {
        release_value(v);
        report_fatal_error(running, nil_symbol(), ERR_COMMAND_RETURNS_VALUE);
    }
    if (top == 0) {
        release_value(v);
        vm_set_stop(true);
        return;
    }
    if (is_own_local(v)) v->storage = STORAGE_TEMPORARY;
    return_step();
    vm_push(v);
}

void exec_procret() {
    Symbol *running = current_procedure();
    bool function = running != nil_symbol() && running->kind == KIND_FUNCTION;
    if (function) report_error(running, nil_symbol(), ERR_NO_RETURN_VALUE, 3);
    if (top == 0) {
        vm_set_stop(true);
        return;
    }
    return_step();
    if (function) vm_push(NOSYM);
}

void exec_createloc() {
    int n = *vm_pc();
    vm_set_pc(vm_pc() + 1);
    if (n < 0 || n > locals_per_frame || locals_top + n + 1 >= locals_stack_capacity)
        report_fatal_error(nil_symbol(), nil_symbol(), ERR_LOCALS_STACK_FULL);
    for (int i = 0; i < n; ++i) {
        Symbol *local = new_int_value(nullptr, 0);
        local->storage = STORAGE_LOCAL;
        locals[locals_top++] = local;
    }
    locals[locals_top++] = locals_marker(n);
}

void exec_locpush() {
    int n = *vm_pc();
    vm_set_pc(vm_pc() + 1);
    int count = locals_top ? locals[locals_top - 1]->value.integer : 0;
    if (n < 1 || n > count) report_fatal_error(nil_symbol(), nil_symbol(), ERR_LOCAL_NUMBER);
    vm_push(locals[locals_top - 1 - count + n - 1]);
}

void exec_argpush() {
    int n = *vm_pc();
    vm_set_pc(vm_pc() + 1);
    if (n < 1 || n > records[top].arg_count)
        report_fatal_error(nil_symbol(), nil_symbol(), ERR_ARGUMENT_NUMBER);
    vm_push(argument_value(n));
}

Symbol *bi_get_argument(Symbol *nv) {
    int category = value_category(nv);
    int n;
    if (category != CATEGORY_REAL && category != CATEGORY_INTEGER) {
        if (records[top].arg_count == 0) report_fatal_error(nv, nil_symbol(), ERR_NO_ARGUMENTS);
        report_error(nv, nil_symbol(), ERR_ARGUMENT_NOT_NUMBER, 3);
        n = 1;
    } else {
        n = integer_value(nv);
    }
    if (top == 0 || n < 1 || n > records[top].arg_count) {
        report_fatal_error(nv, nil_symbol(), ERR_ARGUMENT_INDEX);
    }
    Symbol *v = vm_value_at(records[top].stack_base + n - records[top].arg_count);
    return v->storage == STORAGE_TEMPORARY ? copy_value_with_flags(v) : v;
}

Symbol *bi_number_of_arguments() {
    return new_int_value(nullptr, current_call_argument_count());
}
