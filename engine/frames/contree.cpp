// Slot trees. Insertion and removal are the classic height-balanced tree operations,
// recursive, reporting upwards whether the subtree they changed grew or shrank.
#include "contree.h"

#include "assign.h"
#include "convert.h"
#include "kbcode.h"
#include "kel_string.h"
#include "kelmem.h"
#include "memalc.h"
#include "symbol.h"
#include "value.h"
#include "wildcard.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

SlotPacket *nil() {
    return nil_slot_packet();
}

Symbol *or_unknown(Symbol *s) {
    return !s || s == nil_symbol() ? MUSYM : s;
}

bool texts_equal(Symbol *a, Symbol *b) {
    char *ta = value_to_string(a);
    char *tb = value_to_string(b);
    bool equal = kel_strcmp(ta, tb) == 0;
    kel_free(ta);
    kel_free(tb);
    return equal;
}

// Single or double rotation of a position whose right side became two levels higher.
SlotPacket *rotate_right_heavy(SlotPacket *p) {
    SlotPacket *r = p->right;
    if (r->balance == BALANCE_RIGHT) {
        p->right = r->left;
        r->left = p;
        p->balance = r->balance = BALANCE_EVEN;
        return r;
    }
    SlotPacket *g = r->left;
    r->left = g->right;
    g->right = r;
    p->right = g->left;
    g->left = p;
    p->balance = g->balance == BALANCE_RIGHT ? BALANCE_LEFT : BALANCE_EVEN;
    r->balance = g->balance == BALANCE_LEFT ? BALANCE_RIGHT : BALANCE_EVEN;
    g->balance = BALANCE_EVEN;
    return g;
}

SlotPacket *rotate_left_heavy(SlotPacket *p) {
    SlotPacket *l = p->left;
    if (l->balance == BALANCE_LEFT) {
        p->left = l->right;
        l->right = p;
        p->balance = l->balance = BALANCE_EVEN;
        return l;
    }
    SlotPacket *g = l->right;
    l->right = g->left;
    g->left = l;
    p->left = g->right;
    g->right = p;
    p->balance = g->balance == BALANCE_LEFT ? BALANCE_RIGHT : BALANCE_EVEN;
    l->balance = g->balance == BALANCE_RIGHT ? BALANCE_LEFT : BALANCE_EVEN;
    g->balance = BALANCE_EVEN;
    return g;
}

// A value added to a slot merges with the first value of the chain whose text is equal. Long
// chains keep an index so that an addition need not convert every value before it: the texts
// of their plain values (unnamed, of a type whose text no setting changes) by first position,
// and the other values in chain order, which are still compared one by one (a named
// variable's text follows its assignments; dates, floats and money follow the settings). The
// indexes are dropped when the slot index epoch moves.
constexpr std::size_t indexed_chain_length = 32;

struct ChainEntry {
    std::size_t position;
    SlotPacket *packet;
};

struct ChainIndex {
    std::unordered_map<std::string, ChainEntry> first_plain;
    std::vector<ChainEntry> compared;
    SlotPacket *last = nullptr;
    std::size_t length = 0;
};

std::unordered_map<SlotPacket *, ChainIndex> chain_indexes;
std::uint64_t chain_indexes_epoch = 0;
// A long chain is indexed on its second addition within one epoch, so that changes between
// additions do not build an index every time.
std::unordered_set<SlotPacket *> chains_seen_long;

bool is_plain_value(const Symbol *v) {
    return v->kind == KIND_VALUE && !(v->name && *v->name) &&
           (v->type == TYPE_CHAR || v->type == TYPE_TEXT || v->type == TYPE_INT);
}

// Types whose text conversion reports nothing (the others report an error every time).
bool converts_quietly(const Symbol *v) {
    switch (v->type) {
    case TYPE_CHAR:
    case TYPE_TEXT:
    case TYPE_INT:
    case TYPE_FLOAT:
    case TYPE_DOLLAR:
    case TYPE_YEN:
    case TYPE_DATE:
    case TYPE_TIME:
        return true;
    default:
        return false;
    }
}

