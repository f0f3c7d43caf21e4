// Inside the access layer: finding the record that holds a key text, and reading the key a
// record holds.
#pragma once

#include "db.h"
#include "unib.h"

#include <cstdint>

// Runs f and keeps the error that was set before it, if any (releasing locks clears it).
template <class F> void kb_keep_error(F f) {
    int error = db_error;
    f();
    if (error != 0) db_error = error;
}

// Walks the index keys whose name is that of text until one whose record holds text:
// 1 with the cursor on it, its key in *found and the record's length in *length, 0 when none
// does, -1 on an error.
int kb_find_record(KnowledgeBase *kb, const char *text, KbKey *found, std::uint32_t *length);

// The key text record holds, as a heap copy; null with db_error 0 for an empty record, or
// DB_KEY_MISMATCH for a record whose end is not a key trailer.
char *kb_stored_key(KnowledgeBase *kb, std::uint32_t record);
