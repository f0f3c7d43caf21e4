// Header, locking, .ink entries and block geometry of the record store. The .ink entries are
// read through a cache of entry pages shared by every open store, above the block reads and
// writes: an entry written goes to the file at once and into its cached page, and a store's
// pages are forgotten when it closes.
#include "vlio.h"

#include "db.h"

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace {

// A sound header ends on a segment boundary: the header bytes plus a whole number of segments,
// zero included, so a new store passes. The lower bound on end comes first because the unsigned
// subtraction would wrap below it.
bool header_sound(const VlHeader &hd, std::uint64_t segment) {
    return hd.unit != 0 && hd.end >= vl_header_bytes && (hd.end - vl_header_bytes) % segment == 0 &&
           hd.next_record != 0;
}

// The byte offsets must stay the same as in vl_write_header, and the braces fill VlHeader in its
// member order.
VlHeader decode_header(const unsigned char *b) {
    return {db_get_u16(b),      db_get_u16(b + 2),  db_get_u32(b + 4), db_get_u16(b + 8),
            db_get_u16(b + 10), db_get_u32(b + 12), db_get_u32(b + 16)};
}

// A full page is 512 * 8 = 4096 bytes of the .ink file.
constexpr std::uint32_t entries_per_page = 512;
constexpr std::size_t entry_page_slots = 64;

struct EntryPage {
    // Null marks an empty slot. The owner is matched by address alone, so its pages must be
    // forgotten before a VlFile is freed, or a later store at the same address would be served
    // them.
    const VlFile *owner;
    std::uint32_t first; // record number of the page's first entry
    std::uint32_t count; // entries held, from first
    unsigned char bytes[entries_per_page * vl_entry_bytes];
};

EntryPage entry_pages[entry_page_slots];

// Each page has one possible slot, and loading it evicts what was there. The store's part is a
// constant XORed in, so 64 successive pages of one store take 64 different slots.
EntryPage &entry_page_slot(const VlFile *h, std::uint32_t record) {
    auto file = static_cast<std::size_t>(reinterpret_cast<std::uintptr_t>(h) >> 4);
    return entry_pages[(record / entries_per_page ^ (file * 0x9E37u)) % entry_page_slots];
}

// The cached entry bytes of a record, loading its page (the entries of records that exist);
// nullptr when the page cannot be read whole, the entry then being read by itself.
const unsigned char *cached_entry(VlFile *h, std::uint32_t record) {
    EntryPage &page = entry_page_slot(h, record);
    // Record 1300 gives first 1024, and its entry is number 276 in the page.
    std::uint32_t first = record / entries_per_page * entries_per_page;
    if (page.owner != h || page.first != first || record - first >= page.count) {
        // The slot is emptied before the read, which may overwrite part of the bytes and then
        // fail.
        page.owner = nullptr;
        // The record must be below next_record, or this could wrap. With next_record 1301 and
        // first 1024 the page holds 277 entries.
        std::uint32_t count = h->header.next_record - first;
        if (count > entries_per_page) count = entries_per_page;
        if (!db_read_at(h->index_descriptor, page.bytes, std::size_t{count} * vl_entry_bytes,
                        std::uint64_t{first} * vl_entry_bytes))
            return nullptr;
        page.owner = h;
        page.first = first;
        page.count = count;
    }
    return page.bytes + std::size_t{record - first} * vl_entry_bytes;
}

// Updates a page already held and never loads one; otherwise the next read fetches the entry from
// the file.
void cache_written_entry(const VlFile *h, std::uint32_t record, const unsigned char *bytes) {
    EntryPage &page = entry_page_slot(h, record);
    std::uint32_t first = record / entries_per_page * entries_per_page;
    if (page.owner != h || page.first != first) return;
    std::uint32_t at = record - first;
    if (at > page.count) {
        page.owner = nullptr; // a gap: entries between were never read
        return;
    }
    std::memcpy(page.bytes + std::size_t{at} * vl_entry_bytes, bytes, vl_entry_bytes);
    // An entry written just after the last one held extends the page, so adding records in order
    // needs no reload.
    if (at == page.count) ++page.count;
}

} // namespace

void vl_forget_entries(const VlFile *h) {
    for (EntryPage &page : entry_pages)
        if (page.owner == h) page.owner = nullptr;
}

bool vl_check(VlFile *h) {
    if (h && h->magic == vl_magic) return true;
    db_error = EBADF;
    return false;
}

std::uint64_t vl_segment_size(const VlFile *h) {
    // One bitmap page has 8192 * 8 = 65536 bits, one for each unit that follows it. With unit 16 a
    // segment is 1048576 + 8192 = 1056768 bytes.
    return static_cast<std::uint64_t>(h->header.unit) * vl_segment_units + vl_page_bytes;
}

