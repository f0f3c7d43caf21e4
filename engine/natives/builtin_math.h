// Numeric kernel built-ins: the mathematical functions (float results, 0.0 after an error)
// and the comparisons minimum_value and maximum_value. Arguments last first.
#pragma once

#include "symbol_types.h"

Symbol *bi_sin(Symbol *x);
Symbol *bi_cos(Symbol *x);
Symbol *bi_tan(Symbol *x);
Symbol *bi_atan(Symbol *x);
Symbol *bi_log(Symbol *x);
Symbol *bi_log10(Symbol *x);
Symbol *bi_exp(Symbol *x);
Symbol *bi_sqrt(Symbol *x);
Symbol *bi_abs(Symbol *x);
Symbol *bi_minimum_value(Symbol *b, Symbol *a);
Symbol *bi_maximum_value(Symbol *b, Symbol *a);
