// The table of open knowledge bases, opening (creating when absent), closing and locking.
#include "unib.h"
#include "db.h"
#include "kelmem.h"
#include "mkfname.h"
#include "unib_record.h"

#include <algorithm>
#include <cstring>
#include <sys/stat.h>

KnowledgeBase *current_kb = nullptr;

namespace {

// An entry is free exactly when its store is null. Callers hold pointers into this table, and a
// closed entry is reused by a later kb_open.
KnowledgeBase table[kb_table_size];

// The index first and NAME.dta last, so that a knowledge base whose NAME.dta exists is whole.
bool create_files(const char *name) {
    // kb_open looks only for NAME.dta, so a creation cut short before that file exists is started
    // again by the next open.
    BtFile *bt = bt_create(name, kb_entry_compare);
    if (!bt) return false;
    bt_close(bt);
    VlFile *vl = vl_create(name, vl_kb_unit);
    if (!vl) return false;
    vl_close(vl);
    return true;
}

// Puts back what an operation cut short had overwritten, before anything reads the files.
bool roll_back(const char *name) {
    // The order is part of the journal format: entries and lengths go by file number, 0 for .bt, 1
    // for .dta and 2 for .ink. The descriptors in attach_journal must keep the same order, or
    // saved bytes would go back into the wrong file.
    char *paths[db_journal_files + 1] = {
        make_file_name(name, "", ".bt"), make_file_name(name, "", ".dta"),
        make_file_name(name, "", ".ink"), make_file_name(name, "", ".jnl")};
    bool ok = std::all_of(paths, paths + db_journal_files + 1, [](char *p) { return p; });
    if (!ok) db_error = DB_NO_MEMORY;
    if (ok) ok = db_journal_recover(paths[db_journal_files], paths);
    for (char *p : paths)
        kel_free(p);
    return ok;
}

DbJournal *attach_journal(const char *name, const KnowledgeBase &kb) {
    char *path = make_file_name(name, "", ".jnl");
    const int fds[db_journal_files] = {kb.index->descriptor, kb.store->data_descriptor,
                                       kb.store->index_descriptor};
    DbJournal *journal = path ? db_journal_attach(path, fds) : nullptr;
    // The journal keeps its own copy of the path, so this one can go whether or not attaching
    // worked.
    kel_free(path);
    if (!journal) db_error = DB_NO_MEMORY;
    return journal;
}

// Compares device and inode instead of names, so different spellings of a path or a link to the
// same file lead to one shared entry.
KnowledgeBase *entry_of_file(const struct stat &st) {
    for (auto &kb : table)
        if (kb.store && kb.device == st.st_dev && kb.inode == st.st_ino) return &kb;
    return nullptr;
}

} // namespace

KnowledgeBase *kb_open(const char *name) {
    db_init();
    db_error = 0;
    char *data_path = make_file_name(name, "", ".dta");
    if (!data_path) {
        db_error = DB_NO_MEMORY;
        return nullptr;
    }
    struct stat st;
    bool exists = stat(data_path, &st) == 0;
    if (exists) {
        // Returns before roll_back is reached: the journal of a knowledge base open here may
        // belong to a running operation and must not be applied under it.
        if (KnowledgeBase *open = entry_of_file(st)) {
            kel_free(data_path);
            ++open->open_count;
            return open;
        }
    }
    KnowledgeBase *kb = nullptr;
    for (auto &e : table)
        if (!e.store && !kb) kb = &e;
    bool ok = kb != nullptr;
    if (!ok) db_error = DB_NO_FREE_ENTRY;
    // The second stat fills st for the file just made; its device and inode identify the entry
    // from now on.
    if (ok && !exists) ok = create_files(name) && stat(data_path, &st) == 0;
    kel_free(data_path);
    if (ok && exists) ok = roll_back(name);
    if (!ok) return nullptr;
    std::memset(kb, 0, sizeof *kb);
    kb->store = vl_open(name);
    kb->index = kb->store ? bt_open(name, kb_entry_compare) : nullptr;
    kb->journal = kb->index ? attach_journal(name, *kb) : nullptr;
    // Each step above runs only if the one before it worked, so a null journal stands for a
    // failure of any of the three. Clearing store is enough to free the entry, as the next use
    // zeroes the rest.
    if (!kb->journal) {
        int error = db_error;
        if (kb->index) bt_close(kb->index);
        if (kb->store) vl_close(kb->store);
        kb->store = nullptr;
        db_error = error;
        return nullptr;
    }
    kb->open_count = 1;
    kb->device = st.st_dev;
    kb->inode = st.st_ino;
    return kb;
}

