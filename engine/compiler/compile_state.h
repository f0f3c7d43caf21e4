// What the compiler exposes to error reporting: the input being read, the current line and
// token position, and the number of compilations in progress.
#pragma once

#include "symbol_types.h"

struct CompileState {
    int compile_depth;         // 0 at the console
    const char *input_name;    // name of the current input, NULL when none
    const char *line_text;     // the line being compiled, NULL when none
    int compiler_line;         // 1-based line number of the current input
    int scan_start_column;     // column where the current token's scan began
    Symbol *redeclared_symbol; // a redeclaration to undo when an error is reported
    std::uint16_t redeclared_kind;
};

CompileState &compile_state();

// Prints a fatal message and abandons the current run (never returns).
[[noreturn]] void fatal_message(const char *text);
