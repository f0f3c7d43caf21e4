// Small services over engine values that the window layer uses in several places.
#pragma once

struct Symbol;

// A copy in the engine's allocator, where the engine and the generator free record texts;
// null for null and when memory runs out.
char *engine_text_copy(const char *text);
// Null, nil and "unknown" all stand for no value.
bool is_no_value(const Symbol *v);
// The text of a char or text value; null for other values.
const char *char_or_text_of(Symbol *v);
// A "no" answer of a script procedure: the logical value whose text is "no".
bool is_no_answer(Symbol *answer);
// A new temporary of the value's type and content; MUSYM for values of no plain type.
Symbol *copy_plain_value(Symbol *v);
// A logical value whose text is the word ("yes", "no").
bool is_logical_word(Symbol *v, const char *word);
// An object with slots (loaded first when it has none yet); logical values are none.
bool value_has_slots(Symbol *v);
// The value itself, or a copy when it is a temporary (which its receiver takes over).
Symbol *copy_if_temporary(Symbol *v);
