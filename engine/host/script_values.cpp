#include "engine/script_values.h"

#include "engine/kelgen.h"
#include "kbcode.h"

#include <cstring>

char *engine_text_copy(const char *text) {
    if (!text) return nullptr;
    std::size_t size = std::strlen(text) + 1;
    auto *copy = static_cast<char *>(engine_alloc(size));
    if (copy) std::memcpy(copy, text, size);
    return copy;
}

const char *char_or_text_of_marked(Symbol *v) {
    int type = value_type(v);
    return type == TYPE_CHAR || type == TYPE_TEXT ? value_text(v) : nullptr;
}

std::optional<std::int32_t> int_of_marked(Symbol *v) {
    if (value_type(v) != TYPE_INT) return std::nullopt;
    return value_int(v);
}

bool text_is(Symbol *v, const char *word) {
    const char *text = char_or_text_of(v);
    return text && std::strcmp(text, word) == 0;
}

bool is_no_answer(Symbol *answer) {
    return answer == NOSYM || is_logical_word(answer, "no");
}

Symbol *copy_plain_value(Symbol *v) {
    switch (value_type(v)) {
    case TYPE_CHAR:
        return make_char(value_text(v));
    case TYPE_TEXT:
        return make_text(value_text(v));
    case TYPE_INT:
        return make_int(value_int(v));
    case TYPE_YEN:
        return make_yen(value_int(v));
    case TYPE_DATE:
        return make_date(value_int(v));
    case TYPE_TIME:
        return make_time(value_int(v));
    case TYPE_FLOAT:
        return make_float(value_double(v));
    case TYPE_DOLLAR:
        return make_dollar(value_double(v));
    default:
        return MUSYM;
    }
}

// Only a char or text value has a text: a number marked logical holds no pointer to read.
bool is_logical_word(Symbol *v, const char *word) {
    if (is_no_value(v) || !(v->flags & FLAG_LOGICAL)) return false;
    return text_is(v, word);
}

// "*" matches every slot name, so a slot matches it exactly when the loaded tree has a node:
// the tree's root answers without a walk.
bool has_slots(Symbol *v) {
    return !is_no_value(v) && v != YESSYM && v != NOSYM && !(v->flags & FLAG_LOGICAL) &&
           ensure_frame_loaded(v) && v->slots != nil_slot_packet();
}

Symbol *copy_if_temporary(Symbol *v) {
    return v->storage == STORAGE_TEMPORARY ? copy_plain_value(v) : v;
}
