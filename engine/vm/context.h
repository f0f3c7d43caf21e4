// Call contexts, locals and the machine's event modes: the records of active calls, calls
// of procedures from code and from native code, returns, and the test whether an event
// procedure is to run.
//
// A call pushes one record; every procedure body begins with createloc, so every return
// pops one record and one locals frame. Calls made from native code return to a private
// word holding STOP, which ends the nested run loop.
#pragma once

#include "symbol_types.h"

constexpr int call_stack_capacity = 255; // records above the base record
constexpr int locals_stack_capacity = 511;
constexpr int locals_per_frame = 64;

int expert_level();
void set_expert_level(int level);
// Events are off while the counter is above 0 (except UNDEFINED).
void suppress_events();
void allow_events();
int event_suppression();
void set_event_suppression(int count);
int event_nesting_depth();
int &event_nesting();

// Calls procedure p with n values (pushed unchanged); 1 when a call was made, 0 when p is
// the nil symbol, a variable or undefined. A function leaves its result on the value stack.
int call_function(int n, Symbol *p, ...);
// Calls p with its n arguments already on the value stack (the indirect call); the trace
// shows the call under call_kind (4 indirect, 2 lhs, 3 rhs, 5 input, 6 output demon).
void call_procedure(Symbol *p, int n, int call_kind = 4);
// The expert level and the suppression counter, read inline by every operator's event test.
struct EventModes {
    int expert;
    int suppression;
};
extern EventModes event_modes;
// event_defined past the expert level: the suppression counter and the procedure itself.
bool event_procedure_ready(Symbol *event);
// At expert level 0 no event procedure runs, so the test ends before any call.
inline bool event_defined(Symbol *event) {
    return event_modes.expert != 0 && event_procedure_ready(event);
}

// Whether b, when it is a built-in, takes the arity an opcode of that many arguments gives
// it; a symbol that is no built-in fits every call (it answers the nil symbol).
bool builtin_fits_arity(const Symbol *b, int arity);

// Argument n (1-based) of the innermost call, or the nil symbol; for native procedures.
Symbol *current_call_argument(int n);
int current_call_argument_count();
Symbol *current_procedure();
int call_depth();
// The procedure of call record level (1 is the outermost active call), or the nil symbol.
Symbol *call_record_procedure(int level);
int locals_depth();
// Drops call records and locals frames above the given depths (after an abandoned run).
void unwind_calls(int depth, int locals);
// When p runs on the call stack, its old code is freed when that activation returns.
bool defer_code_free(Symbol *p, CodeWord *old_code);
// Whether p has an activation on the call stack.
bool procedure_is_running(Symbol *p);

// The runner's own call: pushes a record that returns to STOP; a full stack abandons the run.
void push_runner_call(Symbol *p, int arg_count);
void pop_runner_call(bool drop_arguments);

// Built-ins get_argument and number_of_arguments.
Symbol *bi_get_argument(Symbol *n);
Symbol *bi_number_of_arguments();
