// Insertion. A full node splits into two halves of 8 keys with the middle key moving up;
// a split root gives a new root one level higher. Every node number the insertion needs is
// taken before anything is written, so running out of numbers leaves the tree untouched.
#include "btio.h"
#include "db.h"

#include <cstring>

namespace {

// Node numbers for the splits, bottom up, then for a new root.
struct SplitNumbers {
    std::uint16_t number[bt_max_levels + 1];
    int count = 0;
    int used = 0;
};

bool take_split_numbers(BtFile *h, int leaf_level, SplitNumbers *out) {
    int full = 0;
    BtNode node;
    for (int level = leaf_level; level >= 0; --level) {
        if (!bt_read_node(h, h->cursor_node[level], &node)) return false;
        if (node.count < bt_max_keys) break;
        ++full;
    }
    bool new_root = full == leaf_level + 1;
    if (new_root && h->header.height >= bt_max_levels) {
        db_error = DB_INDEX_FULL;
        return false;
    }
    out->count = full + (new_root ? 1 : 0);
    BtHeader before = h->header;
    std::int16_t changed_before = h->header_changed;
    for (int i = 0; i < out->count; ++i) {
        out->number[i] = bt_take_node(h);
        if (out->number[i] == 0) {
            h->header = before;
            h->header_changed = changed_before;
            return false;
        }
    }
    return true;
}

bool insert(BtFile *h, const void *key) {
    if (bt_find(h, key, bt_key_size)) {
        db_error = DB_DAMAGED; // keys are unique: an equal one means a damaged index
        return false;
    }
    if (db_error != 0) return false;
    int level = h->cursor_level;
    SplitNumbers numbers;
    if (!take_split_numbers(h, level, &numbers)) return false;

    BtEntry moving{};
    std::memcpy(moving.key, key, bt_key_size);
    BtNode node;
    if (!bt_read_node(h, h->cursor_node[level], &node)) return false;
    for (;;) {
        node.insert(h->cursor_position[level], moving);
        if (node.count <= bt_max_keys) return bt_write_node(h, h->cursor_node[level], node);
        BtNode right{};
        right.count = bt_min_keys;
        right.child0 = node.entry[bt_min_keys].right;
        std::memcpy(right.entry, &node.entry[bt_min_keys + 1], sizeof(BtEntry) * bt_min_keys);
        moving = node.entry[bt_min_keys];
        node.count = bt_min_keys;
        if (!bt_write_node(h, h->cursor_node[level], node)) return false;
        moving.right = numbers.number[numbers.used++];
        if (!bt_write_node(h, moving.right, right)) return false;
        if (--level < 0) break;
        if (!bt_read_node(h, h->cursor_node[level], &node)) return false;
    }
    BtNode root{};
    root.count = 1;
    root.child0 = h->header.root;
    root.entry[0] = moving;
    std::uint16_t root_number = numbers.number[numbers.used++];
    if (!bt_write_node(h, root_number, root)) return false;
    h->header.root = root_number;
    ++h->header.height;
    h->header_changed = 1;
    return true;
}

} // namespace

int bt_add(BtFile *h, const void *key, int key_size) {
    if (!bt_lock(h)) return 0;
    bool ok = insert(h, key) && bt_flush_header(h);
    int error = db_error;
    bt_unlock(h);
    if (!ok) db_error = error;
    return ok ? 1 : 0;
}
