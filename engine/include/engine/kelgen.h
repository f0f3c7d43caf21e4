// The engine's application interface: plain functions through which the rest of the program
// makes and reads values, finds and sets variables, reads frame slots and runs rules. Values
// made here are temporaries without a name that the caller gives back with free_value.
#pragma once

#include "symbol_types.h"

#include <cstddef>
#include <vector>

Symbol *make_char(const char *text);
Symbol *make_text(const char *text);
Symbol *make_int(std::int32_t n);
Symbol *make_date(std::int32_t day);
Symbol *make_time(std::int32_t seconds);
Symbol *make_yen(std::int32_t n);
Symbol *make_float(double x);
Symbol *make_dollar(double x);
void free_value(Symbol *v);

const char *value_text(Symbol *v); // NULL for the empty string
std::int32_t value_int(Symbol *v);
double value_double(Symbol *v);
// 0 for nil, 332 for a rule, the value type for variables and undefined names, the kind of
// functions and commands, 0 for anything else.
int value_type(Symbol *v);
const char *get_symbol_name(Symbol *v);
int is_variable(Symbol *v);

Symbol *value_to_char_value(Symbol *v);
Symbol *value_to_text_value(Symbol *v);
Symbol *value_to_int_value(Symbol *v);
Symbol *value_to_float_value(Symbol *v);
Symbol *value_to_dollar_value(Symbol *v);
Symbol *value_to_date_value(Symbol *v);
Symbol *value_to_time_value(Symbol *v);
Symbol *value_to_yen_value(Symbol *v);

Symbol *find_variable(const char *name);
// Whether no symbol of any kind (variable, built-in, keyword) has the name yet: set_variable
// makes a new variable of a free name, and a taken one it assigns or refuses as a script would.
bool name_is_free(const char *name);
// The named symbol or constant of a symbol number, or the nil symbol when the number names
// none (also after the symbol was removed).
Symbol *symbol_of_number(std::uint32_t number);
Symbol *set_variable(const char *name, int type, std::int32_t n, double x, const char *text);
// The shared constant of that type and value, made on first use. It stays in the constant
// table (for good, unless its space is cleared) and free_value leaves it, so a value that is
// only read during a call is better a temporary (make_char and the others above).
Symbol *make_constant(int type, std::int32_t n, double x, const char *text);

// Direct stores without demons or allow list: 1, or 0 when v is nil or not a variable.
int set_char_value(Symbol *v, const char *text);
int set_text_value(Symbol *v, const char *text);
int set_int_value(Symbol *v, std::int32_t n);
int set_float_value(Symbol *v, double x);
int set_dollar_value(Symbol *v, double x);
int set_yen_value(Symbol *v, std::int32_t n);
int set_date_value(Symbol *v, std::int32_t n);
int set_time_value(Symbol *v, std::int32_t n);

// Slots; the frame is loaded first. Patterns are wildcard patterns over slot names.
int def_slot(Symbol *frame, const char *name, Symbol *value, Symbol *certification,
             Symbol *justification);
// The root of the frame's slot tree once its slots are loaded, or the nil packet (for null,
// the nil symbol and a frame without slots), for walks of the whole tree.
SlotPacket *loaded_slot_tree(Symbol *frame);
Symbol *slot_value(Symbol *frame, const char *name);
Symbol *slot_justification(Symbol *frame, const char *name);
Symbol *slot_certification(Symbol *frame, const char *name);
int delete_slot_value(Symbol *frame, const char *name, Symbol *pattern);
// Every value of every matching slot counts, in slot-name order then chain order.
long count_slots(Symbol *frame, const char *pattern);
SlotPacket *get_nth_slot_packet(Symbol *frame, const char *pattern, long n);
Symbol *get_nth_slot_value(Symbol *frame, const char *pattern, long n);
// get_nth_slot_packet with the pattern a char or text value: reading again by a shared
// constant (a literal of the script) skips comparing texts.
SlotPacket *get_nth_slot_packet_of(Symbol *frame, const Symbol *pattern, long n);
const char *get_nth_slot_name(Symbol *frame, const char *pattern, long n);
Symbol *get_nth_slot_certification(Symbol *frame, const char *pattern, long n);
Symbol *get_nth_slot_justification(Symbol *frame, const char *pattern, long n);
// Every matching value in the order above, in one walk: reading a frame's values one by one
// by number walks the frame again for each.
std::vector<SlotPacket *> matching_slot_packets(Symbol *frame, const char *pattern);

// Opens the knowledge base of that name (its path without the file extensions) and makes it
// the current one, as the built-in set_knowledge_base does; 1 when it opened.
int open_knowledge_base(const char *name);
// Whether the knowledge base of that name reads as one, without making it current: nullptr
// when it does, else the engine's text for what is wrong. Its .dta file must exist already.
const char *knowledge_base_problem(const char *name);

// Rules: the condition's value, or 1 after the action ran.
Symbol *test_rule_condition(Symbol *rule);
int fire_rule_action(Symbol *rule);

void *engine_alloc(std::size_t size);
void engine_free(void *block);
int match_wildcard(const char *pattern, const char *text);
bool is_valid_symbol_name(const char *text);
// Built-ins the application calls directly: the open knowledge base's name, and running a
// script file (YESSYM when it ran).
Symbol *bi_what_kb();
Symbol *bi_load_file(Symbol *name);
long locate_substring(const char *needle, const char *text, long start);

int mbcs_char_length(const char *s);
int mbcs_char_class(const char *s);
int mbcs_same_char(const char *a, const char *b);
int mbcs_char_width(const char *s);
int mbcs_prev_char_length(const char *start, const char *p);
int mbcs_display_width(const char *s);
int mbcs_char_count(const char *s);

// For the application's built-ins: the text form of any value as a new engine block
// (engine_free), null for no value; the day number of a date text in the current date order,
// 0 when it is no date; whether a procedure's body is compiled, loading it from the current
// knowledge base when needed; an engine error about the value that lets the run go on.
char *value_to_string(Symbol *v);
std::int32_t date_text_to_day_number(const char *s);
bool ensure_source_loaded(Symbol *s);
void report_value_error(Symbol *value, int code);

// The well-known symbol "killexp": the answer that tells a script to abandon what it drives.
extern Symbol *KILLEXP_SYM;

extern "C" {
// The text as it leaves the engine for the screen.
const char *KelOUT(const char *text);
SlotPacket *KelGetSlotPkt(Symbol *frame, const char *pattern, long n);
Symbol *KelGetSlotNum(Symbol *frame, const char *pattern, long n);
void set_Datord();
void set_Dateodefi();
}
// Text coming into the engine from outside: the other direction of KelOUT.
const char *convert_input_text(const char *text);
