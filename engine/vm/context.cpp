/*
 * Runs calls to procedures, whether they come from script code or from native code, and holds the
 * machine's shared call state. A call pushes a record on call_stack, runs either a native function
 * or a nested vm_run over the body, and leaves with the record popped and the program counter and
 * stop flag put back. Arguments stay on the value stack while the callee runs and are found
 * through the record's stack_base and arg_count. Built-ins get no record: their operands are
 * popped into an array and passed directly. The event counters here decide whether an event
 * procedure may run at all.
 */
#include "context.h"

#include "builtin_call.h"
#include "callstack.h"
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
#include <cstdint>

EventModes event_modes = {0, 0};

CallStack call_stack = {
    {{nullptr, nullptr, nullptr, -1, 0, nullptr}}, 0, {}, 0, call_stack.locals, 0};
// No count the index reaches: a marker not found yet is never taken for one found.
constinit FrameMarkers frame_markers = [] {
    FrameMarkers m{};
    for (std::uint64_t &f : m.forgets)
        f = ~std::uint64_t{0};
    return m;
}();

// Looks up the integer constant n and caches it with the symbol index's current forgets count,
// which dates the entry. The caller must keep n inside the marker array, since no bound is checked
// here.
Symbol *find_frame_marker(int n) {
    Symbol *m = find_or_make_constant(KIND_VALUE, TYPE_INT, n, nullptr);
    frame_markers.marker[n] = m;
    frame_markers.forgets[n] = symbol_index.forgets;
    return m;
}

void report_locals_stack_full() {
    report_fatal_error(nil_symbol(), nil_symbol(), ERR_LOCALS_STACK_FULL);
}

void report_argument_number() {
    report_fatal_error(nil_symbol(), nil_symbol(), ERR_ARGUMENT_NUMBER);
}

// The caller must already have made sure that n slots are free. Each local starts as integer 0 and
// belongs to the locals stack through STORAGE_LOCAL, the mark that pop_frame_locals and
// unwind_calls look for.
void push_new_locals(int n) {
    CallStack &c = call_stack;
    for (int i = 0; i < n; ++i) {
        Symbol *local = new_int_value(nullptr, 0);
        local->storage = STORAGE_LOCAL;
        c.locals[c.locals_top++] = local;
    }
}

void pop_frame_locals(int count) {
    CallStack &c = call_stack;
    for (int i = 0; i < count; ++i) {
        // This report must not return: the next line would index below the array.
        if (c.locals_top == 0) report_fatal_error(nil_symbol(), nil_symbol(), ERR_LOCALS_EMPTIED);
        Symbol *local = c.locals[--c.locals_top];
        // A local handed out by funcret is already the caller's temporary.
        if (local->storage != STORAGE_LOCAL) continue;
        // Relabelled first, so that release_value sees an ordinary temporary and not a local still
        // in use.
        local->storage = STORAGE_TEMPORARY;
        release_value(local);
    }
}

// no_code() is a shared placeholder and must never be freed. The field is cleared so that a second
// pass over the record frees nothing.
void free_deferred_code(CallRecord &r) {
    if (r.deferred_code && r.deferred_code != no_code()) kel_free(r.deferred_code);
    r.deferred_code = nullptr;
}

// funcret from a command (an error) or outside any call (the run stops); null when the value
// was released and nothing is left to return.
Symbol *funcret_outside_function(Symbol *running, Symbol *v) {
    if (running->kind == KIND_COMMAND) {
        // Released before the fatal report, because control does not come back to do it
        // afterwards.
        release_value(v);
        report_fatal_error(running, nil_symbol(), ERR_COMMAND_RETURNS_VALUE);
    }
    if (call_stack.top != 0) return v;
    release_value(v);
    vm_set_stop(true);
    return nullptr;
}

