// The key at the cursor.
#include "btio.h"

#include <cstring>

int bt_this(BtFile *h, void *key_out) {
    if (!bt_check_locked(h)) return 0;
    const BtNode *node;
    if (bt_resolve_cached(h, &node) <= 0) return 0;
    std::memcpy(key_out, node->entry[h->cursor_position[h->cursor_level]].key, bt_key_size);
    return bt_key_size;
}
