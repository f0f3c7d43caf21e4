// Walking the keys that begin with a prefix. A walk keeps its own place, the key it returned
// last, and finds it again at every step, so records read or written between two steps do not
// move it. Key texts always come from the records: index names have lost their blanks and
// everything after 20 characters.
#include "kelmem.h"
#include "unib_record.h"

#include <cstring>

namespace {

// Steps the cursor: the key it then stands on, or null at the end (db_error 0) or on an error.
const unsigned char *step(KnowledgeBase *kb, bool forward) {
    if (forward) return bt_next_in_place(kb->index);
    return bt_prev(kb->index) == 1 ? bt_this_in_place(kb->index) : nullptr;
}

bool name_in_prefix(const KnowledgeBase *kb, const KbKey &key) {
    return std::memcmp(key.name, kb->prefix_key.name, kb->prefix_name_length) == 0;
}

// A walk reads the key at the end of every record it passes, records that lie far apart:
// when it comes to a new leaf, the ends of all of the leaf's records are fetched together
// rather than one after the other.
void prefetch_leaf_records(KnowledgeBase *kb) {
    BtFile *index = kb->index;
    std::uint16_t leaf = index->cursor_node[index->cursor_level];
    if (leaf == kb->prefetched_leaf) return;
    kb->prefetched_leaf = leaf;
    const unsigned char *key = nullptr;
    int count = bt_leaf_rest_in_place(index, &key);
    for (int i = 0; i < count; ++i)
        vl_prefetch_tail(kb->store, db_get_u32(key + i * bt_key_stride));
}

// Reads the key `bytes` at the cursor: 1 with its text, 0 when there is none (null) or it lies
// outside the prefix (checked only when `bounded`), -1 on an error. Keys whose records are
// empty or whose text leaves the prefix are stepped over.
int key_at_cursor(KnowledgeBase *kb, const unsigned char *bytes, bool bounded, bool forward,
                  char **text) {
    for (;; bytes = step(kb, forward)) {
        if (!bytes) return db_error != 0 ? -1 : 0;
        kb->current_key = kb_key_from_bytes(bytes);
        if (bounded && !name_in_prefix(kb, kb->current_key)) return 0;
        prefetch_leaf_records(kb);
        *text = kb_stored_key(kb, kb->current_key.record);
        if (!*text && db_error != 0) return -1;
        if (*text) {
            if (!kb_text_has_name(*text, kb->current_key.name)) {
                kel_free(*text);
                db_error = DB_KEY_MISMATCH;
                return -1;
            }
            if (!bounded || std::strncmp(*text, kb->prefix, kb->prefix_length) == 0) {
                kb->last_key = kb->current_key;
                return 1;
            }
            kel_free(*text);
        }
    }
}

// Puts the cursor on the walk's last key, or on the key after it when it is gone: 1 when it
// stands on it, 0 when not, -1 on an error.
int find_last_key(KnowledgeBase *kb) {
    unsigned char bytes[bt_key_size];
    kb_key_to_bytes(kb->last_key, bytes);
    int found = bt_find(kb->index, bytes, bt_key_size);
    return db_error != 0 ? -1 : found;
}

char *finish_walk(KnowledgeBase *kb, int state, char *text) {
    if (state <= 0) std::memset(&kb->current_key, 0, sizeof kb->current_key);
    kb_keep_error([&] { kb_release(kb); });
    return state == 1 ? text : nullptr;
}

// Names compare as signed bytes, so a name that goes on with a byte of 0x80 or more sorts
// before the bare prefix: the walk starts at the prefix followed by the smallest bytes.
KbKey smallest_key_with_prefix(const char *prefix) {
    KbKey key;
    kb_make_key(&key, prefix, 0, 0);
    for (std::size_t i = strnlen(key.name, kb_name_size); i < kb_name_size; ++i)
        key.name[i] = static_cast<char>(0x80);
    key.sequence = 0x8000;
    return key;
}

// Equal fields are the common case of a walk that held its lock; names that differ only after
// their end still compare equal.
bool same_key(const KbKey &a, const KbKey &b) {
    if (a.record == b.record && a.sequence == b.sequence &&
        std::memcmp(a.name, b.name, kb_name_size) == 0)
        return true;
    return kb_key_compare(&a, &b) == 0;
}

} // namespace

char *kb_first_key(KnowledgeBase *kb, const char *prefix) {
    if (!kb || !kb_lock(kb)) return nullptr;
    std::strncpy(kb->prefix, prefix ? prefix : "", kb_prefix_size - 1);
    kb->prefix[kb_prefix_size - 1] = 0;
    kb->prefix_length = std::strlen(kb->prefix);
    kb_make_key(&kb->prefix_key, kb->prefix, 0, 0);
    kb->prefix_name_length = strnlen(kb->prefix_key.name, kb_name_size);
    std::memset(&kb->last_key, 0, sizeof kb->last_key);
    KbKey search = smallest_key_with_prefix(kb->prefix);
    unsigned char bytes[bt_key_size];
    kb_key_to_bytes(search, bytes);
    bt_find(kb->index, bytes, bt_key_size);
    char *text = nullptr;
    int state = -1;
    if (db_error == 0) state = key_at_cursor(kb, bt_this_in_place(kb->index), false, true, &text);
    return finish_walk(kb, state, text);
}

// Whether the cursor still stands on the walk's last key: locking searched the saved position
// again, and a caller holding the lock across the walk leaves the cursor where the walk put it
// unless it read or wrote records in between.
bool on_last_key(KnowledgeBase *kb) {
    const unsigned char *bytes = bt_this_in_place(kb->index);
    if (!bytes) {
        db_error = 0;
        return false;
    }
    return same_key(kb_key_from_bytes(bytes), kb->last_key);
}

char *kb_next_key(KnowledgeBase *kb, int forward) {
    if (!kb) return nullptr;
    if (!kb_lock(kb)) return nullptr;
    bool placed = kb->last_key.record != 0 && on_last_key(kb);
    char *text = nullptr;
    int state = 0;
    if (kb->last_key.record != 0) { // record numbers start at 1
        state = placed ? 1 : find_last_key(kb);
        const unsigned char *bytes = nullptr;
        // A walk forward from a key that has gone already stands on its successor.
        if (state == 1 || (state == 0 && !forward)) {
            bytes = step(kb, forward != 0);
            state = bytes || db_error == 0 ? 0 : -1;
        } else if (state == 0) {
            bytes = bt_this_in_place(kb->index);
        }
        if (state == 0) state = key_at_cursor(kb, bytes, true, forward != 0, &text);
    }
    if (state == 0 && kb->last_key.record != 0) find_last_key(kb);
    return finish_walk(kb, state, text);
}