namespace {

// Where a body called from native code returns to, as there is no calling script instruction to
// resume.
CodeWord return_to_stop = 0;
CallRecord *const records = call_stack.records;
int &top = call_stack.top;
Symbol **const locals = call_stack.locals;
int &locals_top = call_stack.locals_top;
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

// Relies on the kinds from KIND_BUILTIN0 to KIND_CONVERSION being contiguous; the argument count
// is also added to KIND_BUILTIN0 to get a kind.
bool is_builtin(const Symbol *b) {
    return b->kind >= KIND_BUILTIN0 && b->kind <= KIND_CONVERSION && b->value.native;
}

// Runs a native procedure inside its pushed record, then leaves the record.
void run_native(Symbol *p) {
    // The record is still on top here, so the native can read its arguments through
    // current_call_argument. They are dropped only after it answers. A command's answer is
    // ignored, while a function that answers null yields NOSYM, so its caller still finds a value.
    Symbol *answer = reinterpret_cast<NativeFunction>(p->value.native)();
    CallRecord &r = records[top];
    drop_call_arguments(r);
    vm_set_pc(r.saved_pc);
    --top;
    if (p->kind == KIND_FUNCTION) vm_push(answer ? answer : NOSYM);
}

// A body that cannot run: the record and its arguments go.
void leave_unavailable() {
    drop_call_arguments(records[top]);
    --top;
}

template <int arity> void call_builtin() {
    CodeWord *operand = vm_pc();
    Symbol *b = symbol_by_number(*operand);
    vm_set_pc(operand + 1);
    int depth = value_stack.depth;
    // As when they are popped one by one, the empty stack's error finds every value popped.
    if (depth < arity) {
        value_stack.depth = 0;
        report_value_stack_empty();
    }
    // The extra slot for arity 0 is there because an array may not have length zero.
    Symbol *a[arity > 0 ? arity : 1];
#pragma GCC unroll 4
    // a[0] is the operand pushed last. With arity 2 and depth 5, a[0] is values[4], a[1] is
    // values[3], and the depth becomes 3.
    for (int i = 0; i < arity; ++i)
        a[i] = value_stack.values[depth - 1 - i];
    value_stack.depth = depth - arity;
    // Stored code may name a built-in with the opcode of another argument count; its native
    // must never be called through a pointer of the wrong type. The usual case, a built-in of
    // this count, is told by its kind alone.
    bool builtin = (b->kind == KIND_BUILTIN0 + arity && b->value.native) || is_builtin(b);
    if (b->kind != KIND_BUILTIN0 + arity && !builtin_fits_arity(b, arity)) {
        for (int i = 0; i < arity; ++i)
            release_value(a[i]);
        report_fatal_error(b, nil_symbol(), ERR_INTERNAL);
    }
    // A symbol that is no built-in passes the arity check with any count and simply gives nil.
    Symbol *result = builtin ? call_builtin_native<arity>(b, a) : nil_symbol();
#pragma GCC unroll 4
    // A native may hand back one of its own operands; releasing that one would destroy the result
    // about to be pushed.
    for (int i = 0; i < arity; ++i)
        if (a[i] != result) release_value(a[i]);
    vm_push(result ? result : nil_symbol());
}

// A call from native code of p, whose n arguments are on the stack.
void native_code_call(Symbol *p, int n, int full_error, bool event, int call_kind) {
    push_call_record(p, vm_pc(), &return_to_stop, n, full_error, vm_depth());
    debug_trace_call(p, call_kind, nil_symbol());
    set_current_space(p->space);
    CallRecord *left = &records[top];
    // Copied now, since the record is popped by the time the call ends and nested calls may have
    // reused its slot.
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
    // The flag is shared with the outer run loop, which would end too if the nested run left it
    // set.
    vm_set_stop(false);
}

} // namespace

bool builtin_fits_arity(const Symbol *b, int arity) {
    return !is_builtin(b) || b->kind == KIND_BUILTIN0 + arity ||
           (arity == 1 && b->kind == KIND_CONVERSION);
}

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

// The variable arguments must be exactly n Symbol pointers. Returns 0 when p is nothing callable;
// 1 says the call was made, not that a body was found to run.
int call_function(int n, Symbol *p, ...) {
    if (p == nil_symbol() || p->kind == KIND_VALUE || p->kind == KIND_UNDEFINED) return 0;
    // Checked before the arguments are pushed, so a full call stack leaves none of them behind.
    if (top >= call_stack_capacity) report_fatal_error(p, nil_symbol(), ERR_CALL_STACK_FULL_NATIVE);
    std::va_list args;
    va_start(args, p);
    for (int i = 0; i < n; ++i)
        vm_push(va_arg(args, Symbol *));
    va_end(args);
    native_code_call(p, n, ERR_CALL_STACK_FULL_NATIVE, true, CALL_EVENT);
    return 1;
}

// Unlike call_function, expects the n arguments on the value stack already and does not count
// towards event nesting.
void call_procedure(Symbol *p, int n, int call_kind) {
    if (p == nil_symbol()) return;
    native_code_call(p, n, ERR_CALL_STACK_FULL_INDIRECT, false, call_kind);
}

