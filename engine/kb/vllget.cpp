// Reading a record's length and bytes.
#include "db.h"
#include "vlio.h"

long vl_read_at(VlFile *h, std::uint32_t record, std::size_t from, void *buffer, std::size_t size) {
    db_error = 0;
    if (vl_lock(h) < 0) return 0;
    VlEntry e;
    bool ok = vl_read_entry(h, record, &e);
    if (ok && from > e.length) {
        db_error = DB_DAMAGED;
        ok = false;
    }
    if (ok && buffer && size > 0 && e.length > from) {
        std::size_t n = e.length - from < size ? e.length - from : size;
        ok = vl_read_data(h, buffer, n, std::uint64_t{e.offset} + from);
    }
    return vl_finish(h, ok) ? static_cast<long>(e.length) : 0;
}

long vl_read(VlFile *h, std::uint32_t record, void *buffer, std::size_t size) {
    return vl_read_at(h, record, 0, buffer, size);
}

long vl_read_tail(VlFile *h, std::uint32_t record, void *buffer, std::size_t size,
                  std::size_t *copied) {
    db_error = 0;
    *copied = 0;
    if (vl_lock(h) < 0) return 0;
    VlEntry e;
    bool ok = vl_read_entry(h, record, &e);
    if (ok && e.length > 0) {
        std::size_t n = e.length < size ? e.length : size;
        ok = vl_read_data(h, buffer, n, std::uint64_t{e.offset} + e.length - n);
        if (ok) *copied = n;
    }
    return vl_finish(h, ok) ? static_cast<long>(e.length) : 0;
}
