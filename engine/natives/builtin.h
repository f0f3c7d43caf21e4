// The kernel's symbols: the keywords of the grammar, the predefined variables and the
// kernel built-in table, defined once at engine start.
#pragma once

#include "symbol_types.h"

#include <initializer_list>

struct BuiltinEntry {
    const char *name;
    void *native;
};

// Defines keywords, predefined variables and the kernel built-ins.
void register_kernel_symbols();
// Defines one run of built-ins taking `arity` arguments (5 for the conversions); the run
// ends at the entry with a NULL name. Used by the application's built-in tables too.
void register_builtin_run(const BuiltinEntry *run, int arity);
// Turns the built-ins that start programs into variables (for runs of untrusted text).
void remove_shell_builtins();
// Turns the named built-ins into plain variables (for sandboxes).
void remove_builtins(std::initializer_list<const char *> names);
