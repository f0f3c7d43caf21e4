// Arithmetic, comparison and logical operators. Each operation consumes its operands (the
// temporaries among them are released, directly or by the event procedure that receives
// them) and offers its result to the script's event procedure for that operation.
#pragma once

#include "symbol_types.h"

constexpr double float_limit = 3.4028234663852886e38;
constexpr double integer_limit = 2147483647.0;

Symbol *op_add(Symbol *left, Symbol *right);
Symbol *op_sub(Symbol *left, Symbol *right);
Symbol *op_mul(Symbol *left, Symbol *right);
Symbol *op_div(Symbol *left, Symbol *right);
Symbol *op_power(Symbol *left, Symbol *right);
Symbol *op_negate(Symbol *v);

Symbol *op_gt(Symbol *left, Symbol *right);
Symbol *op_lt(Symbol *left, Symbol *right);
Symbol *op_ge(Symbol *left, Symbol *right);
Symbol *op_le(Symbol *left, Symbol *right);
Symbol *values_equal(Symbol *left, Symbol *right);
Symbol *op_ne(Symbol *left, Symbol *right);

Symbol *op_and(Symbol *left, Symbol *right);
Symbol *op_or(Symbol *left, Symbol *right);
Symbol *op_not(Symbol *v);

// base ^ exponent as a new float value; does not consume its operands.
Symbol *power_value(Symbol *base, Symbol *exponent);
char *repeat_string(Symbol *value, long count);
char *remove_first_occurrence(const char *needle, const char *text);
