// The engine status: nine characters that scripts read and set (calculator, trace and
// expert levels, the field fill character, the date order, the logic evaluation, the float
// fill and the float precision).
#pragma once

#include "symbol_types.h"

constexpr int engine_status_length = 9;

// The fill character of form input fields ("_" at start).
int field_fill_character();
void set_field_fill_character(int character);

Symbol *bi_get_status();
Symbol *bi_set_status(Symbol *status);
