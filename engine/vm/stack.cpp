#include "stack.h"

#include "errcodes.h"
#include "history.h"

namespace {
Symbol *values[value_stack_capacity];
int depth = 0;
} // namespace

void vm_push(Symbol *v) {
    if (depth >= value_stack_capacity) {
        report_fatal_error(v, nil_symbol(), ERR_VALUE_STACK_OVERFLOW);
    }
    values[depth++] = v;
}

Symbol *vm_pop() {
    if (depth == 0) {
        report_fatal_error(nil_symbol(), nil_symbol(), ERR_VALUE_STACK_EMPTY);
    }
    return values[--depth];
}

int vm_depth() {
    return depth;
}
Symbol *vm_top() {
    return depth ? values[depth - 1] : nil_symbol();
}
void vm_truncate(int d) {
    if (d >= 0 && d < depth) depth = d;
}

Symbol *vm_value_at(int index) {
    return index >= 0 && index < depth ? values[index] : nil_symbol();
}
