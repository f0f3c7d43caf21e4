// Reading a record's length and bytes.
#include "db.h"
#include "vlio.h"

// Returns the record's whole length, not the bytes copied: with length 100, from 90 and size 50 it
// copies 10 and returns 100. Zero means an empty record or a failure, told apart by db_error.
long vl_read_at(VlFile *h, std::uint32_t record, std::size_t from, void *buffer, std::size_t size) {
    db_error = 0;
    if (vl_lock(h) < 0) return 0;
    VlEntry e;
    bool ok = vl_read_entry(h, record, &e);
    // from may equal the length, which reads nothing; beyond it the subtraction below would wrap.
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

// Gives the last bytes of a record: for length 100 and size 24 they start at 76. *tail points into
// the mapping or to buffer, and a pointer into the mapping lasts only until the file is unmapped
// or mapped again.
long vl_read_tail(VlFile *h, std::uint32_t record, void *buffer, std::size_t size,
                  const unsigned char **tail, std::size_t *copied) {
    db_error = 0;
    *copied = 0;
    *tail = static_cast<const unsigned char *>(buffer);
    if (vl_lock(h) < 0) return 0;
    VlEntry e;
    bool ok = vl_read_entry(h, record, &e);
    if (ok && e.length > 0) {
        std::size_t n = e.length < size ? e.length : size;
        std::uint64_t from = std::uint64_t{e.offset} + e.length - n;
        // A walk reads the end of every record it passes: in place, without a copy.
        if (const unsigned char *mapped = vl_mapped_data(h, n, from))
            *tail = mapped;
        else
            ok = db_read_at(h->data_descriptor, buffer, n, from);
        if (ok) *copied = n;
    }
    return vl_finish(h, ok) ? static_cast<long>(e.length) : 0;
}

// Only a hint: it does nothing without a held lock and an existing mapping, and it leaves db_error
// as it was.
void vl_prefetch_tail(VlFile *h, std::uint32_t record) {
    int error = db_error;
    VlEntry e{};
    bool ok = h && h->magic == vl_magic && h->lock_depth > 0 && h->data_map &&
              vl_read_entry(h, record, &e) && e.length > 0;
    db_error = error;
    std::uint64_t end = std::uint64_t{e.offset} + e.length;
    // The mapping reserves room past the end of the file, so the test is against the file length
    // it has taken in.
    if (!ok || end > h->data_map_length) return;
    // The key and the trailer may straddle two lines.
    constexpr std::uint32_t reach = 40;
    __builtin_prefetch(h->data_map + end - 1);
    __builtin_prefetch(h->data_map + end - (e.length < reach ? e.length : reach));
}
