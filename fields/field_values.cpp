/*
 * Moves values between a field and the script variable bound to it, and turns values into text.
 * The variable is looked up by number on each call, so no pointer to it is kept in between.
 */
#include "fields/field_values.h"

#include "fields/attach_table.h"
#include "records/cpr_field.h"

#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "engine/symbol_types.h"

#include <cstdio>
#include <cstring>

Symbol *BoundVariableOf(const CPR_FIELD *field) {
    // Number 0 or the field's own object number means that no variable is bound.
    if (!field || field->boundNumber == 0 || field->boundNumber == field->objectNumber)
        return nullptr;
    Symbol *variable = symbol_of_number(field->boundNumber);
    return variable == nil_symbol() ? nullptr : variable;
}

int AssignToBoundVariable(CPR_FIELD *field, Symbol *value) {
    Symbol *variable = BoundVariableOf(field);
    if (!variable || !value || value == nil_symbol()) return 0;
    // Tested before the type, so a logical value is stored as its name in characters.
    if (value->flags & FLAG_LOGICAL) return set_char_value(variable, get_symbol_name(value));
    switch (value_type(value)) {
    case TYPE_CHAR:
        return set_char_value(variable, value_text(value) ? value_text(value) : "");
    case TYPE_TEXT:
        return set_text_value(variable, value_text(value) ? value_text(value) : "");
    case TYPE_INT:
        return set_int_value(variable, value_int(value));
    case TYPE_FLOAT:
        return set_float_value(variable, value_double(value));
    default:
        // Other types leave the variable alone and report 0, as an unbound field does.
        return 0;
    }
}

int RestoreBoundVariable(CPR_FIELD *field) {
    Symbol *variable = BoundVariableOf(field);
    if (!variable) return 0;
    // The variable is handed to all fields attached under its key, not just to this one.
    UpdateAttachedFields(AttachKeyOf(variable), variable);
    return 1;
}

Symbol *EmptyCharValue() {
    return make_constant(TYPE_CHAR, 0, 0, "");
}

Symbol *TextValueOrEmpty(const char *text) {
    // Null and empty text both give a char value, not a text value.
    return text && *text ? make_text(text) : EmptyCharValue();
}

bool TextStartsWith(const char *text, const char *prefix) {
    // Both pointers must be valid; an empty prefix matches any text.
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

std::string ValueShownText(Symbol *value) {
    if (!value || value == nil_symbol()) return {};
    if (value->flags & FLAG_LOGICAL) return get_symbol_name(value);
    char buffer[64];
    switch (value_type(value)) {
    case TYPE_CHAR:
    case TYPE_TEXT:
        return value_text(value) ? value_text(value) : "";
    case TYPE_INT:
        std::snprintf(buffer, sizeof buffer, "%ld", long(value_int(value)));
        return buffer;
    case TYPE_FLOAT:
        // The %g format keeps six significant digits, so 1234567.0 shows as 1.23457e+06.
        std::snprintf(buffer, sizeof buffer, "%g", value_double(value));
        return buffer;
    default:
        return {};
    }
}
