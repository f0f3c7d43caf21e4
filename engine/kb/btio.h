// Inside the index file: decoded nodes, the node cache shared by every open index file, node
// numbers, the header, and the cursor steps the walks share.
#pragma once

#include "btfile.h"

#include <cstdint>

constexpr std::uint16_t bt_magic = 0x5E5E;
constexpr int bt_block_size = 512;
constexpr int bt_node_bytes = 452;
constexpr int bt_header_bytes = 10;
constexpr int bt_max_keys = 16;
constexpr int bt_min_keys = 8;
constexpr std::uint16_t bt_node_limit = 65534; // first node number that may not be used

struct BtEntry {
    unsigned char key[bt_key_size];
    std::uint16_t right; // child right of the key
};

// One node, with room for the entry that overflows a full node during insertion.
struct BtNode {
    int count;
    std::uint16_t child0;
    BtEntry entry[bt_max_keys + 1];

    bool leaf() const { return child0 == 0; }
    std::uint16_t child(int i) const { return i == 0 ? child0 : entry[i - 1].right; }
    void set_child(int i, std::uint16_t n) { (i == 0 ? child0 : entry[i - 1].right) = n; }
    void insert(int position, const BtEntry &e);
    BtEntry remove(int position);
};

// Node cache. Reading takes the cached copy tagged (node, handle) when there is one; a count
// above 16 or a node number 0 is DB_DAMAGED.
bool bt_read_node(BtFile *h, std::uint16_t number, BtNode *out);
// The cached copy itself, read in when missing; null on an error. Valid until the next read.
const BtNode *bt_cached_node(BtFile *h, std::uint16_t number);
bool bt_write_node(BtFile *h, std::uint16_t number, const BtNode &node);
// The 452 bytes of node `number` in the mapping of the file, or null when it cannot hold
// them (the node is then read from the file).
const unsigned char *bt_mapped_node(BtFile *h, std::uint16_t number);
void bt_unmap(BtFile *h);
// Forgets the cached copy of a node.
void bt_forget_node(const BtFile *h, std::uint16_t number);
// The serial that tags a newly opened file's nodes in the cache; never 0.
std::uint32_t bt_new_cache_serial();

// A node number for a new node, from the free list or never used; 0 with DB_INDEX_FULL.
// Only the header copy changes, so a failed insertion can restore it.
std::uint16_t bt_take_node(BtFile *h);
bool bt_free_node(BtFile *h, std::uint16_t number);
bool bt_write_header(BtFile *h);
// Writes the header when it changed; the operations call it before they return.
bool bt_flush_header(BtFile *h);

// Checks the handle and the lock; clears db_error first.
bool bt_check_locked(BtFile *h);
// Normalises the cursor: 1 when it names a key (its node is then in `node`), 0 when there is
// none, -1 on an error.
int bt_resolve(BtFile *h, BtNode *node);
// bt_resolve without the copy: `node` points at the cached node until the next read.
int bt_resolve_cached(BtFile *h, const BtNode **node);
// From cursor level `level`, whose node is `node`, goes down the child at the cursor position
// and then always the first (or last) child to a leaf, recording nodes, positions and
// siblings; the leaf ends in `node`.
bool bt_descend(BtFile *h, int level, BtNode *node, bool leftmost);
// Records at `level` the sibling of the child followed from the parent at its position.
bool bt_record_sibling(BtFile *h, int level, const BtNode &parent, int position);
