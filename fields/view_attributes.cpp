/*
 * Fetches attributes with KelGetAttr and checks their type, so callers get a plain bool, int or
 * function.
 */
#include "fields/view_attributes.h"

#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "engine/slot_lookup.h"
#include "engine/symbol_types.h"

bool ViewAttributeIs(Symbol *object, const char *name, const char *word) {
    return !is_no_value(object) && is_logical_word(KelGetAttr(object, name), word);
}

bool ViewIntAttribute(Symbol *object, const char *name, int &into) {
    Symbol *v = is_no_value(object) ? MUSYM : KelGetAttr(object, name);
    if (is_no_value(v) || value_type(v) != TYPE_INT) return false;
    // Written only on success, so a caller can preset a default and ignore the return value.
    into = value_int(v);
    return true;
}

Symbol *ViewProcedureAttribute(Symbol *object, const char *name) {
    Symbol *procedure = is_no_value(object) ? MUSYM : KelGetAttr(object, name);
    const char *procedure_name = is_no_value(procedure) ? nullptr : char_or_text_of(procedure);
    Symbol *function = procedure_name ? find_variable(procedure_name) : nil_symbol();
    // An unknown name gives the nil symbol, and a variable of another kind is refused too.
    return function != nil_symbol() && function->kind == KIND_FUNCTION ? function : nullptr;
}
