// The key at the cursor, and the keys after it in its leaf.
#include "btio.h"

#include <cstring>

// The cursor is resolved before a key is read, so a position past a leaf's end moves on to the
// next key; bt_this alone copies the key out of the node cache.
const unsigned char *bt_this_in_place(BtFile *h) {
    if (!bt_check_locked(h)) return nullptr;
    const BtNode *node;
    if (bt_resolve_cached(h, &node) <= 0) return nullptr;
    return node->entry[h->cursor_position[h->cursor_level]].key;
}

// Callers step through the entries by this stride: 26 key bytes and a 2-byte child number.
static_assert(sizeof(BtEntry) == bt_key_stride);

int bt_leaf_rest_in_place(BtFile *h, const unsigned char **key) {
    if (!bt_check_locked(h)) return 0;
    const BtNode *node;
    if (bt_resolve_cached(h, &node) <= 0 || !node->leaf()) return 0;
    int position = h->cursor_position[h->cursor_level];
    *key = node->entry[position].key;
    return node->count - position;
}

int bt_this(BtFile *h, void *key_out) {
    const unsigned char *key = bt_this_in_place(h);
    if (!key) return 0;
    std::memcpy(key_out, key, bt_key_size);
    return bt_key_size;
}
