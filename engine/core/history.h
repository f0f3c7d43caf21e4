// The engine's single error path: the text comes from the message file, the script's
// ERROREVENT procedure may take the report over, and the severity decides whether the
// running script is abandoned. Severity 1 always is, so it has its own function that the
// compiler knows never returns.
#pragma once

#include "symbol_types.h"

// Any severity but 1, checked where the report is written.
struct ErrorSeverity {
    consteval ErrorSeverity(int level) : level(level) {
        if (level == 1) throw "severity 1 goes through report_fatal_error";
    }
    int level;
};

void report_error(Symbol *object, Symbol *value, int code, ErrorSeverity severity);
[[noreturn]] void report_fatal_error(Symbol *object, Symbol *value, int code);
