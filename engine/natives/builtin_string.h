// The string built-ins. Natives receive their arguments last first, so the parameter lists
// below are the script order reversed. Positions are 1-based and count characters on a
// multibyte system, bytes elsewhere.
#pragma once

#include "symbol_types.h"

// The search of s_locate: position of needle in text at or after start, 0 when none.
long locate_in_text(const char *needle, const char *text, long start);

Symbol *bi_s_locate(Symbol *text, Symbol *start, Symbol *pattern);
Symbol *bi_s_match(Symbol *text, Symbol *pattern);
Symbol *bi_s_count(Symbol *text, Symbol *pattern);
Symbol *bi_s_insert(Symbol *text, Symbol *position, Symbol *insertion);
Symbol *bi_s_extract(Symbol *text, Symbol *to, Symbol *from);
Symbol *bi_s_replace(Symbol *text, Symbol *to, Symbol *from, Symbol *replacement);
Symbol *bi_s_reverse(Symbol *text);
Symbol *bi_string(Symbol *count, Symbol *character);
Symbol *bi_substring(Symbol *length, Symbol *start, Symbol *text);
Symbol *bi_stringlength(Symbol *text);
Symbol *bi_displaylength(Symbol *text);
Symbol *bi_displaystring(Symbol *width, Symbol *text);
