// The code generator's shared bookkeeping for the parser's actions: emitting and patching
// words, the direct-statement depth, indirect calls in progress, definitions of procedures
// and rules, and the display direction of form statements.
#pragma once

#include "symbol_types.h"

int here();
int gen(CodeWord word);
int gen2(CodeWord op, CodeWord operand);
void patch(int position, CodeWord value);

// Argument lists carry their first word's position and their count in one value.
int pack_args(int start, int count);
int args_start(int packed);
int args_count(int packed);

void gen_nil();
void gen_direct_pops();
void enter_direct();
void leave_direct();

void begin_indirect();
void end_indirect(int count);

void set_direction(int direction);
int direction();

void begin_procedure(int symbol_number, std::uint16_t kind);
void end_procedure(int symbol_number);

void set_rule_attribute(int which, int symbol_number);
void begin_rule(int symbol_number);
void define_current_rule();
void begin_rule_action();
void finish_rule(int condition_start, int action_start);

// True once after a definition installed its code (read and cleared).
bool definition_installed();

// Clears the definition and statement state after a syntax error.
void reset_statement_state();
