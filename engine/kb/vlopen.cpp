// Creating, opening and closing record stores.
#include "db.h"
#include "kelmem.h"
#include "mkfname.h"
#include "vlio.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Replaces whatever the file held. An error from close counts too, since a delayed write error may
// show only there, but it does not replace an earlier one.
bool write_new(const char *path, const unsigned char *bytes, std::size_t n) {
    int fd = open(path, O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        db_error = errno;
        return false;
    }
    bool ok = db_write_at(fd, bytes, n, 0);
    if (close(fd) != 0 && ok) {
        db_error = errno;
        ok = false;
    }
    return ok;
}

// Also serves a store that opened only in part, so descriptors of -1 are skipped. Cached entry
// pages go first, as they are matched by the address freed at the end.
void release(VlFile *h) {
    vl_forget_entries(h);
    vl_unmap_data(h);
    if (h->index_descriptor >= 0) close(h->index_descriptor);
    if (h->data_descriptor >= 0) close(h->data_descriptor);
    kel_free(h->index_path);
    kel_free(h->data_path);
    h->magic = 0;
    kel_free(h);
}

} // namespace

// NAME.dta is written last: a knowledge base whose NAME.dta exists is complete.
VlFile *vl_create(const char *name, std::uint16_t unit) {
    // Unit sizes are divisors in vl_unit_count and vl_block_position.
    if (unit == 0) {
        db_error = EINVAL;
        return nullptr;
    }
    char *index_path = make_file_name(name, "", ".ink");
    char *data_path = make_file_name(name, "", ".dta");
    bool ok = index_path && data_path;
    if (!ok) db_error = DB_NO_MEMORY;
    // Record numbers start at 1, and record n has its entry at byte n * 8; this blank entry fills
    // place 0.
    unsigned char entry0[vl_entry_bytes] = {};
    ok = ok && write_new(index_path, entry0, sizeof entry0);
    if (ok) {
        unsigned char header[vl_header_bytes] = {};
        db_put_u16(header, vl_magic);
        db_put_u16(header + 8, unit);
        // No segments yet: the end is right after the header, and the first record will be number
        // 1.
        db_put_u32(header + 12, vl_header_bytes);
        db_put_u32(header + 16, 1);
        ok = write_new(data_path, header, sizeof header);
        if (!ok) unlink(index_path);
    }
    kel_free(index_path);
    kel_free(data_path);
    return ok ? vl_open(name) : nullptr;
}

// Opens both files without reading the header, so a file of another kind is found out only at the
// first vl_lock.
VlFile *vl_open(const char *name) {
    auto *h = static_cast<VlFile *>(kel_mem_calloc(1, sizeof(VlFile)));
    if (!h) {
        db_error = DB_NO_MEMORY;
        return nullptr;
    }
    // The zeros from calloc would be a valid descriptor, which release would close.
    h->index_descriptor = h->data_descriptor = -1;
    h->index_path = make_file_name(name, "", ".ink");
    h->data_path = make_file_name(name, "", ".dta");
    if (!h->index_path || !h->data_path) {
        db_error = DB_NO_MEMORY;
        release(h);
        return nullptr;
    }
    bool read_only;
    h->data_descriptor = db_open_file(h->data_path, &read_only);
    if (h->data_descriptor >= 0 && read_only)
        std::fprintf(stderr, "Warning: knowledge base %s is read only.\n", name);
    if (h->data_descriptor >= 0) h->index_descriptor = db_open_file(h->index_path, &read_only);
    // The index is opened only after the data file, so this one test covers a failure of either.
    if (h->index_descriptor < 0) {
        release(h);
        return nullptr;
    }
    h->magic = vl_magic;
    return h;
}

int vl_close(VlFile *h) {
    if (!vl_check(h)) return -1;
    if (h->lock_depth > 0) {
        // However deep the locks are, one unlock now reaches 0 and writes a changed header, before
        // the files are synced.
        h->lock_depth = 1;
        vl_unlock(h);
    }
    db_sync_file(h->index_descriptor);
    db_sync_file(h->data_descriptor);
    vl_forget_page(h);
    release(h);
    return 0;
}
