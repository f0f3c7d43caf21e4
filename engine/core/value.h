// Temporary values: constructors, copies, storing, releasing, categories and the result type
// of mixed arithmetic. A temporary (storage 357) belongs to whoever holds it; named (358) and
// local (292) symbols are never freed by releasing.
#pragma once

#include "kelmem.h"
#include "memalc.h"
#include "symbol_types.h"

#include <cmath>
#include <cstring>
#include <utility>

char *kel_strdup(const char *text); // NULL and "" both give NULL

// Type tests and numeric reads are inline: every operator runs them.
[[gnu::always_inline]] inline bool is_string_type(std::uint16_t type) {
    return type == TYPE_CHAR || type == TYPE_TEXT;
}
[[gnu::always_inline]] inline bool is_integer_type(std::uint16_t type) {
    return type == TYPE_INT || type == TYPE_YEN || type == TYPE_DATE || type == TYPE_TIME;
}
[[gnu::always_inline]] inline bool is_real_type(std::uint16_t type) {
    return type == TYPE_FLOAT || type == TYPE_DOLLAR;
}

// What every new temporary holds: an unnamed value of no type in no space, every link at its
// sentinel. Copied whole into the cell from memory for every intermediate value: eighteen
// words loaded and stored cost less than building their values in registers. Nothing writes
// it; it is not const so that no compiler folds it into the copies as constants.
extern Symbol temporary_cell;

// The template goes over in 16-byte pieces, each one load and one store, with no loop: copied
// whole, a cell the compiler thinks rarely made is filled by a string move instruction, which
// costs several times as much.
constexpr std::size_t cell_copy_piece = 16;
static_assert(sizeof(Symbol) % cell_copy_piece == 0);
template <std::size_t... piece>
[[gnu::always_inline]] inline void copy_cell_pieces(unsigned char *to, const unsigned char *from,
                                                    std::index_sequence<piece...>) {
    (std::memcpy(to + piece * cell_copy_piece, from + piece * cell_copy_piece, cell_copy_piece),
     ...);
}
[[gnu::always_inline]] inline void fill_with_temporary_cell(Symbol *s) {
    copy_cell_pieces(reinterpret_cast<unsigned char *>(s),
                     reinterpret_cast<const unsigned char *>(&temporary_cell),
                     std::make_index_sequence<sizeof(Symbol) / cell_copy_piece>{});
}

// The cell's space, set when it is taken, is 0 again here. Forced inline where a step of the
// run loop makes its result, left to the compiler elsewhere.
[[gnu::always_inline]] inline Symbol *new_temporary_value_inline() {
    Symbol *s = symbol_pool_unlink();
    if (!s) [[unlikely]]
        return nil_symbol();
    fill_with_temporary_cell(s);
    return s;
}
inline Symbol *new_temporary_value() {
    return new_temporary_value_inline();
}
Symbol *new_int_value(const char *name, std::int32_t value);
Symbol *new_yen_value(const char *name, std::int32_t value);
Symbol *new_date_value(const char *name, std::int32_t day);
Symbol *new_time_value(const char *name, std::int32_t seconds);
Symbol *new_float_value(const char *name, double value);
Symbol *new_dollar_value(const char *name, double value);
Symbol *new_char_value(const char *name, const char *text);
Symbol *new_text_value(const char *name, const char *text);

// The value field of target becomes source's (a string is duplicated).
inline void copy_value_field(Symbol *target, const Symbol *source) {
    if (is_string_type(source->type))
        target->value.string = kel_strdup(source->value.string);
    else if (is_integer_type(source->type))
        target->value.integer = source->value.integer;
    else
        target->value = source->value;
}

// A temporary is copied (its kind, type, name and value); named and local values pass through.
inline Symbol *copy_temporary_value(Symbol *v) {
    if (v->storage != STORAGE_TEMPORARY) return v;
    Symbol *copy = new_temporary_value();
    copy->kind = v->kind;
    copy->type = v->type;
    if (v->name) copy->name = kel_strdup(v->name);
    copy_value_field(copy, v);
    return copy;
}

