// Reading, writing and deleting records by key. Index names drop blanks and keep only 20
// characters, so the run of keys with the searched name is always walked and each record's
// stored key is compared with the text, for short keys too.
#include "unib_record.h"
#include "kelmem.h"

#include <cstring>

namespace {

// Stores each record as data, key text, a zero, padding and a trailer of two lengths, and finds it
// again through the index. A lookup turns the text into an index key, walks the entries of equal
// name and compares the key text at each record's end. Reading, writing and deleting all start
// with that lookup under the knowledge base's lock. Writing and deleting also run inside a journal
// transaction, and the first error is kept while lock and journal are wound up.
constexpr std::size_t trailer_bytes = 8;
constexpr std::size_t tail_window = 160; // holds the trailer and keys of usual length

// The end of a record, read in one go: the trailer and, mostly, the stored key.
struct Tail {
    std::uint32_t length; // whole record
    std::uint32_t key_length;
    std::uint32_t data_length;
    std::size_t have;           // bytes holds the last `have` bytes of the record
    const unsigned char *bytes; // in the store's mapping or in `own`
    unsigned char own[tail_window];
};

// 1 with the tail, 0 for an empty record, -1 on an error.
int read_tail(KnowledgeBase *kb, std::uint32_t record, Tail *t) {
    long length = vl_read_tail(kb->store, record, t->own, tail_window, &t->bytes, &t->have);
    if (length == 0) return db_error != 0 ? -1 : 0;
    t->length = static_cast<std::uint32_t>(length);
    // The smallest valid record is 9 bytes: no data, an empty key's zero and the trailer. This
    // check also keeps the unsigned subtraction below from wrapping.
    if (t->length < trailer_bytes + 1) {
        db_error = DB_KEY_MISMATCH;
        return -1;
    }
    t->key_length = db_get_u32(t->bytes + t->have - trailer_bytes);
    t->data_length = db_get_u32(t->bytes + t->have - 4);
    // Only data_length is checked here; a caller that uses key_length must check it against the
    // space left, as kb_stored_key does.
    if (t->data_length > t->length - trailer_bytes - 1) {
        db_error = DB_KEY_MISMATCH;
        return -1;
    }
    return 1;
}

// n bytes of the record from `from`, out of the tail when it holds them.
bool record_bytes(KnowledgeBase *kb, std::uint32_t record, const Tail &t, std::size_t from,
                  void *out, std::size_t n) {
    // The caller keeps from + n within the record. With a length of 400 and 160 bytes held, the
    // window starts at 240, so byte 250 is at index 10 of the tail, while byte 200 needs a
    // separate read.
    std::size_t window_start = t.length - t.have;
    if (from >= window_start) {
        std::memcpy(out, t.bytes + (from - window_start), n);
        return true;
    }
    return vl_read_at(kb->store, record, from, out, n) != 0;
}

// 1 when record holds text, 0 when it is empty or holds another key, -1 on an error.
int record_holds(KnowledgeBase *kb, std::uint32_t record, const char *text, Tail *t) {
    int state = read_tail(kb, record, t);
    if (state <= 0) return state;
    // The terminating zero is compared too, so a search for "ab" does not match a stored "abc".
    std::size_t n = std::strlen(text) + 1;
    // A text that cannot fit between the data and the trailer is a plain mismatch, not an error,
    // and nothing is read past the record.
    if (n > t->length - trailer_bytes - t->data_length) return 0;
    char stored[tail_window];
    char *buffer = n <= sizeof stored ? stored : static_cast<char *>(kel_mem_alloc(n));
    if (!buffer) {
        db_error = DB_NO_MEMORY;
        return -1;
    }
    bool read = record_bytes(kb, record, *t, t->data_length, buffer, n);
    int result = !read ? -1 : std::memcmp(buffer, text, n) == 0 ? 1 : 0;
    if (buffer != stored) kel_free(buffer);
    return result;
}

// Returns a zeroed heap block the caller frees, its size rounded up to a multiple of 4. Ten bytes
// of data with key "abc" need 10 + 3 + 1 + 8 = 22, so 24 are used: the key starts at 10 and the
// trailer at 16. The calloc supplies the key's zero and the padding.
void *build_record(const char *text, const void *data, std::size_t length, std::size_t *total) {
    std::size_t k = std::strlen(text);
    *total = (length + k + 1 + trailer_bytes + 3) / 4 * 4;
    if (*total > vl_max_length) {
        db_error = DB_RECORD_TOO_LONG;
        return nullptr;
    }
    auto *block = static_cast<unsigned char *>(kel_mem_calloc(1, *total));
    if (!block) {
        db_error = DB_NO_MEMORY;
        return nullptr;
    }
    std::memcpy(block, data, length);
    std::memcpy(block + length, text, k);
    db_put_u32(block + *total - 8, static_cast<std::uint32_t>(k));
    db_put_u32(block + *total - 4, static_cast<std::uint32_t>(length));
    return block;
}

void unlock_keeping_error(KnowledgeBase *kb) {
    kb_keep_error([&] { kb_unlock(kb); });
}

} // namespace

