// The argument checks the window built-ins share: texts are char or text values, and a
// logical answer from a truth.
#pragma once

#include "engine/kelgen.h"
#include "engine/symbol_types.h"

inline bool is_text_argument(Symbol *v) {
    int type = value_type(v);
    return type == TYPE_CHAR || type == TYPE_TEXT;
}

// The text of a char or text argument, "" for an empty one; null for any other value.
inline const char *text_argument(Symbol *v) {
    if (!is_text_argument(v)) return nullptr;
    const char *text = value_text(v);
    return text ? text : "";
}

// The text of a char or text value that is no truth word (a slot lookup answers "unknown"
// for a missing slot), "" for an empty one; null for any other value.
inline const char *plain_text_argument(Symbol *v) {
    return v && !(v->flags & FLAG_LOGICAL) ? text_argument(v) : nullptr;
}

inline Symbol *logical_answer(bool yes) {
    return yes ? YESSYM : NOSYM;
}

// A variable a built-in may write into: no constant (storing into one would be an engine
// error) and no temporary (released after the call).
inline bool is_writable_variable(Symbol *v) {
    return is_variable(v) && v->storage != STORAGE_TEMPORARY && (v->name || v->number == 0);
}

// A variable the script gave for a number to come back in: it holds an int already.
inline bool is_result_variable(Symbol *v) {
    return value_type(v) == TYPE_INT && is_writable_variable(v);
}
