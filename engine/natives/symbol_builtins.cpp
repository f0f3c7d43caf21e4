/*
 * Turns values into named symbols and reports what a name stands for. Both functions start from
 * lookup_symbol, where nil_symbol() means the name is unknown, and then decide by the kind of the
 * symbol found. bi_make_object may add a symbol to the table; bi_symbol_kind just reads it.
 */
#include "symbol_builtins.h"

#include "convert.h"
#include "errcodes.h"
#include "history.h"
#include "kel_string.h"
#include "kelmem.h"
#include "symbol.h"
#include "value.h"
#include "wellknown.h"

#include <cstring>
#include <string>

namespace {

const char *const predefined_variables[] = {"lhs_frame", "rhs_frame", "yes",    "no",
                                            "unknown",   "affirm",    "killexp"};
const char *const conversion_names[] = {"auto",   "char", "text", "int", "float",
                                        "dollar", "date", "time", "yen"};

template <std::size_t N> bool listed(const char *const (&names)[N], const char *name) {
    for (const char *n : names)
        if (kel_strcmp(n, name) == 0) return true;
    return false;
}

bool is_keyword_kind(std::uint16_t kind) {
    // KIND_VALUE and KIND_UNDEFINED are taken out because bi_symbol_kind gives them answers of
    // their own.
    return kind >= 257 && kind <= 356 && kind != KIND_VALUE && kind != KIND_UNDEFINED;
}

Symbol *define_variable_like(const char *name, Symbol *value) {
    // The string member is read for string types alone; other types pass their number and a null
    // string.
    Symbol *s = define_symbol(name, KIND_VALUE, value->type, numeric_value(value),
                              is_string_type(value->type) ? value->value.string : nullptr);
    return s;
}

Symbol *kind_answer(const char *text) {
    return new_char_value(nullptr, text);
}

} // namespace

Symbol *bi_make_object(Symbol *value) {
    if (value->kind != KIND_VALUE) {
        report_error(value, nil_symbol(), ERR_MAKE_OBJECT, 2);
        return NOSYM;
    }
    Symbol *as_char = bi_char(value);
    const char *text = as_char->value.string ? as_char->value.string : "";
    // Stays null when the text is already a valid name, so quoted also records whether there is a
    // buffer to free.
    char *quoted = is_valid_symbol_name(text) ? nullptr : hash_quote(text);
    const char *name = quoted ? quoted : text;
    Symbol *found = lookup_symbol(name);
    Symbol *answer;
    if (found == nil_symbol())
        answer = define_variable_like(name, value);
    else if (found->kind == KIND_VALUE)
        answer = found;
    else
        answer = define_variable_like(
            ("#" + std::string(found->name ? found->name : "") + "#").c_str(), value);
    kel_free(quoted);
    // name may point into as_char, so this release has to follow the lookup and the definition.
    release_value(as_char);
    return answer;
}

Symbol *bi_symbol_kind(Symbol *text) {
    if (text->kind != KIND_VALUE || !is_string_type(text->type)) return kind_answer("invalid");
    const char *name = text->value.string ? text->value.string : "";
    Symbol *s = lookup_symbol(name);
    // An unknown name that could still be defined gives MUSYM; one that could not gives "invalid".
    if (s == nil_symbol()) return is_valid_symbol_name(name) ? MUSYM : kind_answer("invalid");
    switch (s->kind) {
    case KIND_FUNCTION:
        return kind_answer("function");
    case KIND_COMMAND:
        return kind_answer("command");
    case KIND_UNDEFINED:
        return kind_answer("undefined");
    default:
        break;
    }
    // Tested before the kind, since a flagged symbol of KIND_VALUE would otherwise be called a
    // variable.
    if (s->flags & FLAG_RULE) return kind_answer("rule");
    if (s->kind == KIND_VALUE)
        return kind_answer(listed(predefined_variables, s->name) ? "reserved" : "variable");
    if (s->kind >= KIND_BUILTIN0 && s->kind <= KIND_BUILTIN4) return kind_answer("reserved");
    bool reserved = is_keyword_kind(s->kind) || listed(predefined_variables, s->name) ||
                    listed(conversion_names, s->name);
    return kind_answer(reserved ? "reserved" : "invalid");
}
