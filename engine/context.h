// Call contexts and the machine's modes: the records of active calls, calls of procedures
// from native code, and the test whether an event procedure is to run.
#pragma once

#include "symbol_types.h"

constexpr int call_stack_capacity = 255; // records above the base record

int expert_level();
void set_expert_level(int level);
// Events are off while the counter is above 0 (except UNDEFINED).
void suppress_events();
void allow_events();
int event_suppression();

// Calls procedure p with n values (pushed unchanged); 1 when a call was made, 0 when p is
// the nil symbol, a variable or undefined. A function leaves its result on the value stack.
int call_function(int n, Symbol *p, ...);
bool event_defined(Symbol *event);

// Argument n (1-based) of the innermost call, or the nil symbol; for native procedures.
Symbol *current_call_argument(int n);
int current_call_argument_count();
Symbol *current_procedure();
int call_depth();
