#include "calc/sheet/cell_references.h"

#include "engine/kelgen.h"
#include "engine/symbol_types.h"

namespace {
bool is_plain_variable(const Symbol *s) {
    return s && s != nil_symbol() && s->kind == KIND_VALUE && s->name &&
           s->storage == STORAGE_NAMED && !(s->flags & FLAG_LOGICAL);
}
} // namespace

const char *ReferenceName(const char *text) {
    if (!text || text[0] != '=' || !is_valid_symbol_name(text + 1)) return nullptr;
    return text + 1;
}

Symbol *ReferencedVariable(const char *name, bool create) {
    Symbol *s = find_variable(name);
    if (is_plain_variable(s)) return s;
    // A built-in's name is no variable either: assigning to it would abort the script.
    if (s != nil_symbol() || !create || !name_is_free(name)) return nullptr;
    s = set_variable(name, TYPE_CHAR, 0, 0, name);
    return is_plain_variable(s) ? s : nullptr;
}
