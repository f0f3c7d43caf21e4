// Interpreter built-ins: the text tokenising functions of command-parsing scripts, case and
// environment helpers, number formatting and a few small utilities. Arguments last first.
#pragma once

#include "symbol_types.h"

#include <string>

// The first token of text (blank-separated words, operator characters, quoted parts and
// parenthesised groups); false when a quote or group is not closed.
bool first_token(const char *text, std::string &token);
// The number's text with thousands separators and `decimals` decimals (no rounding).
std::string comma_text(const char *number, int decimals);

Symbol *bi_upper_case(Symbol *t);
Symbol *bi_lower_case(Symbol *t);
Symbol *bi_get_env(Symbol *name);
Symbol *bi_copy_env(Symbol *variable, Symbol *name);
Symbol *bi_get_token(Symbol *t);
Symbol *bi_next_arg(Symbol *t, Symbol *token);
Symbol *bi_strip_str(Symbol *suffix, Symbol *prefix, Symbol *t);
Symbol *bi_get_sym(Symbol *n);
Symbol *bi_stringbytes(Symbol *t);
Symbol *bi_comma_str(Symbol *d, Symbol *number);
Symbol *bi_test_digit(Symbol *t);
Symbol *bi_mk_files(Symbol *path);
Symbol *bi_set_tree_mode(Symbol *any);
Symbol *bi_labels_on();
Symbol *bi_labels_off();
Symbol *bi_set_label(Symbol *label, Symbol *n);

// Slot and rule queries over the n-th slot value whose name matches a pattern.
Symbol *bi_get_rel(Symbol *n, Symbol *pattern, Symbol *frame);
Symbol *bi_get_slot(Symbol *n, Symbol *pattern, Symbol *frame);
Symbol *bi_get_cert(Symbol *n, Symbol *pattern, Symbol *frame);
Symbol *bi_get_just(Symbol *n, Symbol *pattern, Symbol *frame);
Symbol *bi_num_slots(Symbol *pattern, Symbol *frame);
Symbol *bi_test_rule(Symbol *rule);
Symbol *bi_do_rhs(Symbol *rule);
Symbol *bi_num_rules(Symbol *pattern, Symbol *frame);
Symbol *bi_attach2(Symbol *side, Symbol *function_name, Symbol *frame);
Symbol *bi_detach2(Symbol *side, Symbol *frame);
