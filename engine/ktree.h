// Rule definitions: the certification and justification of a rule and the installed code
// of its condition and action. Inference over rules is built on these records.
#pragma once

#include "symbol_types.h"

void define_rule(Symbol *rule, Symbol *certification, Symbol *justification);
// Moves the condition code [condition_start, action_start) and the action code
// [action_start, write position) into the rule; the code buffer returns to condition_start.
void install_rule_code(int condition_start, int action_start);
