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
        ok = vl_write_entry(h, record, VlEntry{0, 0}) && vl_write(h, record, data, length) == 0;
    }
    return vl_finish(h, ok) ? record : 0;
}
