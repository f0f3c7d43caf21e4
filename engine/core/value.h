// Temporary values: constructors, copies, storing, releasing, categories and the result type
// of mixed arithmetic. A temporary (storage 357) belongs to whoever holds it; named (358) and
// local (292) symbols are never freed by releasing.
#pragma once

#include "symbol_types.h"

#include <cmath>

char *kel_strdup(const char *text); // NULL and "" both give NULL

Symbol *new_temporary_value();
Symbol *new_int_value(const char *name, std::int32_t value);
Symbol *new_yen_value(const char *name, std::int32_t value);
Symbol *new_date_value(const char *name, std::int32_t day);
Symbol *new_time_value(const char *name, std::int32_t seconds);
Symbol *new_float_value(const char *name, double value);
Symbol *new_dollar_value(const char *name, double value);
Symbol *new_char_value(const char *name, const char *text);
Symbol *new_text_value(const char *name, const char *text);

Symbol *copy_temporary_value(Symbol *v);
Symbol *copy_value_with_flags(Symbol *v);
void store_value(Symbol *target, Symbol *v);
Symbol *free_symbol(Symbol *s);
// Frees what the symbol owns (slots, allow list, name, code, texts) and keeps its cell.
void empty_symbol(Symbol *s);
// Only temporaries are freed (the nil symbol is named); named and local values pass through.
inline Symbol *release_value(Symbol *v) {
    return v->storage == STORAGE_TEMPORARY ? free_symbol(v) : v;
}
void free_slot_tree(SlotPacket *root);
// Long slot chains index the texts of their unnamed values (contree.cpp). An unnamed value of
// named storage (what a slot holds becomes named) changing in place, or a chain losing a
// value, moves this epoch, and the indexes are built again. Locals and temporaries are in no
// slot: storing one in a slot makes it named.
std::uint64_t slot_index_epoch();
void note_value_change(const Symbol *s);
void note_slot_chains_changed();
// Returns every cell of the allow list to the pool; the list becomes empty.
void free_allow_list(Symbol *s);

int value_category(Symbol *v);
std::uint16_t result_type(Symbol *left, Symbol *right);

// Type tests and numeric reads are inline: every operator runs them.
inline bool is_string_type(std::uint16_t type) {
    return type == TYPE_CHAR || type == TYPE_TEXT;
}
inline bool is_integer_type(std::uint16_t type) {
    return type == TYPE_INT || type == TYPE_YEN || type == TYPE_DATE || type == TYPE_TIME;
}
inline bool is_real_type(std::uint16_t type) {
    return type == TYPE_FLOAT || type == TYPE_DOLLAR;
}
inline bool is_logical(const Symbol *v) {
    return v && (v->flags & FLAG_LOGICAL);
}
// True for a logical value whose text is `text` ("yes", "no", "unknown").
bool is_logical_text(const Symbol *v, const char *text);
// The value as a double / 32-bit integer (strings give 0).
inline double numeric_value(const Symbol *v) {
    if (is_integer_type(v->type)) return v->value.integer;
    if (is_real_type(v->type)) return v->value.real;
    return 0.0;
}
inline std::int32_t integer_value(const Symbol *v) {
    if (is_integer_type(v->type)) return v->value.integer;
    if (is_real_type(v->type)) return static_cast<std::int32_t>(std::trunc(v->value.real));
    return 0;
}
