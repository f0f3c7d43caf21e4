// One key forward in key order; from no current key, the smallest. The result is 1 even
// when the cursor runs past the last key (bt_this then finds none).
#include "btio.h"

int bt_next(BtFile *h) {
    if (!bt_check_locked(h)) return 0;
    // The cached node is read in place; only a descent, which reads on, takes a copy.
    const BtNode *node = nullptr;
    int state = bt_resolve_cached(h, &node);
    if (state < 0) return 0;
    if (state == 0) {
        h->cursor_level = 0;
        h->cursor_node[0] = h->header.root;
        h->cursor_position[0] = -1;
        node = bt_cached_node(h, h->header.root);
        if (!node) return 0;
    }
    int level = h->cursor_level;
    ++h->cursor_position[level];
    if (node->leaf()) {
        // Still inside the leaf: the cursor is already normalised.
        if (h->cursor_position[level] < node->count) return 1;
        return bt_resolve_cached(h, &node) < 0 ? 0 : 1;
    }
    BtNode inner = *node;
    return bt_descend(h, level, &inner, true) ? 1 : 0;
}