void kb_close(KnowledgeBase *kb) {
    // Two opens need two closes: the first takes the count from 2 to 1 and returns, the second
    // closes the files.
    if (!kb || !kb->store || --kb->open_count > 0) return;
    // Detached while the files are still open, because the journal recognises them by descriptor
    // number and the system hands out the numbers of closed files again.
    db_journal_detach(kb->journal);
    bt_close(kb->index);
    vl_close(kb->store);
    if (current_kb == kb) current_kb = nullptr;
    std::memset(kb, 0, sizeof *kb);
}

void kb_close_all() {
    for (auto &kb : table) {
        if (!kb.store) continue;
        // Drops the other opens, so that a single kb_close really closes the files.
        kb.open_count = 1;
        kb_close(&kb);
    }
}

int kb_flush(KnowledgeBase *kb) {
    if (!kb || !kb->store) {
        db_error = DB_NO_KB;
        return 0;
    }
    // Headers are written when the last lock goes; an operation under way writes its own.
    db_sync_file(kb->index->descriptor);
    db_sync_file(kb->store->index_descriptor);
    db_sync_file(kb->store->data_descriptor);
    return 1;
}

int kb_lock(KnowledgeBase *kb) {
    if (!kb || !kb->store) {
        db_error = DB_NO_KB;
        return 0;
    }
    // Only the outermost lock touches the files; nested ones just raise the depth. The store is
    // locked before the index, and a failure gives back what was taken and leaves position_saved
    // set for the next try.
    if (kb->lock_depth == 0) {
        if (vl_lock(kb->store) < 0) return 0;
        bool ok = bt_lock(kb->index) == 1;
        if (ok && kb->position_saved) {
            unsigned char bytes[bt_key_size];
            kb_key_to_bytes(kb->saved_key, bytes);
            bt_find(kb->index, bytes, bt_key_size);
            ok = db_error == 0;
            if (!ok) kb_keep_error([&] { bt_unlock(kb->index); });
        }
        if (!ok) {
            kb_keep_error([&] { vl_unlock(kb->store); });
            return 0;
        }
    }
    ++kb->lock_depth;
    kb->position_saved = 0;
    return 1;
}

int kb_unlock(KnowledgeBase *kb) {
    if (!kb || kb->lock_depth == 0) {
        db_error = DB_NOT_LOCKED;
        return 0;
    }
    if (--kb->lock_depth > 0) return 1;
    // The key has to be read while the index is still locked. If there is no current key, nothing
    // is kept and the next kb_lock does not search.
    if (kb->position_saved) {
        unsigned char bytes[bt_key_size];
        if (bt_this(kb->index, bytes) == bt_key_size)
            kb->saved_key = kb_key_from_bytes(bytes);
        else
            kb->position_saved = 0;
    }
    bool ok = bt_unlock(kb->index) == 1;
    // vl_unlock stands first in the condition so that the store is unlocked even when unlocking
    // the index failed.
    ok = vl_unlock(kb->store) >= 0 && ok;
    return ok ? 1 : 0;
}

// An unlock that also keeps the place in the index, which the next outermost kb_lock finds again
// by key. In a nested call the mark waits until the outermost unlock saves the key, unless another
// kb_lock clears it first.
int kb_release(KnowledgeBase *kb) {
    if (!kb || kb->lock_depth == 0) return 0;
    kb->position_saved = 1;
    return kb_unlock(kb);
}
