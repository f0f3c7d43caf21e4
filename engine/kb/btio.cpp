// Node cache, node numbers, header and locking of the index file. The node cache is a read
// cache shared by every open index file, above the block reads and writes: each changed node
// is written through at once, and a cached node is forgotten whenever its node number is freed
// or handed out again. Nodes are tagged with a serial number each opening of a file gets anew,
// so nothing of a closed file is read back and closing sweeps nothing. It holds one node per
// slot, the slot chosen by serial and node number, and has a slot for every node number, so a
// walk over the whole index of one knowledge base reads each node from the file once.
#include "btio.h"

#include "db.h"

#include <cstring>

namespace {

// A cached node is kept decoded: walks read the same node at every step.
struct NodeBuffer {
    std::uint32_t owner; // cache serial of the file; 0: free
    std::uint16_t number;
    BtNode node;
};

constexpr std::size_t node_cache_slots = 65536;
NodeBuffer node_cache[node_cache_slots];
std::uint32_t last_cache_serial = 0;

NodeBuffer &cache_slot(const BtFile *h, std::uint16_t number) {
    return node_cache[(number ^ (h->cache_serial * 0x9E37u)) % node_cache_slots];
}

constexpr int entry_offset(int i) {
    return 4 + 28 * i;
}

bool decode(const unsigned char *bytes, BtNode *node) {
    node->count = db_get_u16(bytes);
    if (node->count > bt_max_keys) {
        db_error = DB_DAMAGED;
        return false;
    }
    node->child0 = db_get_u16(bytes + 2);
    for (int i = 0; i < node->count; ++i) {
        std::memcpy(node->entry[i].key, bytes + entry_offset(i), bt_key_size);
        node->entry[i].right = db_get_u16(bytes + entry_offset(i) + bt_key_size);
    }
    return true;
}

void encode(const BtNode &node, unsigned char *bytes) {
    std::memset(bytes, 0, bt_node_bytes);
    db_put_u16(bytes, static_cast<std::uint16_t>(node.count));
    db_put_u16(bytes + 2, node.child0);
    for (int i = 0; i < node.count; ++i) {
        std::memcpy(bytes + entry_offset(i), node.entry[i].key, bt_key_size);
        db_put_u16(bytes + entry_offset(i) + bt_key_size, node.entry[i].right);
    }
}

std::uint64_t block_offset(std::uint16_t number) {
    return static_cast<std::uint64_t>(number) * bt_block_size;
}

bool header_sound(const BtHeader &h) {
    return h.root >= 1 && h.root < h.next_node && h.height >= 1 && h.height <= bt_max_levels &&
           h.next_node >= 2 && h.next_node <= bt_node_limit && h.free_list < h.next_node;
}

void copy_cached_node(const BtNode &from, BtNode *to) {
    to->count = from.count;
    to->child0 = from.child0;
    std::memcpy(to->entry, from.entry, sizeof(BtEntry) * static_cast<std::size_t>(from.count));
}

} // namespace

void BtNode::insert(int position, const BtEntry &e) {
    std::memmove(&entry[position + 1], &entry[position],
                 sizeof(BtEntry) * static_cast<std::size_t>(count - position));
    entry[position] = e;
    ++count;
}

BtEntry BtNode::remove(int position) {
    BtEntry e = entry[position];
    std::memmove(&entry[position], &entry[position + 1],
                 sizeof(BtEntry) * static_cast<std::size_t>(count - position - 1));
    --count;
    return e;
}

const BtNode *bt_cached_node(BtFile *h, std::uint16_t number) {
    if (number == 0) {
        db_error = DB_DAMAGED;
        return nullptr;
    }
    NodeBuffer &b = cache_slot(h, number);
    if (b.owner != h->cache_serial || b.number != number) {
        b.owner = 0;
        unsigned char own[bt_node_bytes];
        const unsigned char *bytes = bt_mapped_node(h, number);
        if (!bytes && !db_read_at(h->descriptor, own, bt_node_bytes, block_offset(number)))
            return nullptr;
        if (!decode(bytes ? bytes : own, &b.node)) return nullptr;
        b.owner = h->cache_serial;
        b.number = number;
    }
    return &b.node;
}

bool bt_read_node(BtFile *h, std::uint16_t number, BtNode *out) {
    const BtNode *cached = bt_cached_node(h, number);
    if (!cached) return false;
    copy_cached_node(*cached, out);
    return true;
}

bool bt_write_node(BtFile *h, std::uint16_t number, const BtNode &node) {
    if (number == 0) {
        db_error = DB_DAMAGED;
        return false;
    }
    NodeBuffer &b = cache_slot(h, number);
    b.owner = 0;
    unsigned char bytes[bt_node_bytes];
    encode(node, bytes);
    if (!db_write_at(h->descriptor, bytes, bt_node_bytes, block_offset(number))) return false;
    copy_cached_node(node, &b.node);
    b.owner = h->cache_serial;
    b.number = number;
    return true;
}

void bt_forget_node(const BtFile *h, std::uint16_t number) {
    NodeBuffer &b = cache_slot(h, number);
    if (b.owner == h->cache_serial && b.number == number) b.owner = 0;
}

std::uint32_t bt_new_cache_serial() {
    // When the count wraps, old serials could come back: the cache starts empty again.
    if (++last_cache_serial == 0) {
        for (auto &b : node_cache)
            b.owner = 0;
        last_cache_serial = 1;
    }
    return last_cache_serial;
}

