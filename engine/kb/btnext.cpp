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

const unsigned char *bt_next_in_place(BtFile *h) {
    if (!bt_check_locked(h)) return nullptr;
    int level = h->cursor_level;
    if (level >= 0 && level == h->header.height - 1) {
        const BtNode *node = bt_cached_node(h, h->cursor_node[level]);
        if (!node) return nullptr;
        int next = h->cursor_position[level] + 1;
        if (node->leaf() && next > 0 && next < node->count) {
            h->cursor_position[level] = static_cast<std::int16_t>(next);
            return node->entry[next].key;
        }
    }
    return bt_next(h) == 1 ? bt_this_in_place(h) : nullptr;
}
