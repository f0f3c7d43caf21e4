// Adding a record under the next record number; numbers are never reused.
#include "db.h"
#include "vlio.h"

#include <cstdint>

std::uint32_t vl_add_record(VlFile *h, const void *data, std::size_t length) {
    db_error = 0;
    if (vl_lock(h) < 0) return 0;
    std::uint32_t record = h->header.next_record;
    bool ok = true;
    if (length > vl_max_length || record == UINT32_MAX) {
        db_error = length > vl_max_length ? DB_RECORD_TOO_LONG : DB_RECORD_RANGE;
        ok = false;
    }
    if (ok) {
        ++h->header.next_record;
        h->header_changed = 1;
        // The entry is written once, pointing at the bytes; an empty record, or one whose
        // bytes could not be placed, gets an empty entry so the numbers stay dense.
        const VlEntry empty{0, 0};
        ok = length > 0 && vl_replace(h, record, empty, data, length);
        if (!ok) {
            int error = db_error;
            ok = vl_write_entry(h, record, empty) && length == 0;
            if (length > 0) db_error = error;
        }
    }
    return vl_finish(h, ok) ? record : 0;
}
