// Built-ins of the symbol table: `make_object` and `symbol_kind`.
#pragma once

#include "symbol_types.h"

Symbol *bi_make_object(Symbol *value);
Symbol *bi_symbol_kind(Symbol *text);
