// Replacing a record's bytes. A record whose unit count stays the same is rewritten in place;
// otherwise its bytes go to a new block first, then the .ink entry points there, and only
// then is the old block freed, so a failure midway leaves the old record readable.
#include "db.h"
#include "vlio.h"

#include <cstring>
#include <vector>

namespace {

// The record and the zeros that fill its last unit go in one write.
bool write_block(VlFile *h, std::uint32_t offset, const void *data, std::size_t length,
                 std::uint32_t units) {
    const std::size_t block = std::size_t{units} * h->header.unit;
    if (block <= length) return db_write_data_at(h->data_descriptor, data, length, offset);
    std::vector<unsigned char> bytes(block);
    std::memcpy(bytes.data(), data, length);
    return db_write_data_at(h->data_descriptor, bytes.data(), block, offset);
}

} // namespace

bool vl_replace(VlFile *h, std::uint32_t record, const VlEntry &old, const void *data,
                std::size_t length) {
    if (length > vl_max_length) {
        db_error = DB_RECORD_TOO_LONG;
        return false;
    }
    std::uint32_t old_units = vl_unit_count(h, old.length);
    std::uint32_t new_units = vl_unit_count(h, length);
    VlEntry now{old.offset, static_cast<std::uint32_t>(length)};
    if (new_units != old_units) {
        now.offset = 0;
        if (new_units > 0 && !vl_alloc(h, new_units, &now.offset)) return false;
    } else if (new_units > 0) {
        std::uint64_t segment;
        std::uint32_t unit;
        if (!vl_block_position(h, old.offset, old_units, &segment, &unit)) return false;
    }
    if (length > 0 && !write_block(h, now.offset, data, length, new_units)) return false;
    if ((now.length != old.length || now.offset != old.offset) && !vl_write_entry(h, record, now))
        return false;
    if (new_units != old_units && !vl_free(h, old.offset, old.length)) return false;
    std::uint32_t count = h->header.record_count - (old.length != 0) + (length != 0);
    if (count != h->header.record_count) {
        h->header.record_count = count;
        h->header_changed = 1;
    }
    return true;
}

int vl_write(VlFile *h, std::uint32_t record, const void *data, std::size_t length) {
    db_error = 0;
    if (vl_lock(h) < 0) return -1;
    VlEntry old;
    bool ok = vl_read_entry(h, record, &old) && vl_replace(h, record, old, data, length);
    return vl_finish(h, ok) ? 0 : -1;
}
