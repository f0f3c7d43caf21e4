// Built-ins that treat a string as a set or a sequence of characters (whole EUC characters
// on a multibyte system, bytes elsewhere; compared exactly). Arguments last first.
#pragma once

#include "symbol_types.h"

Symbol *bi_ss_cast(Symbol *text);
Symbol *bi_ss_loc(Symbol *text, Symbol *start, Symbol *set);
Symbol *bi_ss_unique(Symbol *text, Symbol *set);
Symbol *bi_ss_wordn(Symbol *text, Symbol *n, Symbol *separators);
Symbol *bi_ss_union(Symbol *b, Symbol *a);
Symbol *bi_ss_sect(Symbol *b, Symbol *a);
Symbol *bi_ss_reldiff(Symbol *b, Symbol *a);
Symbol *bi_ss_equal(Symbol *b, Symbol *a);
