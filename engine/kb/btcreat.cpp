// Creating, opening and closing index files.
#include "btio.h"
#include "db.h"
#include "kelmem.h"
#include "mkfname.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

bool write_new_file(const char *path) {
    int fd = open(path, O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        db_error = errno;
        return false;
    }
    BtFile scratch{};
    scratch.descriptor = fd;
    scratch.header = {bt_magic, 1, 1, 2, 0};
    BtNode empty_root{};
    // Serial 0 leaves nothing in the node cache.
    bool ok = bt_write_header(&scratch) && bt_write_node(&scratch, 1, empty_root);
    if (close(fd) != 0 && ok) {
        db_error = errno;
        ok = false;
    }
    return ok;
}

} // namespace

BtFile *bt_create(const char *name, BtCompare compare) {
    char *path = make_file_name(name, "", ".bt");
    if (!path) {
        db_error = DB_NO_MEMORY;
        return nullptr;
    }
    bool ok = write_new_file(path);
    kel_free(path);
    return ok ? bt_open(name, compare) : nullptr;
}

BtFile *bt_open(const char *name, BtCompare compare) {
    auto *h = static_cast<BtFile *>(kel_mem_calloc(1, sizeof(BtFile)));
    char *path = h ? make_file_name(name, "", ".bt") : nullptr;
    if (!path) {
        kel_free(h);
        db_error = DB_NO_MEMORY;
        return nullptr;
    }
    bool read_only;
    h->descriptor = db_open_file(path, &read_only);
    if (h->descriptor < 0) {
        kel_free(path);
        kel_free(h);
        return nullptr;
    }
    h->magic = bt_magic;
    h->path = path;
    h->compare = compare;
    h->cursor_level = -1;
    h->cache_serial = bt_new_cache_serial();
    return h;
}

int bt_close(BtFile *h) {
    if (!bt_check(h)) return 0;
    if (h->lock_depth > 0) {
        h->lock_depth = 1;
        bt_unlock(h);
    }
    db_sync_file(h->descriptor);
    bt_unmap(h);
    close(h->descriptor);
    kel_free(h->path);
    h->magic = 0;
    kel_free(h);
    return 1;
}
