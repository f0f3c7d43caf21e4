// Deletion of the key at the cursor. A key of an inner node is replaced by its successor from
// a leaf; a node that falls below 8 keys borrows from the sibling recorded on the way down,
// or merges with it, and the merge may go on upwards; an empty inner root gives way to its
// only child. The cursor is dropped afterwards.
#include "btio.h"
#include "db.h"

#include <cstring>

namespace {

// A key leaves the tree from a leaf: remove_at_cursor takes it out, then climbs the cursor's path
// and calls rebalance on each node left short, which picks borrow or merge. The climb finds
// parents and siblings only through the path recorded in the BtFile, so that path must stay intact
// until it ends. Nodes are written as they change, while root, height and free list change in
// memory until bt_delete flushes the header.
enum class Rebalanced { error, borrowed, merged };

bool damaged() {
    db_error = DB_DAMAGED;
    return false;
}

bool append_all(BtNode *to, const BtNode &from) {
    // Checked before the copy, which could otherwise run past the entry array.
    if (to->count + from.count > bt_max_keys) return damaged();
    std::memcpy(&to->entry[to->count], from.entry, sizeof(BtEntry) * from.count);
    to->count += from.count;
    return true;
}

bool borrow(BtFile *h, std::uint16_t self, BtNode *node, std::uint16_t sibling_number,
            BtNode *sibling, bool from_right, std::uint16_t parent_number, BtNode *parent,
            int separator) {
    // Copied because the parent's key is overwritten before the old one moves down into the node.
    BtEntry old_separator = parent->entry[separator];
    if (from_right) {
        BtEntry first = sibling->entry[0];
        std::uint16_t first_child = sibling->child0;
        // The sibling's old leftmost child leaves with the borrowed key, so the child right of
        // that key becomes leftmost.
        sibling->child0 = first.right;
        sibling->remove(0);
        std::memcpy(parent->entry[separator].key, first.key, bt_key_size);
        BtEntry moved{};
        std::memcpy(moved.key, old_separator.key, bt_key_size);
        moved.right = first_child;
        node->insert(node->count, moved);
    } else {
        BtEntry last = sibling->remove(sibling->count - 1);
        std::memcpy(parent->entry[separator].key, last.key, bt_key_size);
        BtEntry moved{};
        std::memcpy(moved.key, old_separator.key, bt_key_size);
        // The old separator goes in front of the node's former leftmost child; the child right of
        // the borrowed key takes the leftmost place.
        moved.right = node->child0;
        node->insert(0, moved);
        node->child0 = last.right;
    }
    return bt_write_node(h, sibling_number, *sibling) && bt_write_node(h, parent_number, *parent) &&
           bt_write_node(h, self, *node);
}

bool merge(BtFile *h, std::uint16_t self, BtNode *node, std::uint16_t sibling_number,
           const BtNode &sibling, bool with_right, std::uint16_t parent_number, BtNode *parent,
           int separator) {
    const BtNode &left = with_right ? *node : sibling;
    const BtNode &right = with_right ? sibling : *node;
    BtNode merged = left;
    BtEntry middle{};
    std::memcpy(middle.key, parent->entry[separator].key, bt_key_size);
    // The separator comes down between the halves and carries the right half's leftmost child,
    // which no entry holds.
    middle.right = right.child0;
    if (merged.count >= bt_max_keys) return damaged();
    merged.insert(merged.count, middle);
    if (!append_all(&merged, right)) return false;
    // The merged node keeps the number self on either side, and the sibling's number is freed.
    if (!bt_write_node(h, self, merged) || !bt_free_node(h, sibling_number)) return false;
    parent->remove(separator);
    // Removing the separator also drops the child to its right. With self as child 3 and a left
    // sibling as child 2, entry 2 goes and child 2 still names the freed sibling, so it is set to
    // self.
    parent->set_child(separator, self);
    if (!bt_write_node(h, parent_number, *parent)) return false;
    *node = merged;
    return true;
}

// Rebalances the node at `level`, which holds fewer than 8 keys; after a merge the parent is
// the node under examination.
Rebalanced rebalance(BtFile *h, int level, BtNode *node) {
    std::uint16_t self = h->cursor_node[level];
    std::uint16_t sibling_number = h->sibling_node[level];
    bool right = h->sibling_side[level] == 1;
    std::uint16_t parent_number = h->cursor_node[level - 1];
    // Entry i lies between children i and i + 1: from child 3, the separator is entry 3 towards a
    // right sibling and entry 2 towards a left one.
    int separator = h->cursor_position[level - 1] - (right ? 0 : 1);
    BtNode parent, sibling;
    if (!bt_read_node(h, parent_number, &parent)) return Rebalanced::error;
    // The parent must still name both nodes on either side of the separator, or nothing is moved.
    if (separator < 0 || separator >= parent.count ||
        parent.child(separator + (right ? 1 : 0)) != sibling_number ||
        parent.child(separator + (right ? 0 : 1)) != self || sibling_number == self) {
        damaged();
        return Rebalanced::error;
    }
    if (!bt_read_node(h, sibling_number, &sibling)) return Rebalanced::error;
    // A sibling with exactly 8 keys cannot spare one, but then a merge fits: 7 + 1 + 8 = 16.
    if (sibling.count > bt_min_keys) {
        bool ok = borrow(h, self, node, sibling_number, &sibling, right, parent_number, &parent,
                         separator);
        return ok ? Rebalanced::borrowed : Rebalanced::error;
    }
    if (!merge(h, self, node, sibling_number, sibling, right, parent_number, &parent, separator))
        return Rebalanced::error;
    *node = parent;
    return Rebalanced::merged;
}

bool collapse_root(BtFile *h, const BtNode &root) {
    // An empty root that is a leaf stays, as the empty tree.
    if (root.count > 0 || h->header.height <= 1) return true;
    std::uint16_t old_root = h->header.root;
    h->header.root = root.child0;
    --h->header.height;
    h->header_changed = 1;
    return bt_free_node(h, old_root);
}

bool remove_at_cursor(BtFile *h) {
    BtNode node;
    if (bt_resolve(h, &node) <= 0) return false;
    int level = h->cursor_level;
    int position = h->cursor_position[level];
    if (!node.leaf()) {
        BtNode inner = node;
        std::uint16_t inner_number = h->cursor_node[level];
        // Following the child right of the key leads to its successor, and the descent records the
        // siblings needed for the climb.
        h->cursor_position[level] = static_cast<std::int16_t>(position + 1);
        if (!bt_descend(h, level, &node, true)) return false;
        if (node.count == 0) return damaged();
        // Only the key changes; the entry keeps its right child.
        std::memcpy(inner.entry[position].key, node.entry[0].key, bt_key_size);
        if (!bt_write_node(h, inner_number, inner)) return false;
        level = h->cursor_level;
        position = 0;
    }
    node.remove(position);
    if (!bt_write_node(h, h->cursor_node[level], node)) return false;
    while (level > 0 && node.count < bt_min_keys) {
        Rebalanced r = rebalance(h, level, &node);
        if (r == Rebalanced::error) return false;
        // Borrowing leaves the parent's key count unchanged, so no node above can have become
        // short.
        if (r == Rebalanced::borrowed) return true;
        --level;
    }
    return level > 0 || collapse_root(h, node);
}

} // namespace

// Returns 0 with db_error 0 when the cursor names no key. The header is flushed even after a
// failed removal, since nodes may already have been freed.
int bt_delete(BtFile *h) {
    if (!bt_check_locked(h) || h->cursor_level < 0) return 0;
    bool ok = remove_at_cursor(h);
    h->cursor_level = -1;
    if (!bt_flush_header(h)) return 0;
    return ok ? 1 : 0;
}
