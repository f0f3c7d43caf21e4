// What the kernel built-ins share: the checks of their arguments (each reports with severity
// 2 and the argument as object), results typed by their text, and the characters of a text
// (whole EUC characters on a multibyte system, bytes elsewhere).
#pragma once

#include "symbol_types.h"
#include "value.h"

#include <string>
#include <string_view>
#include <vector>

// Results longer than this are refused as a bad count rather than attempted.
constexpr double builtin_result_limit = 16.0 * 1024 * 1024;

bool check_string_argument(Symbol *v); // -15
bool check_count_argument(Symbol *v);  // -18
bool check_start_argument(Symbol *v);  // -19
bool check_end_argument(Symbol *v);    // -97
// Reports code about object (severity 2) and gives the built-in's refusal, the no symbol.
Symbol *refuse(Symbol *object, int code);

// True for a char or text variable or value (kind 261).
inline bool is_string_value(const Symbol *v) {
    return v->kind == KIND_VALUE && is_string_type(v->type);
}
// The string of a char or text value; "" for an empty one.
inline const char *string_of(const Symbol *v) {
    return is_string_value(v) && v->value.string ? v->value.string : "";
}

// A new value holding text: text when it holds a line feed, else char.
Symbol *new_string_result(std::string_view text);
Symbol *new_char_result(std::string_view text);
Symbol *new_text_result(std::string_view text);

std::vector<std::string_view> split_characters(const char *text);
// Characters of a text (multibyte aware) or bytes.
long character_count(const char *text);
// Bytes taken by the first n characters of text (n beyond the text: all of it).
std::size_t character_prefix_bytes(const char *text, long n);
