// Value constructors and the ownership rules of temporaries.
#include "value.h"

#include "contree.h"
#include "errcodes.h"
#include "history.h"
#include "kbcode.h"
#include "kel_string.h"
#include "kelmem.h"
#include "memalc.h"

#include <cmath>
#include <cstdint>
#include <cstring>

// Nothing in this code sets the epoch back: it only counts up, so an index that remembers the
// number it was built under can tell that it is stale by comparing.
std::uint64_t slot_epoch = 0;

// constinit has the cell filled before any dynamic initializer runs, so a value made that early
// already copies a complete template. The links hold sentinels rather than null, which is what the
// nil tests in the freeing code compare with.
constinit Symbol temporary_cell = {
    .kind = KIND_VALUE,
    .type = 0,
    .storage = STORAGE_TEMPORARY,
    .allow_mode = ALLOW_NONE,
    .number = 0,
    .flags = 0,
    .name = nullptr,
    .value = {nullptr},
    .lhs_demon = &engine_sentinels.symbol,
    .rhs_demon = &engine_sentinels.symbol,
    .input_demon = &engine_sentinels.symbol,
    .output_demon = &engine_sentinels.symbol,
    .justification = &engine_sentinels.symbol,
    .certification = &engine_sentinels.symbol,
    .slots = &engine_sentinels.slot_packet,
    .rule_condition = engine_sentinels.code,
    .rule_action = engine_sentinels.code,
    .source = nullptr,
    .next = &engine_sentinels.symbol,
    .allow_list = &engine_sentinels.list_cell,
    .space_flags = 0,
    .space = 0,
    .code_record = nullptr,
};

// The caller owns the copy and gives it back with kel_free. The length counts the closing zero, so
// "yes" takes 4 bytes.
char *kel_strdup(const char *text) {
    if (!text || !*text) return nullptr;
    std::size_t n = std::strlen(text) + 1;
    auto *copy = static_cast<char *>(kel_alloc(n));
    if (copy) std::memcpy(copy, text, n);
    return copy;
}

// v may be null, since is_logical tests that first. The type is tested before the string is read
// because the same field may hold a number.
bool is_logical_text(const Symbol *v, const char *text) {
    return is_logical(v) && is_string_type(v->type) && kel_strcmp(v->value.string, text) == 0;
}

namespace {

// The name is duplicated, so the caller keeps its own; an empty name leaves the field null, as if
// none were given.
Symbol *new_named_temporary(const char *name, std::uint16_t type) {
    Symbol *s = new_temporary_value();
    s->type = type;
    if (name) s->name = kel_strdup(name);
    return s;
}

// Readers pick the member of value by type, so the type passed here must be one that
// is_integer_type accepts.
Symbol *new_integer(const char *name, std::uint16_t type, std::int32_t value) {
    Symbol *s = new_named_temporary(name, type);
    s->value.integer = value;
    return s;
}

Symbol *new_real(const char *name, std::uint16_t type, double value) {
    Symbol *s = new_named_temporary(name, type);
    s->value.real = value;
    return s;
}

// Empty text leaves a null string, which the releasing code takes as nothing to free.
Symbol *new_string(const char *name, std::uint16_t type, const char *text) {
    Symbol *s = new_named_temporary(name, type);
    s->value.string = kel_strdup(text);
    return s;
}

} // namespace

Symbol *new_int_value(const char *name, std::int32_t v) {
    return new_integer(name, TYPE_INT, v);
}
Symbol *new_yen_value(const char *name, std::int32_t v) {
    return new_integer(name, TYPE_YEN, v);
}
Symbol *new_date_value(const char *name, std::int32_t v) {
    return new_integer(name, TYPE_DATE, v);
}
Symbol *new_time_value(const char *name, std::int32_t v) {
    return new_integer(name, TYPE_TIME, v);
}
Symbol *new_float_value(const char *name, double v) {
    return new_real(name, TYPE_FLOAT, v);
}
// Dollars are held as a double, while yen share the 32-bit integer with dates and times.
Symbol *new_dollar_value(const char *name, double v) {
    return new_real(name, TYPE_DOLLAR, v);
}
Symbol *new_char_value(const char *name, const char *t) {
    return new_string(name, TYPE_CHAR, t);
}
Symbol *new_text_value(const char *name, const char *t) {
    return new_string(name, TYPE_TEXT, t);
}

Symbol *free_owning_symbol(Symbol *s) {
    return free_symbol(s);
}

// The slots are read only after ensure_frame_loaded has answered true; otherwise the copy stays
// without slots.
void copy_frame_slots(Symbol *copy, Symbol *v) {
    if (ensure_frame_loaded(v)) copy_slot_tree_into_frame(copy, v->slots);
}

// v must be a temporary: for other storage copy_temporary_value answers v itself, and the marks
// would be written over the original. copy_marks assigns the flags outright, so it has to come
// before the slots are copied, or a flag set with them would be lost.
Symbol *copy_owning_value_with_flags(Symbol *v) {
    Symbol *copy = copy_temporary_value(v);
    copy_marks(copy, v);
    if (v->flags & (FLAG_SLOTS | FLAG_SLOTS_NOT_LOADED)) copy_frame_slots(copy, v);
    return copy;
}

