/*
 * Tells from a symbol's flags and value in memory whether its code or slots can be used, and
 * clears the not-loaded marks of its attach and allow parts.
 */
#include "kbcode.h"

// Symbols that are neither functions nor commands have no body to wait for and count as available.
bool ensure_source_loaded(Symbol *s) {
    if (s->kind != KIND_FUNCTION && s->kind != KIND_COMMAND) return true;
    if (s->flags & FLAG_NATIVE) return s->value.native != nullptr;
    if (s->flags & FLAG_CODE_NOT_LOADED) return false;
    return s->value.code && s->value.code != no_code();
}

void ensure_attach_loaded(Symbol *s) { s->flags &= ~FLAG_ATTACH_NOT_LOADED; }
void ensure_allow_loaded(Symbol *s) { s->flags &= ~FLAG_ALLOW_NOT_LOADED; }
bool ensure_frame_loaded(Symbol *s) { return (s->flags & FLAG_SLOTS) != 0; }
