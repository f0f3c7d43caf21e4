/*
 * Lists the stored names of one record kind that match a wildcard pattern, as one text with a line
 * per name. Both arguments are checked first, then the keys are walked under a lock from the
 * kind's first key until one no longer begins with it.
 */
#include "kbdir.h"

#include "builtin_args.h"
#include "db.h"
#include "errcodes.h"
#include "history.h"
#include "kbcode.h"
#include "kel_string.h"
#include "kelmem.h"
#include "unib.h"
#include "value.h"
#include "wildcard.h"

#include <cstring>
#include <string>

namespace {

const char *const record_kinds[] = {"allow", "attach", "source", "frame", "func", "rule", "symbol"};

bool known_kind(const char *kind) {
    for (const char *k : record_kinds)
        if (std::strcmp(k, kind) == 0) return true;
    return false;
}

} // namespace

Symbol *bi_kbdir(Symbol *kind, Symbol *pattern) {
    for (Symbol *v : {pattern, kind})
        if (!is_string_value(v)) {
            report_error(v, nil_symbol(), ERR_NOT_A_STRING, 2);
            return NOSYM;
        }
    const char *kind_name = string_of(kind);
    if (!known_kind(kind_name)) {
        report_error(kind, nil_symbol(), ERR_NOT_A_STRING, 2);
        return NOSYM;
    }
    std::string listing;
    std::size_t prefix = std::strlen(kind_name);
    db_error = 0;
    // Held across the walk, the lock keeps the headers and the cursor between its steps.
    bool locked = current_kb && kb_lock(current_kb);
    for (char *key = kb_first_key(current_kb, kind_name); key; key = kb_next_key(current_kb, 1)) {
        bool ours = std::strncmp(key, kind_name, prefix) == 0;
        // The length test keeps key + prefix + 1 inside the string. For kind "frame" and key
        // "frame/abc" the offset is 6, giving "abc".
        if (ours && std::strlen(key) > prefix &&
            wildcard_compare(string_of(pattern), key + prefix + 1) == 0)
            listing += std::string(key + prefix + 1) + "\r\n";
        kel_free(key);
        if (!ours) break;
    }
    if (locked) {
        int walk_error = db_error;
        // Unlocking may change db_error, so the walk's result is put back; an unlocking error
        // survives only after a clean walk.
        if (kb_unlock(current_kb) || walk_error != 0) db_error = walk_error;
    }
    if (db_error != 0 && current_kb) {
        report_error(kind, pattern, kb_error_code(db_error), 2);
        listing.clear();
    }
    return new_text_result(listing);
}
