// Call context stack. A native procedure (flag 0x1) is entered with its context record
// pushed and its arguments on the value stack; it reads them through current_call_argument,
// and its answer is pushed for a function once the arguments are released.
#include "context.h"

#include "errcodes.h"
#include "history.h"
#include "space.h"
#include "stack.h"
#include "value.h"
#include "wellknown.h"

#include <cstdarg>

namespace {

struct CallRecord {
    Symbol *procedure;
    int stack_base; // index of the last argument at the time of the call
    int arg_count;
};

CallRecord records[call_stack_capacity + 1] = {{nullptr, -1, 0}};
int top = 0; // records[0] is the base record
int expert = 0;
int suppression = 0;

void return_from_call() {
    const CallRecord &r = records[top];
    for (int i = 0; i < r.arg_count; ++i) release_value(vm_pop());
    --top;
}

} // namespace

int expert_level() { return expert; }
void set_expert_level(int level) { expert = level; }
void suppress_events() { ++suppression; }
void allow_events() {
    if (suppression > 0) --suppression;
}
int event_suppression() { return suppression; }

int call_function(int n, Symbol *p, ...) {
    if (p == nil_symbol() || p->kind == KIND_VALUE || p->kind == KIND_UNDEFINED) return 0;
    if (top >= call_stack_capacity) {
        report_error(p, nil_symbol(), ERR_CALL_STACK_FULL_NATIVE, 1);
        return 0;
    }
    std::va_list args;
    va_start(args, p);
    for (int i = 0; i < n; ++i) vm_push(va_arg(args, Symbol *));
    va_end(args);
    records[++top] = {p, vm_depth() - 1, n};
    set_current_space(p->space);
    Symbol *answer = nil_symbol();
    bool native = (p->flags & FLAG_NATIVE) && p->value.native;
    // Script bodies run through the machine; a procedure without a runnable body is left at once.
    if (native) answer = reinterpret_cast<NativeFunction>(p->value.native)();
    return_from_call();
    if (native && p->kind == KIND_FUNCTION) vm_push(answer);
    return 1;
}

bool event_defined(Symbol *event) {
    if (expert == 0 || event == nil_symbol()) return false;
    if (suppression != 0 && event != UNDEFINED) return false;
    if (event->kind != KIND_FUNCTION) return false;
    return (event->flags & FLAG_NATIVE) != 0;
}

Symbol *current_call_argument(int n) {
    const CallRecord &r = records[top];
    if (top == 0 || n < 1 || n > r.arg_count) return nil_symbol();
    return vm_value_at(r.stack_base + n - r.arg_count);
}

int current_call_argument_count() { return top ? records[top].arg_count : 0; }
Symbol *current_procedure() { return top ? records[top].procedure : nil_symbol(); }
int call_depth() { return top; }
