// Small services over engine values that the engine's hosts (the window layers, the
// generator) use in many places.
#pragma once

#include "symbol_types.h"

#include <cstdint>
#include <optional>

// A copy in the engine's allocator, where the engine and the generator free record texts;
// null for null and when memory runs out.
char *engine_text_copy(const char *text);
// Null, nil and "unknown" all stand for no value.
inline bool is_no_value(const Symbol *v) {
    return !v || v == nil_symbol() || v == MUSYM;
}

// The type of a value not marked as a rule (value_type's answer for it), and the answers
// below for a value so marked, whose type asks for the rule to be loaded.
inline int unmarked_value_type(const Symbol *v) {
    return v->kind == KIND_VALUE || v->kind == KIND_UNDEFINED ? v->type : 0;
}
inline bool marked_as_rule(const Symbol *v) {
    return v->flags & (FLAG_RULE | FLAG_RULE_NOT_LOADED);
}
const char *char_or_text_of_marked(Symbol *v);
std::optional<std::int32_t> int_of_marked(Symbol *v);

// The text of a char or text value; null for other values. Inline, as every attribute read
// asks it.
inline const char *char_or_text_of(Symbol *v) {
    if (is_no_value(v)) return nullptr;
    if (marked_as_rule(v)) return char_or_text_of_marked(v);
    const int type = unmarked_value_type(v);
    return type == TYPE_CHAR || type == TYPE_TEXT ? v->value.string : nullptr;
}
// The number of an int value; nothing for any other value.
inline std::optional<std::int32_t> int_of(Symbol *v) {
    if (is_no_value(v)) return std::nullopt;
    if (marked_as_rule(v)) return int_of_marked(v);
    if (unmarked_value_type(v) != TYPE_INT) return std::nullopt;
    return v->value.integer;
}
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