std::uint32_t vl_unit_count(const VlFile *h, std::size_t length) {
    if (length == 0) return 0;
    // Rounds up to whole units, then to a power of two: with unit 16, 100 bytes need 7 units and
    // get 8.
    std::size_t needed = (length + h->header.unit - 1) / h->header.unit;
    std::uint32_t n = 1;
    while (n < needed)
        n <<= 1;
    return n;
}

bool vl_block_position(const VlFile *h, std::uint32_t offset, std::uint32_t units,
                       std::uint64_t *segment, std::uint32_t *first_unit) {
    std::uint64_t size = vl_segment_size(h);
    if (offset >= vl_header_bytes && offset < h->header.end) {
        std::uint64_t inside = (offset - vl_header_bytes) % size;
        // Refuses an offset in the bitmap page or between two units.
        if (inside >= vl_page_bytes && (inside - vl_page_bytes) % h->header.unit == 0) {
            std::uint64_t unit = (inside - vl_page_bytes) / h->header.unit;
            // A block may not run into the next segment: 8 units from unit 65532 would reach
            // 65540, past 65536.
            if (unit + units <= vl_segment_units) {
                *segment = offset - inside;
                *first_unit = static_cast<std::uint32_t>(unit);
                return true;
            }
        }
    }
    db_error = DB_DAMAGED;
    return false;
}

bool vl_read_entry(VlFile *h, std::uint32_t record, VlEntry *out) {
    if (record < 1 || record >= h->header.next_record) {
        db_error = DB_RECORD_RANGE;
        return false;
    }
    const unsigned char *b = cached_entry(h, record);
    unsigned char own[vl_entry_bytes];
    if (!b) {
        // The page read may fail only because the file is shorter than the page, so its error is
        // cleared and the entry is tried alone.
        db_error = 0;
        if (!db_read_at(h->index_descriptor, own, vl_entry_bytes,
                        static_cast<std::uint64_t>(record) * vl_entry_bytes))
            return false;
        b = own;
    }
    out->offset = db_get_u32(b);
    out->length = db_get_u16(b + 4);
    return true;
}

bool vl_write_entry(VlFile *h, std::uint32_t record, const VlEntry &entry) {
    unsigned char b[vl_entry_bytes] = {};
    db_put_u32(b, entry.offset);
    // The file keeps the length in 16 bits, so it must not exceed 65535; the last two bytes of an
    // entry stay zero.
    db_put_u16(b + 4, static_cast<std::uint16_t>(entry.length));
    if (!db_write_at(h->index_descriptor, b, vl_entry_bytes,
                     static_cast<std::uint64_t>(record) * vl_entry_bytes)) {
        // A failed write may have changed part of the file, so the cached copies no longer count.
        vl_forget_entries(h);
        return false;
    }
    cache_written_entry(h, record, b);
    return true;
}

bool vl_write_header(VlFile *h) {
    unsigned char b[vl_header_bytes];
    const VlHeader &hd = h->header;
    db_put_u16(b, hd.magic);
    db_put_u16(b + 2, hd.reserved1);
    db_put_u32(b + 4, hd.record_count);
    db_put_u16(b + 8, hd.unit);
    db_put_u16(b + 10, hd.reserved2);
    db_put_u32(b + 12, hd.end);
    db_put_u32(b + 16, hd.next_record);
    if (!db_write_at(h->data_descriptor, b, vl_header_bytes, 0)) return false;
    // Cleared only after a successful write, so a failed one is tried again at a later unlock.
    h->header_changed = 0;
    return true;
}

bool vl_finish(VlFile *h, bool ok) {
    if (ok && h->header_changed) ok = vl_write_header(h);
    // vl_unlock may set db_error itself; the first error is kept for the caller.
    int error = db_error;
    vl_unlock(h);
    if (!ok) db_error = error;
    return ok;
}

// Locks nest by a count in the VlFile. The header is read at the first successful lock and then
// kept in memory.
int vl_lock(VlFile *h) {
    if (!vl_check(h)) return -1;
    if (h->lock_depth == 0 && !h->header_read) {
        unsigned char b[vl_header_bytes];
        if (!db_read_at(h->data_descriptor, b, vl_header_bytes, 0)) return -1;
        VlHeader hd = decode_header(b);
        if (hd.magic != vl_magic) {
            db_error = DB_BAD_MAGIC;
            return -1;
        }
        // Stored before the check because vl_segment_size takes the unit from h->header;
        // header_read stays 0 on failure, so the next lock reads it again.
        h->header = hd;
        if (!header_sound(hd, vl_segment_size(h))) {
            db_error = DB_DAMAGED;
            return -1;
        }
        h->header_changed = 0;
        h->header_read = 1;
    }
    return ++h->lock_depth;
}

int vl_unlock(VlFile *h) {
    if (!vl_check(h)) return -1;
    if (h->lock_depth <= 0) {
        db_error = DB_NOT_LOCKED;
        return -1;
    }
    // Only the outermost unlock writes a changed header. If that fails the depth is already 0.
    if (--h->lock_depth == 0 && h->header_changed && !vl_write_header(h)) return -1;
    return h->lock_depth;
}