std::uint16_t bt_take_node(BtFile *h) {
    BtHeader &hd = h->header;
    std::uint16_t number;
    if (hd.free_list != 0) {
        number = hd.free_list;
        unsigned char link[2];
        if (!db_read_at(h->descriptor, link, 2, block_offset(number))) return 0;
        std::uint16_t next_free = db_get_u16(link);
        if (next_free >= hd.next_node || next_free == number) {
            db_error = DB_DAMAGED;
            return 0;
        }
        hd.free_list = next_free;
    } else {
        if (hd.next_node >= bt_node_limit) {
            db_error = DB_INDEX_FULL;
            return 0;
        }
        number = hd.next_node++;
    }
    bt_forget_node(h, number);
    h->header_changed = 1;
    return number;
}

bool bt_free_node(BtFile *h, std::uint16_t number) {
    bt_forget_node(h, number);
    unsigned char link[2];
    db_put_u16(link, h->header.free_list);
    if (!db_write_at(h->descriptor, link, 2, block_offset(number))) return false;
    h->header.free_list = number;
    h->header_changed = 1;
    return true;
}

bool bt_write_header(BtFile *h) {
    unsigned char bytes[bt_header_bytes];
    const BtHeader &hd = h->header;
    db_put_u16(bytes, hd.magic);
    db_put_u16(bytes + 2, hd.root);
    db_put_u16(bytes + 4, hd.height);
    db_put_u16(bytes + 6, hd.next_node);
    db_put_u16(bytes + 8, hd.free_list);
    return db_write_at(h->descriptor, bytes, bt_header_bytes, 0);
}

bool bt_flush_header(BtFile *h) {
    if (!h->header_changed) return true;
    if (!bt_write_header(h)) return false;
    h->header_changed = 0;
    return true;
}

int bt_check(BtFile *h) {
    db_error = 0;
    if (!h || h->magic != bt_magic) {
        db_error = DB_NOT_INDEX;
        return 0;
    }
    return 1;
}

bool bt_check_locked(BtFile *h) {
    if (!bt_check(h)) return false;
    if (h->lock_depth <= 0) {
        db_error = DB_NOT_LOCKED;
        return false;
    }
    return true;
}

int bt_lock(BtFile *h) {
    if (!bt_check(h)) return 0;
    if (h->lock_depth == 0 && !h->header_read) {
        unsigned char bytes[bt_header_bytes];
        if (!db_read_at(h->descriptor, bytes, bt_header_bytes, 0)) return 0;
        BtHeader hd{db_get_u16(bytes), db_get_u16(bytes + 2), db_get_u16(bytes + 4),
                    db_get_u16(bytes + 6), db_get_u16(bytes + 8)};
        if (hd.magic != bt_magic) {
            db_error = DB_BAD_MAGIC;
            return 0;
        }
        if (!header_sound(hd)) {
            db_error = DB_DAMAGED;
            return 0;
        }
        h->header = hd;
        h->header_read = 1;
    }
    ++h->lock_depth;
    return 1;
}

int bt_unlock(BtFile *h) {
    if (!bt_check_locked(h)) return 0;
    if (--h->lock_depth > 0) return 1;
    h->cursor_level = -1;
    return bt_flush_header(h) ? 1 : 0;
}

bool bt_record_sibling(BtFile *h, int level, const BtNode &parent, int position) {
    if (parent.count == 0 || position < 0 || position > parent.count) {
        db_error = DB_DAMAGED;
        return false;
    }
    bool right = position < parent.count;
    h->sibling_node[level] = parent.child(right ? position + 1 : position - 1);
    h->sibling_side[level] = right ? 1 : 0;
    return true;
}

bool bt_descend(BtFile *h, int level, BtNode *node, bool leftmost) {
    while (!node->leaf()) {
        int position = h->cursor_position[level];
        if (level + 1 >= h->header.height) {
            db_error = DB_DAMAGED; // deeper than the header says, or a cycle
            return false;
        }
        if (!bt_record_sibling(h, level + 1, *node, position)) return false;
        std::uint16_t child = node->child(position);
        if (!bt_read_node(h, child, node)) return false;
        ++level;
        h->cursor_level = static_cast<std::int16_t>(level);
        h->cursor_node[level] = child;
        int last = node->leaf() ? node->count - 1 : node->count;
        h->cursor_position[level] = static_cast<std::int16_t>(leftmost ? 0 : last);
    }
    if (level != h->header.height - 1) {
        db_error = DB_DAMAGED;
        return false;
    }
    return true;
}

int bt_resolve_cached(BtFile *h, const BtNode **node) {
    int level = h->cursor_level;
    while (level >= 0) {
        int position = h->cursor_position[level];
        if (position < 0) {
            --level;
            if (level >= 0) --h->cursor_position[level];
            continue;
        }
        *node = bt_cached_node(h, h->cursor_node[level]);
        if (!*node) {
            h->cursor_level = -1;
            return -1;
        }
        if (position >= (*node)->count) {
            --level;
            continue;
        }
        break;
    }
    h->cursor_level = static_cast<std::int16_t>(level);
    return level >= 0 ? 1 : 0;
}

int bt_resolve(BtFile *h, BtNode *node) {
    const BtNode *cached = nullptr;
    int state = bt_resolve_cached(h, &cached);
    // The node last read, as the cursor's levels were tried, also when none names a key.
    if (cached) copy_cached_node(*cached, node);
    return state;
}
