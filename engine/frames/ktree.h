// Rules, relations and inference. A rule holds condition and action code; compiling it enters
// every name its condition mentions into the slots of lhs_frame and every name its action
// mentions into rhs_frame. "expand" walks such an index (rule inference) or the slots of any
// frame (relation search); "remember", "forget" and "justify" keep facts with their
// justification and certainty.
#pragma once

#include "symbol_types.h"

constexpr int rule_stack_limit = 255;
constexpr int visited_limit = 100;
constexpr int relation_depth_limit = 100;

enum RulePart : int { RULE_PART_NONE = 0, RULE_PART_CONDITION = 322, RULE_PART_ACTION = 323 };

void define_rule(Symbol *rule, Symbol *certification, Symbol *justification);
// Moves the condition code [condition_start, action_start) and the action code
// [action_start, write position) into the rule; the code buffer returns to condition_start.
void install_rule_code(int condition_start, int action_start);
// The scanner's hooks: every name token, and the keywords that open a rule's parts.
void record_rule_reference(Symbol *s);
void note_rule_keyword(int token);
// The compiler reset: no rule is being compiled or running.
void reset_inference_state();

// True for a rule (loaded first when it is still in the knowledge base).
bool is_rule_symbol(Symbol *s);
Symbol *evaluate_rule_condition(Symbol *rule);
int fire_rule(Symbol *rule);

Symbol *expand(Symbol *trace, Symbol *object, Symbol *pattern, Symbol *goal, Symbol *kind,
               Symbol *side, Symbol *all);
Symbol *remember(Symbol *demon, Symbol *justification, Symbol *certification, Symbol *value,
                 Symbol *slot, Symbol *object);
Symbol *forget(Symbol *value, Symbol *slot, Symbol *object);
Symbol *justify(Symbol *object);

// Built-ins (arguments last first).
Symbol *bi_current_rule();
Symbol *bi_get_target(Symbol *object, Symbol *slot);