void index_packet(ChainIndex &index, SlotPacket *v) {
    ChainEntry entry{index.length++, v};
    if (is_plain_value(v->value))
        index.first_plain.emplace(text_of_value(v->value), entry);
    else
        index.compared.push_back(entry);
    index.last = v;
}

ChainIndex *chain_index(SlotPacket *first) {
    if (chain_indexes_epoch != slot_index_epoch()) {
        chain_indexes.clear();
        chains_seen_long.clear();
        chain_indexes_epoch = slot_index_epoch();
    }
    auto found = chain_indexes.find(first);
    return found == chain_indexes.end() ? nullptr : &found->second;
}

void build_chain_index(SlotPacket *first) {
    ChainIndex &index = chain_indexes[first];
    for (SlotPacket *v = first; v != nil(); v = v->next)
        index_packet(index, v);
}

void take_over(SlotPacket *kept, SlotPacket *packet) {
    kept->certification = packet->certification;
    kept->justification = packet->justification;
    slot_packet_alloc_or_free(packet);
}

// The first value whose text equals the plain value's, found through the index; nil when
// none is. False when a value before it would report an error on conversion: the caller then
// compares every value, so that the reports are the same.
bool indexed_match(ChainIndex &index, SlotPacket *packet, SlotPacket *&match) {
    auto hit = index.first_plain.find(text_of_value(packet->value));
    std::size_t limit = hit == index.first_plain.end() ? index.length : hit->second.position;
    for (const ChainEntry &e : index.compared) {
        if (e.position >= limit) break;
        if (!converts_quietly(e.packet->value)) return false;
    }
    match = hit == index.first_plain.end() ? nil() : hit->second.packet;
    for (const ChainEntry &e : index.compared) {
        if (e.position >= limit) break;
        if (texts_equal(e.packet->value, packet->value)) {
            match = e.packet;
            break;
        }
    }
    return true;
}

// Answers whether the packet merged into an equal value (and was freed).
bool merge_into_chain(SlotPacket *first, SlotPacket *packet) {
    SlotPacket *match = nil();
    ChainIndex *index = chain_index(first);
    if (index && is_plain_value(packet->value) && indexed_match(*index, packet, match)) {
        if (match != nil()) {
            take_over(match, packet);
            return true;
        }
        index->last->next = packet;
        index_packet(*index, packet);
        return false;
    }
    SlotPacket *last = first;
    std::size_t length = 0;
    for (SlotPacket *v = first; v != nil(); last = v, v = v->next, ++length) {
        if (texts_equal(v->value, packet->value)) {
            take_over(v, packet);
            return true;
        }
    }
    last->next = packet;
    // A conversion above may have run an error procedure that changed slots.
    index = chain_index(first);
    if (index) {
        if (index->last == last)
            index_packet(*index, packet);
        else
            chain_indexes.erase(first);
    } else if (length + 1 >= indexed_chain_length && !chains_seen_long.insert(first).second) {
        build_chain_index(first);
    }
    return false;
}

// Answers whether the subtree at `at` grew; `merged` tells whether the packet merged.
bool insert(SlotPacket *&at, SlotPacket *packet, bool &merged) {
    if (at == nil()) {
        at = packet;
        return true;
    }
    int order = kel_strcmp(packet->name, at->name);
    if (order == 0) {
        merged = merge_into_chain(at, packet);
        return false;
    }
    bool right = order > 0;
    if (!insert(right ? at->right : at->left, packet, merged)) return false;
    std::int32_t grown_side = right ? BALANCE_RIGHT : BALANCE_LEFT;
    std::int32_t other_side = right ? BALANCE_LEFT : BALANCE_RIGHT;
    if (at->balance == other_side) {
        at->balance = BALANCE_EVEN;
        return false;
    }
    if (at->balance == BALANCE_EVEN) {
        at->balance = grown_side;
        return true;
    }
    at = right ? rotate_right_heavy(at) : rotate_left_heavy(at);
    return false;
}

