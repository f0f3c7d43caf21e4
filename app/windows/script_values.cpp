/*
 * Reads engine values for the window layer and copies texts into the engine's allocator. The text
 * readers ask is_no_value first, so value_text is not called on null, nil or MUSYM.
 */
#include "app/windows/script_values.h"

#include "engine/kelgen.h"

#include <cstring>

char *engine_text_copy(const char *text) {
    if (!text) return nullptr;
    std::size_t size = std::strlen(text) + 1;
    auto *copy = static_cast<char *>(engine_alloc(size));
    if (copy) std::memcpy(copy, text, size);
    return copy;
}

bool is_no_value(const Symbol *v) {
    return !v || v == nil_symbol() || v == MUSYM;
}

const char *char_or_text_of(Symbol *v) {
    if (is_no_value(v)) return nullptr;
    int type = value_type(v);
    return type == TYPE_CHAR || type == TYPE_TEXT ? value_text(v) : nullptr;
}

bool is_no_answer(Symbol *answer) {
    // NOSYM is matched by identity; another logical value counts too when its text is "no".
    if (answer == NOSYM) return true;
    const char *text = is_no_value(answer) ? nullptr : value_text(answer);
    return (answer->flags & FLAG_LOGICAL) && text && std::strcmp(text, "no") == 0;
}