// copy_temporary_value with the logical, certification and justification marks and the
// slots of a frame.
void copy_frame_slots(Symbol *copy, Symbol *v);
// A fresh copy has no flags yet: they are set, not merged, so that the new cell's flags are
// not read back right after its image was stored.
[[gnu::always_inline]] inline void copy_marks(Symbol *copy, const Symbol *v) {
    copy->flags = v->flags & (FLAG_LOGICAL | FLAG_CERTIFICATION | FLAG_JUSTIFICATION);
    copy->justification = v->justification;
    copy->certification = v->certification;
}
// The copy of a temporary with a name, a text or slots; out of line.
Symbol *copy_owning_value_with_flags(Symbol *v);
// What a fresh cell takes from the number it copies.
[[gnu::always_inline]] inline void copy_number_into(Symbol *copy, const Symbol *v) {
    copy->kind = v->kind;
    copy->type = v->type;
    if (is_integer_type(v->type))
        copy->value.integer = v->value.integer;
    else
        copy->value = v->value;
    copy_marks(copy, v);
}
// Every argument read copies its temporary: a number without name or slots is copied here.
inline Symbol *copy_value_with_flags(Symbol *v) {
    if (v->storage != STORAGE_TEMPORARY) return v;
    if (v->name || is_string_type(v->type) || (v->flags & (FLAG_SLOTS | FLAG_SLOTS_NOT_LOADED)))
        return copy_owning_value_with_flags(v);
    Symbol *copy = new_temporary_value();
    copy_number_into(copy, v);
    return copy;
}
// A temporary value that owns nothing: releasing it only gives its cell back, and its copy
// takes no more than the number and its marks.
[[gnu::always_inline]] inline bool is_bare_number(const Symbol *v) {
    return v->storage == STORAGE_TEMPORARY && v->kind == KIND_VALUE && !v->name &&
           !is_string_type(v->type) &&
           !(v->flags & (FLAG_SLOTS | FLAG_SLOTS_NOT_LOADED | FLAG_ALLOW_LIST));
}
// A bare number about to be released right after it is copied becomes that copy in its own
// cell: the same value a fresh cell would hold, without the cell taken and the one given back.
[[gnu::always_inline]] inline void make_copy_in_place(Symbol *v) {
    Symbol source;
    source.kind = v->kind;
    source.type = v->type;
    source.value = v->value;
    source.flags = v->flags;
    source.justification = v->justification;
    source.certification = v->certification;
    fill_with_temporary_cell(v);
    copy_number_into(v, &source);
}

// Long slot chains index the texts of their unnamed values (contree.cpp). An unnamed value of
// named storage (what a slot holds becomes named) changing in place, or a chain losing a
// value, moves this epoch, and the indexes are built again. Locals and temporaries are in no
// slot: storing one in a slot makes it named. Inline: every store and release notes changes.
extern std::uint64_t slot_epoch;
inline std::uint64_t slot_index_epoch() {
    return slot_epoch;
}
[[gnu::always_inline]] inline void note_value_change(const Symbol *s) {
    // The storage is tested first: locals and temporaries, the most stored, read no name.
    if (s->storage == STORAGE_NAMED && !(s->name && *s->name)) ++slot_epoch;
}
inline void note_slot_chains_changed() {
    ++slot_epoch;
}

// Target lets go of the string its value held, before it takes another value.
[[gnu::always_inline]] inline void release_stored_value(Symbol *target) {
    note_value_change(target);
    if (target->kind == KIND_VALUE && is_string_type(target->type)) {
        kel_free(target->value.string);
        target->value.string = nullptr;
    }
}

// The value of v becomes target's (a string is duplicated); target becomes a value.
inline void store_value(Symbol *target, Symbol *v) {
    if (target == v) return;
    release_stored_value(target);
    target->type = v->type;
    copy_value_field(target, v);
    target->kind = KIND_VALUE;
}

// Frees what the symbol owns (slots, allow list, name, code, texts); the cell stays.
void free_owned_parts(Symbol *s);
// Frees what the symbol owns and drops its certification and justification; keeps its cell.
inline void empty_symbol(Symbol *s) {
    note_value_change(s);
    if ((s->flags & (FLAG_SLOTS | FLAG_ALLOW_LIST)) || s->name || s->kind == KIND_FUNCTION ||
        s->kind == KIND_COMMAND || (is_string_type(s->type) && s->value.string))
        free_owned_parts(s);
    s->justification = s->certification = nil_symbol();
    s->flags &= ~(FLAG_CERTIFICATION | FLAG_JUSTIFICATION);
}

inline Symbol *free_symbol(Symbol *s) {
    if (s == nil_symbol()) return s;
    empty_symbol(s);
    return symbol_cell_alloc_or_free(s);
}
// free_symbol out of line, for the values that own more than a number.
Symbol *free_owning_symbol(Symbol *s);
// Only temporaries are freed (the nil symbol is named); named and local values pass through.
// A value that owns nothing (no name, text, slots or allow list) and so needs no freeing but
// its cell's is returned to the pool here; being a value it is not a free cell.
[[gnu::always_inline]] inline Symbol *release_value(Symbol *v) {
    if (v->storage != STORAGE_TEMPORARY) return v;
    if (v->kind != KIND_VALUE || v->name || (v->flags & (FLAG_SLOTS | FLAG_ALLOW_LIST)) ||
        (is_string_type(v->type) && v->value.string))
        return free_owning_symbol(v);
    // Its marks are left: a cell is filled in whole when it is taken again.
    symbol_pool_give(v);
    return v;
}
void free_slot_tree(SlotPacket *root);
// Returns every cell of the allow list to the pool; the list becomes empty.
void free_allow_list(Symbol *s);

int value_category(Symbol *v);
std::uint16_t result_type(Symbol *left, Symbol *right);

[[gnu::always_inline]] inline bool is_logical(const Symbol *v) {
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
