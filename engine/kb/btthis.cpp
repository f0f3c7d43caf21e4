// The key at the cursor.
#include "btio.h"

#include <cstring>

const unsigned char *bt_this_in_place(BtFile *h) {
    if (!bt_check_locked(h)) return nullptr;
    const BtNode *node;
    if (bt_resolve_cached(h, &node) <= 0) return nullptr;
    return node->entry[h->cursor_position[h->cursor_level]].key;
}

int bt_this(BtFile *h, void *key_out) {
    const unsigned char *key = bt_this_in_place(h);
    if (!key) return 0;
    std::memcpy(key_out, key, bt_key_size);
    return bt_key_size;
}
