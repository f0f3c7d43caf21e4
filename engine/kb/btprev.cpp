// One key back in key order; from no current key, the largest. An inner node keeps the
// position of the child followed, so that leaving that subtree backwards lands on the key
// just before it.
#include "btio.h"

int bt_prev(BtFile *h) {
    if (!bt_check_locked(h)) return 0;
    BtNode node;
    int state = bt_resolve(h, &node);
    if (state < 0) return 0;
    if (state == 0) {
        if (!bt_read_node(h, h->header.root, &node)) return 0;
        h->cursor_level = 0;
        h->cursor_node[0] = h->header.root;
        h->cursor_position[0] = static_cast<std::int16_t>(node.count);
    }
    int level = h->cursor_level;
    if (node.leaf()) {
        --h->cursor_position[level];
        return bt_resolve(h, &node) < 0 ? 0 : 1;
    }
    return bt_descend(h, level, &node, false) ? 1 : 0;
}
