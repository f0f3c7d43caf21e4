// Trace and debugger: a line for every traced instruction and procedure call, breakpoints on
// procedures, and a script debug function run at breakpoints and single steps. Output goes
// to console channel 1, flushed after each line.
#pragma once

#include "symbol_types.h"

#include <string>

constexpr int breakpoint_limit = 50;
constexpr int trace_value_columns = 32;

enum CallKind : int {
    CALL_EVENT = 1,
    CALL_LHS_RULE = 2,
    CALL_RHS_RULE = 3,
    CALL_INDIRECT = 4,
    CALL_INPUT_RULE = 5,
    CALL_OUTPUT_RULE = 6
};

// Installs the step hook in the machine.
void install_debugger();
// The compiler reset: the debugger is left.
void leave_debugger();
void debug_step(CodeWord *pc);
void debug_trace_call(Symbol *procedure, int kind, Symbol *extra);
void enter_debugger();
// The text a trace line shows for a value: at most 32 columns, control bytes as \ooo.
std::string trace_value_text(const char *text);

// Built-ins (arguments last first).
Symbol *bi_enable_debug();
Symbol *bi_disable_debug();
Symbol *bi_enter_debug();
Symbol *bi_enable_singlestep();
Symbol *bi_disable_singlestep();
Symbol *bi_set_debug_function(Symbol *name);
Symbol *bi_reset_debug_function();
Symbol *bi_set_breakpoint(Symbol *name);
Symbol *bi_remove_breakpoint(Symbol *name);
Symbol *bi_clear_breakpoints();
Symbol *bi_list_breakpoints();
Symbol *bi_function_trace();
