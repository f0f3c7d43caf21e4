#include "stack.h"

#include "errcodes.h"
#include "history.h"

ValueStack value_stack = {{}, 0};

void report_value_stack_overflow(Symbol *v) {
    report_fatal_error(v, nil_symbol(), ERR_VALUE_STACK_OVERFLOW);
}

void report_value_stack_empty() {
    report_fatal_error(nil_symbol(), nil_symbol(), ERR_VALUE_STACK_EMPTY);
}

void vm_truncate(int d) {
    if (d >= 0 && d < value_stack.depth) value_stack.depth = d;
}
