// What the tests' script procedures left in variables.
#pragma once

#include "engine/script_values.h"

#include "engine/kelgen.h"

#include <string>

// "unknown" for no value.
inline std::string text_of(const char *variable) {
    Symbol *v = find_variable(variable);
    if (is_no_value(v)) return "unknown";
    const char *text = value_text(v);
    return text ? text : "";
}

inline int int_of(const char *variable) {
    return value_int(find_variable(variable));
}
