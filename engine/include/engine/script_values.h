// Small services over engine values that the engine's hosts (the window layers, the
// generator) use in many places.
#pragma once

#include <cstdint>
#include <optional>

struct Symbol;

// A copy in the engine's allocator, where the engine and the generator free record texts;
// null for null and when memory runs out.
char *engine_text_copy(const char *text);
// Null, nil and "unknown" all stand for no value.
bool is_no_value(const Symbol *v);
// The text of a char or text value; null for other values.
const char *char_or_text_of(Symbol *v);
// The number of an int value; nothing for any other value.
std::optional<std::int32_t> int_of(Symbol *v);
// A char or text value whose text is exactly the word.
bool text_is(Symbol *v, const char *word);
// A "no" answer of a script procedure: the logical value whose text is "no".
bool is_no_answer(Symbol *answer);
// A new temporary of the value's type and content; MUSYM for values of no plain type.
Symbol *copy_plain_value(Symbol *v);
// A logical value whose text is the word ("yes", "no").
bool is_logical_word(Symbol *v, const char *word);
// An object with slots: a value that is not null, nil, "unknown" or logical, and that has at
// least one slot value once it is loaded.
bool has_slots(Symbol *v);
// The value itself, or a copy when it is a temporary (which its receiver takes over).
Symbol *copy_if_temporary(Symbol *v);
