// The logical answers the built-ins give.
#pragma once

#include "engine/symbol_types.h"

inline Symbol *logical_answer(bool yes) {
    return yes ? YESSYM : NOSYM;
}