// Rebalancing after the left subtree of `at` lost a level; answers whether `at` shrank.
bool left_loss(SlotPacket *&at) {
    if (at->balance == BALANCE_LEFT) {
        at->balance = BALANCE_EVEN;
        return true;
    }
    if (at->balance == BALANCE_EVEN) {
        at->balance = BALANCE_RIGHT;
        return false;
    }
    SlotPacket *r = at->right;
    if (r->balance == BALANCE_LEFT) {
        at = rotate_right_heavy(at);
        return true;
    }
    at->right = r->left;
    r->left = at;
    bool even = r->balance == BALANCE_EVEN;
    r->balance = even ? BALANCE_LEFT : BALANCE_EVEN;
    at->balance = even ? BALANCE_RIGHT : BALANCE_EVEN;
    at = r;
    return !even;
}

bool right_loss(SlotPacket *&at) {
    if (at->balance == BALANCE_RIGHT) {
        at->balance = BALANCE_EVEN;
        return true;
    }
    if (at->balance == BALANCE_EVEN) {
        at->balance = BALANCE_LEFT;
        return false;
    }
    SlotPacket *l = at->left;
    if (l->balance == BALANCE_RIGHT) {
        at = rotate_left_heavy(at);
        return true;
    }
    at->left = l->right;
    l->right = at;
    bool even = l->balance == BALANCE_EVEN;
    l->balance = even ? BALANCE_RIGHT : BALANCE_EVEN;
    at->balance = even ? BALANCE_LEFT : BALANCE_EVEN;
    at = l;
    return !even;
}

bool detach_rightmost(SlotPacket *&at, SlotPacket *&taken) {
    if (at->right != nil()) return detach_rightmost(at->right, taken) && right_loss(at);
    taken = at;
    at = at->left;
    return true;
}

// Removes the tree position `at`, whose only value is being removed.
bool remove_position(SlotPacket *&at) {
    SlotPacket *p = at;
    note_slot_chains_changed();
    if (p->right == nil() || p->left == nil()) {
        at = p->right == nil() ? p->left : p->right;
        slot_packet_alloc_or_free(p);
        return true;
    }
    SlotPacket *taken = nullptr;
    bool shrunk = detach_rightmost(p->left, taken);
    std::swap(p->name, taken->name);
    p->owner = taken->owner;
    p->value = taken->value;
    p->demon = taken->demon;
    p->justification = taken->justification;
    p->certification = taken->certification;
    p->next = taken->next;
    slot_packet_alloc_or_free(taken);
    return shrunk && left_loss(at);
}

struct Removal {
    const char *pattern;
    bool found = false;
};

bool value_matches(Symbol *value, const char *pattern) {
    char *text = value_to_string(value);
    bool match = wildcard_compare(pattern ? pattern : "", text ? text : "") == 0;
    kel_free(text);
    return match;
}

bool remove_in_slot(SlotPacket *&at, Removal &removal) {
    SlotPacket *before = nullptr;
    for (SlotPacket *v = at; v != nil(); before = v, v = v->next) {
        if (!value_matches(v->value, removal.pattern)) continue;
        removal.found = true;
        note_slot_chains_changed();
        if (before) {
            before->next = v->next;
            slot_packet_alloc_or_free(v);
            return false;
        }
        if (v->next == nil()) return remove_position(at);
        SlotPacket *following = v->next;
        following->left = v->left;
        following->right = v->right;
        following->balance = v->balance;
        at = following;
        slot_packet_alloc_or_free(v);
        return false;
    }
    return false;
}

// Answers whether the subtree at `at` shrank.
bool remove_at(SlotPacket *&at, const char *name, Removal &removal) {
    if (at == nil()) return false;
    int order = kel_strcmp(name, at->name);
    if (order > 0) return remove_at(at->right, name, removal) && right_loss(at);
    if (order < 0) return remove_at(at->left, name, removal) && left_loss(at);
    return remove_in_slot(at, removal);
}

void mark_cross_space(Symbol *frame, Symbol *value) {
    bool foreign = value->space != frame->space && value->space != 0;
    if (foreign && !(frame->space_flags & 1)) {
        frame->space = 1;
        frame->space_flags |= 1;
    }
}

} // namespace

