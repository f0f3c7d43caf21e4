// The texts of the knowledge-base records a symbol is saved as, and the shared growing text
// buffer they are built in. Every quoted text is written so that it reads back byte for byte:
// inside quotes '%' is doubled and the quote character is written after a '%'.
#pragma once

#include "symbol_types.h"

#include <string>

// Appends a text and answers the buffer's start; null empties the buffer.
const char *record_text_append(const char *text);

// Backquote, or an apostrophe when the text holds a backquote, or a double quote when it
// holds both.
char record_quote_for(const char *text);
std::string quoted_record_text(const char *text);
// A number, date or time as records write it; it reads back as the same value (floats and
// dollars keep every digit, negative dollars carry their sign in front).
std::string record_number_text(Symbol *v);
// A value as a record writes it: its name, a quoted text, date "..." / time "..." or a number.
std::string record_value_text(Symbol *v);

// The record texts, built in the shared buffer (valid until its next use). A frame, list or
// demon set without content gives the empty form.
const char *symbol_record_text(Symbol *s);
const char *frame_record_text(Symbol *s);
const char *allow_record_text(Symbol *s);
const char *attach_record_text(Symbol *s);
