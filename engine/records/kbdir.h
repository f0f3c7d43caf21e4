// Knowledge-base listing: the names of the current knowledge base's records of one kind.
#pragma once

#include "symbol_types.h"

// Arguments last first: kbdir(pattern, kind).
Symbol *bi_kbdir(Symbol *kind, Symbol *pattern);