int add_slot(Symbol *frame, const char *name, Symbol *value, Symbol *justification, Symbol *demon,
             Symbol *certification) {
    frame = or_unknown(frame);
    value = or_unknown(value);
    mark_cross_space(frame, value);
    if (!value_allowed(frame, value)) return 0;
    justification = or_unknown(justification);
    demon = or_unknown(demon);
    certification = or_unknown(certification);
    bool handed_over = value->storage == STORAGE_TEMPORARY;
    // What the packet holds becomes named and is never freed with the tree: lookups hand out
    // the stored cells themselves, and copies of a frame share them. A temporary frame stays
    // its holder's to release.
    for (Symbol *s : {value, justification, demon, certification})
        if (s != nil_symbol()) s->storage = STORAGE_NAMED;
    SlotPacket *p = slot_packet_alloc_or_free(nil());
    if (p == nil()) return 0;
    p->name = kel_strdup(name);
    p->owner = frame;
    p->value = value;
    p->demon = demon;
    p->justification = justification;
    p->certification = certification;
    p->left = p->right = p->next = nil();
    p->balance = BALANCE_EVEN;
    bool merged = false;
    if (ensure_frame_loaded(frame)) {
        insert(frame->slots, p, merged);
    } else {
        frame->slots = p;
        frame->flags |= FLAG_SLOTS;
    }
    // A temporary that merged into an equal value is stored nowhere; no error procedure was
    // handed it while it was compared, as its text converts quietly. Unless it was stored in
    // another place of the packet, or is the frame itself, it stays its holder's to release.
    if (merged && handed_over && converts_quietly(value) && value != justification &&
        value != certification && value != frame)
        value->storage = STORAGE_TEMPORARY;
    return 1;
}

int insert_slot_packet(SlotPacket **root, SlotPacket *packet) {
    bool merged = false;
    insert(*root, packet, merged);
    return 1;
}

SlotPacket *search_slot_tree(const char *name, SlotPacket *p) {
    while (p != nil()) {
        int order = kel_strcmp(name, p->name);
        if (order == 0) return p;
        p = order > 0 ? p->right : p->left;
    }
    return p;
}

RememberedSlots remembered_slots = {};
ConstantRead constant_reads[constant_read_count] = {};

SlotPacket *remembered_slot_by_text(SlotPacket *root, const char *name) {
    for (RememberedSlot &r : remembered_slots.slot) {
        if (!remembered_slot_current(r, root)) continue;
        // Equal or not whether bytes compare as signed or not: the library's comparison serves.
        if (std::strcmp(name, r.found->name) == 0) {
            r.asked = name;
            return r.found;
        }
    }
    return nullptr;
}

SlotPacket *search_slot_tree_remembered(const char *name, SlotPacket *root) {
    SlotPacket *p = search_slot_tree(name, root);
    if (p != nil()) {
        remembered_slots.slot[remembered_slots.next] = {root, p, slot_packet_turnover, name};
        remembered_slots.next = (remembered_slots.next + 1) % remembered_slot_count;
    }
    return p;
}

SlotPacket *find_slot_packet(Symbol *frame, const char *name) {
    if (!frame || frame == nil_symbol() || !ensure_frame_loaded(frame)) return nil();
    return search_slot_tree(name, frame->slots);
}

int remove_slot_value(Symbol *frame, const char *name, Symbol *pattern) {
    if (!frame || frame == nil_symbol() || !ensure_frame_loaded(frame)) return 0;
    char *text = value_to_string(pattern);
    Removal removal{text};
    remove_at(frame->slots, name, removal);
    kel_free(text);
    if (frame->slots == nil()) frame->flags &= ~FLAG_SLOTS;
    return removal.found ? 1 : 0;
}

void copy_slot_tree_into_frame(Symbol *frame, SlotPacket *p) {
    if (p == nil()) return;
    copy_slot_tree_into_frame(frame, p->left);
    copy_slot_tree_into_frame(frame, p->right);
    for (SlotPacket *v = p; v != nil(); v = v->next)
        add_slot(frame, v->name, v->value, v->justification, v->demon, v->certification);
}
