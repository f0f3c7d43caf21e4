// A value pushed into a field passes the field's message function first, which may refuse it
// or answer another value to apply.
#pragma once

struct CPR_FIELD;
struct Symbol;

// Nested calls of one field's message function allowed before the user is asked.
constexpr int field_message_depth_limit = 17;

int RunFieldMessageFunction(CPR_FIELD *field, Symbol *value);