// Expert level 0 turns all events off, and suppression holds back all but UNDEFINED. A script
// procedure may be loaded by this test.
bool event_procedure_ready(Symbol *event) {
    if (expert == 0 || event == nil_symbol()) return false;
    if (suppression != 0 && event != UNDEFINED) return false;
    if (event->kind != KIND_FUNCTION) return false;
    return (event->flags & FLAG_NATIVE) || ensure_source_loaded(event);
}

Symbol *current_call_argument(int n) {
    const CallRecord &r = records[top];
    if (top == 0 || n < 1 || n > r.arg_count) return nil_symbol();
    // With stack_base 13 and three arguments, argument 1 is at 11 and argument 3 at 13.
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

// Drops records and locals above the given depths without running the normal returns. The value
// stack is not touched, so its depth is the caller's to restore.
void unwind_calls(int depth, int locals_wanted) {
    while (top > depth && top > 0)
        free_deferred_code(records[top--]);
    while (locals_top > locals_wanted && locals_top > 0) {
        Symbol *local = locals[--locals_top];
        if (local->storage == STORAGE_LOCAL) {
            local->storage = STORAGE_TEMPORARY;
            release_value(local);
        }
    }
    note_innermost_frame();
}

// True means a record has taken ownership of old_code and will free it through free_deferred_code;
// false leaves it with the caller.
bool defer_code_free(Symbol *p, CodeWord *old_code) {
    for (int i = top; i > 0; --i) {
        if (records[i].procedure != p) continue;
        if (!records[i].deferred_code) {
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
    push_call_record(p, vm_pc(), &return_to_stop, n, ERR_CALL_STACK_FULL_NATIVE, vm_depth());
}

void pop_runner_call(bool drop) {
    // Must come before the pop, because the record holds the argument count.
    if (drop) drop_call_arguments(records[top]);
    if (top > 0) --top;
}

// The operands are the procedure's symbol number and its argument count, so execution resumes at
// operands + 2.
void exec_call() {
    CodeWord *operands = vm_pc();
    Symbol *p = symbol_by_number(operands[0]);
    int n = operands[1];
    push_call_record(p, vm_pc(), operands + 2, n, ERR_CALL_STACK_FULL, vm_depth());
    set_current_space(p->space);
    // A body that cannot be loaded leaves p undefined; the caller still expects a value.
    bool function = p->kind == KIND_FUNCTION;
    if ((p->flags & FLAG_NATIVE) && p->value.native) {
        // run_native resumes at saved_pc, which must therefore point past the two operands.
        records[top].saved_pc = operands + 2;
        run_native(p);
    } else if (body_available(p)) {
        vm_run(p->value.code);
    } else {
        vm_set_pc(operands + 2);
        leave_unavailable();
        if (function) vm_push(MUSYM);
    }
    restore_caller_space();
    vm_set_stop(false);
}

void exec_blt() {
    call_builtin<0>();
}
void exec_bltin() {
    call_builtin<1>();
}
void exec_bltin2() {
    call_builtin<2>();
}
void exec_bltin3() {
    call_builtin<3>();
}
void exec_bltin4() {
    call_builtin<4>();
}

// Ends a procedure without a value. For a function that is reported as an error, yet NOSYM is
// still pushed so that the calling expression finds its operand.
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

void exec_locpush() {
    int n = *vm_pc();
    vm_set_pc(vm_pc() + 1);
    vm_push(frame_local(n));
}

Symbol *bi_get_argument(Symbol *nv) {
    int category = value_category(nv);
    int n;
    if (category != CATEGORY_REAL && category != CATEGORY_INTEGER) {
        if (records[top].arg_count == 0) report_fatal_error(nv, nil_symbol(), ERR_NO_ARGUMENTS);
        report_error(nv, nil_symbol(), ERR_ARGUMENT_NOT_NUMBER, 3);
        // After the report, a non-numeric index falls back to the first argument.
        n = 1;
    } else {
        n = integer_value(nv);
    }
    if (top == 0 || n < 1 || n > records[top].arg_count) {
        report_fatal_error(nv, nil_symbol(), ERR_ARGUMENT_INDEX);
    }
    Symbol *v = vm_value_at(records[top].stack_base + n - records[top].arg_count);
    // The stack slot still owns a temporary argument, so a copy is returned; otherwise the same
    // temporary would be released twice, once with the result and once with the arguments.
    return v->storage == STORAGE_TEMPORARY ? copy_value_with_flags(v) : v;
}

Symbol *bi_number_of_arguments() {
    return new_int_value(nullptr, current_call_argument_count());
}
