// The knowledge-base index file NAME.bt: a B-tree of opaque 26-byte keys in 512-byte blocks.
// Block 0 holds a 10-byte header (magic 0x5E5E, root, height, next never-used node number,
// head of the free-node list); block N holds node N in its first 452 bytes: a u16 count, a
// u16 left-most child and up to 16 entries of a key and the child to its right. All numbers
// are little-endian. Every node but the root keeps 8 to 16 keys; the tree has at most 6
// levels and node numbers run from 1 to 65533.
//
// Searches and walks need a lock held by the caller; the cursor lives between the first
// bt_lock and the last bt_unlock. Changed nodes and the header are written before an
// operation returns, so the file is whole after every completed operation.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int bt_key_size = 26;
constexpr int bt_max_levels = 6;

// compare(stored entry, key, 26, 26): negative, 0 or positive as the entry sorts before,
// equal to or after the key.
using BtCompare = int (*)(const void *entry, const void *key, int entry_size, int key_size);

struct BtHeader {
    std::uint16_t magic;
    std::uint16_t root;
    std::uint16_t height;
    std::uint16_t next_node;
    std::uint16_t free_list;
};

struct BtFile {
    std::uint16_t magic;
    int descriptor;
    std::int16_t lock_depth;
    char *path;
    BtCompare compare;
    std::int16_t header_changed;
    std::int16_t header_read; // the header is read at the first lock and kept in step after
    BtHeader header;
    std::int16_t cursor_level; // -1: no current entry
    std::uint16_t cursor_node[bt_max_levels];
    std::int16_t cursor_position[bt_max_levels];
    std::uint16_t sibling_node[bt_max_levels];
    std::uint8_t sibling_side[bt_max_levels]; // 1: right neighbour, 0: left neighbour
    std::uint32_t cache_serial;               // tags this opening's nodes in the node cache
    // The file mapped for reading nodes, null when not mapped, and how much of it the file
    // was seen to hold.
    const unsigned char *map;
    std::size_t map_length;
};

BtFile *bt_create(const char *name, BtCompare compare);
BtFile *bt_open(const char *name, BtCompare compare);
int bt_close(BtFile *handle);
int bt_lock(BtFile *handle);
int bt_unlock(BtFile *handle);
int bt_check(BtFile *handle);
int bt_find(BtFile *handle, const void *key, int key_size);
int bt_this(BtFile *handle, void *key_out);
// The key at the cursor where the node cache holds it, valid until the next node is read;
// null when there is none.
const unsigned char *bt_this_in_place(BtFile *handle);
// bt_next and then bt_this_in_place; a step inside a leaf reads its node once. Null at the end
// (db_error 0) or on an error.
const unsigned char *bt_next_in_place(BtFile *handle);
// The keys of the cursor's leaf from the cursor on, where the node cache holds them: their
// count (0 when the cursor names no key in a leaf), the first in *key, each next one
// bt_key_stride bytes further.
int bt_leaf_rest_in_place(BtFile *handle, const unsigned char **key);
constexpr int bt_key_stride = 28;
int bt_next(BtFile *handle);
int bt_prev(BtFile *handle);
int bt_add(BtFile *handle, const void *key, int key_size);
int bt_delete(BtFile *handle);
