// The + of two values when the result is a string: the texts joined.
#pragma once

#include "symbol_types.h"

#include <cstdint>

// A new temporary of the given string type holding left's text followed by right's (any value
// that is not a string gives its text form). The operands stay the caller's, but a temporary
// string on the left, which op_add releases next, gives its text to the result unless the add
// event is to receive it.
Symbol *concatenate(std::uint16_t type, Symbol *left, Symbol *right);