// Recurses into left and right but walks the next chain in a loop, so a long chain costs no stack.
// Null and the sentinel both end a branch. The root goes last because its links are read until
// then.
void free_slot_tree(SlotPacket *root) {
    if (!root || root == nil_slot_packet()) return;
    note_slot_chains_changed();
    free_slot_tree(root->left);
    free_slot_tree(root->right);
    for (SlotPacket *p = root->next; p && p != nil_slot_packet();) {
        // The link is read before the packet goes back to the pool, which may then reuse the cell.
        SlotPacket *further = p->next;
        slot_packet_alloc_or_free(p);
        p = further;
    }
    slot_packet_alloc_or_free(root);
}

// Leaves FLAG_ALLOW_LIST as it was; free_owned_parts clears it after the call.
void free_allow_list(Symbol *s) {
    for (ListCell *c = s->allow_list; c && c != nil_list_cell();) {
        ListCell *next = c->next;
        list_cell_alloc_or_free(c);
        c = next;
    }
    s->allow_list = nil_list_cell();
}

// Each freed part is put back to its sentinel or null and its flag cleared, so that the cell can
// stay in use without pointing at freed memory.
void free_owned_parts(Symbol *s) {
    if (s->flags & FLAG_SLOTS) {
        free_slot_tree(s->slots);
        s->slots = nil_slot_packet();
        s->flags &= ~FLAG_SLOTS;
    }
    if (s->flags & FLAG_ALLOW_LIST) {
        free_allow_list(s);
        s->flags &= ~FLAG_ALLOW_LIST;
    }
    if (s->name) {
        kel_free(s->name);
        s->name = nullptr;
    }
    if (s->kind == KIND_FUNCTION || s->kind == KIND_COMMAND) {
        // Code is not always the symbol's own: the no_code() sentinel and code marked FLAG_NATIVE
        // must not reach kel_free. The string branch is kept apart because value holds code here,
        // not text.
        if (s->value.code != no_code() && !(s->flags & FLAG_NATIVE)) kel_free(s->value.code);
        s->value.code = nullptr;
        kel_free(s->source);
        s->source = nullptr;
        s->flags &= ~FLAG_SOURCE;
    } else if (is_string_type(s->type) && s->value.string) {
        kel_free(s->value.string);
        s->value.string = nullptr;
    }
}

// A type outside the three groups is reported with severity 2 and then counted as real;
// numeric_value reads such a value as 0.0.
int value_category(Symbol *v) {
    if (v == nil_symbol()) {
        report_fatal_error(nil_symbol(), nil_symbol(), ERR_VALUE_CATEGORY_NIL);
    }
    if (is_string_type(v->type)) return CATEGORY_STRING;
    if (is_integer_type(v->type)) return CATEGORY_INTEGER;
    if (is_real_type(v->type)) return CATEGORY_REAL;
    report_error(v, nil_symbol(), ERR_VALUE_CATEGORY_TYPE, 2);
    return CATEGORY_REAL;
}

namespace {

// The numbers are the row and column order of result_table, so the two must change together. Any
// other type gives -1.
int type_index(std::uint16_t type) {
    switch (type) {
    case TYPE_CHAR:
        return 0;
    case TYPE_TEXT:
        return 1;
    case TYPE_INT:
        return 2;
    case TYPE_FLOAT:
        return 3;
    case TYPE_YEN:
        return 4;
    case TYPE_DOLLAR:
        return 5;
    case TYPE_DATE:
        return 6;
    case TYPE_TIME:
        return 7;
    default:
        return -1;
    }
}

struct ResultCell {
    std::uint16_t type;
    int error = 0; // or the error reported with severity 3
};

constexpr std::uint16_t C = TYPE_CHAR, T = TYPE_TEXT, I = TYPE_INT, F = TYPE_FLOAT, Y = TYPE_YEN,
                        D = TYPE_DOLLAR, DT = TYPE_DATE, TM = TYPE_TIME;

// The row is the left operand, the column the right. The table is not symmetric: text with int
// gives text, float with text gives char. Every cell with an error carries the right operand's
// type.
constexpr ResultCell result_table[8][8] = {
    /* char   */ {{C}, {T}, {C}, {C}, {C}, {C}, {C}, {C}},
    /* text   */ {{T}, {T}, {T}, {C}, {C}, {C}, {C}, {C}},
    /* int    */ {{C}, {T}, {I}, {F}, {Y}, {D}, {DT}, {TM}},
    /* float  */ {{C}, {C}, {F}, {F}, {Y}, {D}, {DT}, {TM}},
    /* yen    */ {{C}, {C}, {Y}, {Y}, {Y}, {Y}, {DT, -83}, {TM, -81}},
    /* dollar */ {{C}, {C}, {D}, {D}, {Y}, {D}, {DT, -83}, {TM, -81}},
    /* date   */ {{C}, {C}, {DT}, {DT}, {Y, -80}, {D, -80}, {I}, {TM, -82}},
    /* time   */ {{C}, {C}, {TM}, {TM}, {Y, -79}, {D, -79}, {DT, -84}, {I}},
};

} // namespace

// An unknown type on either side gives char with no report. Int with dollar reads row 2, column 5
// and gives dollar; date with yen reads row 6, column 4, reports -80 against the right operand and
// still answers yen.
std::uint16_t result_type(Symbol *left, Symbol *right) {
    int row = type_index(left->type), column = type_index(right->type);
    if (row < 0 || column < 0) return TYPE_CHAR;
    const ResultCell &cell = result_table[row][column];
    if (cell.error) report_error(right, nil_symbol(), cell.error, 3);
    return cell.type;
}
