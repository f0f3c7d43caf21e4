// The kernel's symbols: the keywords of the grammar, the predefined variables and the
// kernel built-in table, defined once at engine start.
#pragma once

#include "builtin_table.h"
#include "symbol_types.h"

#include <initializer_list>

// Defines keywords, predefined variables and the kernel built-ins.
void register_kernel_symbols();
// Turns the built-ins that start programs into variables (for runs of untrusted text).
void remove_shell_builtins();
// Turns the named built-ins into plain variables (for sandboxes).
void remove_builtins(std::initializer_list<const char *> names);