int kb_find_record(KnowledgeBase *kb, const char *text, KbKey *found, std::uint32_t *length) {
    KbKey search;
    kb_make_key(&search, text, 0, 0);
    unsigned char bytes[bt_key_size];
    kb_key_to_bytes(search, bytes);
    bt_find(kb->index, bytes, bt_key_size);
    // An exact hit is not needed, so bt_find's result is ignored and only an error ends the
    // search; the loop examines whatever key the cursor reaches.
    if (db_error != 0) return -1;
    for (;;) {
        if (bt_this(kb->index, bytes) != bt_key_size) return db_error != 0 ? -1 : 0;
        KbKey key = kb_key_from_bytes(bytes);
        // Comparing all 20 bytes works because kb_make_key pads names with zeros; the first
        // different name ends the run.
        if (std::memcmp(key.name, search.name, kb_name_size) != 0) return 0;
        Tail tail;
        int state = record_holds(kb, key.record, text, &tail);
        if (state != 0) {
            *found = key;
            *length = state == 1 ? tail.length : 0;
            return state;
        }
        if (bt_next(kb->index) != 1) return -1;
    }
}

char *kb_stored_key(KnowledgeBase *kb, std::uint32_t record) {
    Tail t;
    if (read_tail(kb, record, &t) <= 0) return nullptr;
    // Bounds the allocation and the read below; the right side cannot wrap, since read_tail has
    // already checked data_length.
    if (t.key_length > t.length - trailer_bytes - 1 - t.data_length) {
        db_error = DB_KEY_MISMATCH;
        return nullptr;
    }
    auto *text = static_cast<char *>(kel_mem_alloc(t.key_length + 1));
    if (!text) {
        db_error = DB_NO_MEMORY;
        return nullptr;
    }
    // The key must end exactly where the trailer says: a zero at key_length and none before it.
    if (!record_bytes(kb, record, t, t.data_length, text, t.key_length + 1) ||
        text[t.key_length] != 0 || std::strlen(text) != t.key_length) {
        if (db_error == 0) db_error = DB_KEY_MISMATCH;
        kel_free(text);
        return nullptr;
    }
    return text;
}

// Returns the whole record, data first and key and trailer after it, in a block the caller frees.
// Null means not found or failed, and *data_length is then left unset.
void *kb_read_record(KnowledgeBase *kb, const char *text, std::size_t *data_length) {
    if (!kb || !text || !kb_lock(kb)) return nullptr;
    KbKey key;
    std::uint32_t length;
    unsigned char *record = nullptr;
    if (kb_find_record(kb, text, &key, &length) == 1) {
        record = static_cast<unsigned char *>(kel_mem_alloc(length));
        if (!record) db_error = DB_NO_MEMORY;
        if (record && vl_read(kb->store, key.record, record, length) != length) {
            kel_free(record);
            record = nullptr;
        }
        if (record && data_length) *data_length = db_get_u32(record + length - 4);
    }
    unlock_keeping_error(kb);
    return record;
}

int kb_write_record(KnowledgeBase *kb, const char *text, int sequence, const void *data,
                    std::size_t length) {
    // Null data writes nothing and returns the error already set, before db_error is cleared.
    if (!data) return db_error;
    if (!kb || !text) return db_error = DB_NO_KB;
    db_error = 0;
    std::size_t total;
    // Built before locking, so a record that is too long or lacks memory fails without touching
    // the lock or the journal.
    void *block = build_record(text, data, length, &total);
    if (!block) return db_error;
    if (kb_lock(kb)) {
        db_journal_begin(kb->journal);
        KbKey key;
        std::uint32_t old_length;
        int state = kb_find_record(kb, text, &key, &old_length);
        if (state == 1) {
            // An existing record keeps its number, so its index key stays valid and the sequence
            // argument has no effect.
            vl_write(kb->store, key.record, block, total);
        } else if (state == 0) {
            std::uint32_t record = vl_add_record(kb->store, block, total);
            // The record number is part of the index key, so the record is added first; 0 means
            // that failed, and no key is added.
            if (record != 0) {
                kb_make_key(&key, text, sequence, record);
                unsigned char bytes[bt_key_size];
                kb_key_to_bytes(key, bytes);
                bt_add(kb->index, bytes, bt_key_size);
            }
        }
        unlock_keeping_error(kb);
        kb_keep_error([&] { db_journal_commit(kb->journal); });
    }
    kel_free(block);
    return db_error;
}

int kb_delete_record(KnowledgeBase *kb, const char *text) {
    if (!kb || !text) {
        db_error = DB_NO_KB;
        return 0;
    }
    if (!kb_lock(kb)) return 0;
    db_journal_begin(kb->journal);
    KbKey key;
    std::uint32_t length;
    // The order matters: the lookup leaves the cursor on the key that bt_delete removes. If the
    // truncation succeeds but bt_delete fails, the remaining key leads to an empty record, which
    // lookups pass over.
    bool removed = kb_find_record(kb, text, &key, &length) == 1 &&
                   vl_truncate(kb->store, key.record) == 0 && bt_delete(kb->index) == 1;
    unlock_keeping_error(kb);
    kb_keep_error([&] { db_journal_commit(kb->journal); });
    // Unlike kb_write_record, this returns 1 for success; 0 covers both a missing key and a
    // failure, which db_error tells apart.
    return removed ? 1 : 0;
}
