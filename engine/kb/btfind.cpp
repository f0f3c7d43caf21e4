// Search: the cursor ends at the first key not smaller than the one searched, possibly one
// past the end of a leaf, which the cursor's normalisation resolves.
#include "btio.h"
#include "db.h"

int bt_find(BtFile *h, const void *key, int key_size) {
    if (!bt_check_locked(h)) return 0;
    h->cursor_level = -1;
    std::uint16_t number = h->header.root;
    for (int level = 0;; ++level) {
        if (level >= h->header.height) {
            db_error = DB_DAMAGED;
            h->cursor_level = -1;
            return 0;
        }
        // The cached node itself: nothing below reads another node before it is left.
        const BtNode *node = bt_cached_node(h, number);
        if (!node) {
            h->cursor_level = -1;
            return 0;
        }
        // The first entry not smaller than the key, by halving (the entries are in order);
        // order is that entry's comparison, kept from the halving step that found it.
        int position = 0, past = node->count, order = 1;
        while (position < past) {
            int middle = (position + past) / 2;
            int c = h->compare(node->entry[middle].key, key, bt_key_size, key_size);
            if (c < 0) {
                position = middle + 1;
            } else {
                past = middle;
                order = c;
            }
        }
        h->cursor_level = static_cast<std::int16_t>(level);
        h->cursor_node[level] = number;
        h->cursor_position[level] = static_cast<std::int16_t>(position);
        if (position < node->count && order == 0) return 1;
        if (node->leaf()) {
            if (level == h->header.height - 1) return 0;
            db_error = DB_DAMAGED;
            h->cursor_level = -1;
            return 0;
        }
        if (!bt_record_sibling(h, level + 1, *node, position)) {
            h->cursor_level = -1;
            return 0;
        }
        number = node->child(position);
    }
}
