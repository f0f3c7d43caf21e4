// Text forms of values, reading values from text, day numbers of dates, and the nine
// conversion built-ins (`char`, `text`, `int`, `float`, `dollar`, `date`, `time`, `yen`,
// `auto`). Formatted texts are heap strings owned by the caller unless said otherwise.
#pragma once

#include "symbol_types.h"

#include <string>

// Engine-wide format settings.
int date_order(); // 0 unset, 1 d/m/y, 2 m/d/y, 3 Japanese era, 4 y/m/d
void set_date_order(int order);
int century_base();
void set_century_base(int base);
void choose_century_base(); // 2000 when the local clock's year is 2000 or later
int float_precision();
void set_float_precision(int digits);
int float_fill(); // 0 for none
void set_float_fill(int character);
int calculator_level();
void set_calculator_level(int level);

// Dates: day 1 is 1 January 1601 (proleptic Gregorian).
std::int32_t day_number_of_date(int day, int month, int year);
void date_of_day_number(std::int32_t day_number, int &day, int &month, int &year);
bool is_leap_year(int year);
std::string format_date(std::int32_t day_number);
std::string format_time(std::int32_t seconds);
std::string format_float(double value);
std::string format_float_text(double value); // the `text` conversion of a float ("%lf")
// "$12.50"; with sign_after a negative amount is written "$12.50-".
std::string format_dollar(double amount, bool sign_after);
// The yen format of the message file; with negative_form a negative amount uses the
// negative format with its absolute value.
std::string format_yen(std::int32_t amount, bool negative_form);
double round_to_cents(double amount); // halves upward

int text_is_int(const char *s);
int text_is_float(const char *s);
// As text_is_float, with the float the text holds (after a leading backslash).
int text_float_value(const char *s, double &value);
int text_is_dollar(const char *s);
int text_is_yen(const char *s);
int text_is_date(const char *s);
int text_is_time(const char *s);

std::int32_t date_text_to_day_number(const char *s);
std::int32_t time_text_to_seconds(const char *s);

Symbol *read_char_value(const char *s);
Symbol *read_text_value(const char *s);
Symbol *read_int_value(const char *s);
Symbol *parse_float_value(const char *s);
Symbol *read_dollar_value(const char *s);
Symbol *read_date_value(const char *s);
Symbol *read_time_value(const char *s);
Symbol *read_yen_value(const char *s);

// The text form of any value, as a string and as a new heap string (kel_free).
std::string text_of_value(Symbol *v);
char *value_to_string(Symbol *v);
// The same text as a string.
std::string value_string(Symbol *v);

// The conversion built-ins: a new temporary; the argument is not consumed.
Symbol *bi_char(Symbol *v);
Symbol *bi_text(Symbol *v);
Symbol *bi_int(Symbol *v);
Symbol *bi_float(Symbol *v);
Symbol *bi_dollar(Symbol *v);
Symbol *bi_date(Symbol *v);
Symbol *bi_time(Symbol *v);
Symbol *bi_yen(Symbol *v);
Symbol *bi_auto(Symbol *v);
Symbol *auto_type_value(Symbol *v);

// Typing of a line read by the `read` statement into target.
Symbol *type_read_input(const char *text, Symbol *target);
