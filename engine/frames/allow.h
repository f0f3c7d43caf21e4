// Allow lists: the values a variable may (mode 1) or may not (mode 2) take, kept in
// ascending order without duplicates.
#pragma once

#include "symbol_types.h"

void allow_list_insert(Symbol *variable, Symbol *value);
// 1 when a cell was removed.
int allow_list_remove(Symbol *variable, Symbol *value);
void clear_allow_list(Symbol *variable);

// Built-ins (arguments last first).
Symbol *bi_allow_object(Symbol *value, Symbol *variable);
Symbol *bi_disallow_object(Symbol *value, Symbol *variable);
Symbol *bi_clear_allow(Symbol *variable);
Symbol *bi_list_allow(Symbol *variable);
