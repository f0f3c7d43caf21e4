// Frames and their slot trees: a height-balanced tree of slots ordered by name (bytes
// compared as signed values). Each tree position holds the first value of one slot; further
// values of the same slot hang from it through `next` in the order they were added and take
// no part in the tree. Trees and chains end in the nil slot packet.
#pragma once

#include "memalc.h"
#include "symbol_types.h"

#include <cstdint>
#include <cstring>

// Balance codes of a tree position.
enum : std::int32_t { BALANCE_LEFT = 1, BALANCE_EVEN = 2, BALANCE_RIGHT = 3 };

// 1 when stored or merged, 0 when the frame's allow list refuses the value. Nil arguments
// stand for MUSYM; what the packet holds becomes named (storage 358).
int add_slot(Symbol *frame, const char *name, Symbol *value, Symbol *justification, Symbol *demon,
             Symbol *certification);
// Inserts into the tree at *root and rebalances; an equal value text merges.
int insert_slot_packet(SlotPacket **root, SlotPacket *packet);
// The first packet of the slot, or the nil slot packet; loads the frame first.
SlotPacket *find_slot_packet(Symbol *frame, const char *name);
SlotPacket *search_slot_tree(const char *name, SlotPacket *root);

// The last packets search_slot_tree_remembered found and the trees they were found in: a few,
// so that a loop reading several slots of one frame finds each of them again.
struct RememberedSlot {
    SlotPacket *root;
    SlotPacket *found;
    std::uint64_t turnover;
    const char
        *asked; // the text last found by this entry: a read from the same place is tried first
};
constexpr int remembered_slot_count = 4;
struct RememberedSlots {
    RememberedSlot slot[remembered_slot_count];
    int next; // the entry the next find replaces
};
extern RememberedSlots remembered_slots;
// A packet search_slot_tree_remembered found, when it was found in this tree under this name
// and no packet has come or gone since; null otherwise.
inline bool remembered_slot_current(const RememberedSlot &r, SlotPacket *root) {
    return r.root == root && r.turnover == slot_packet_turnover && r.found && r.found->name;
}
// The remembered packet whose name equals the text, compared with each; it is then the entry's
// text asked. Out of line: a read from the same place is answered before it.
SlotPacket *remembered_slot_by_text(SlotPacket *root, const char *name);
inline SlotPacket *remembered_slot_packet(SlotPacket *root, const char *name) {
    if (!name) return nullptr;
    // The same text asked again usually finds its own entry: one comparison, still made, since
    // the text at that address may have changed since.
    for (const RememberedSlot &r : remembered_slots.slot)
        if (r.asked == name && remembered_slot_current(r, root) &&
            std::strcmp(name, r.found->name) == 0)
            return r.found;
    return remembered_slot_by_text(root, name);
}
// search_slot_tree, remembering the packet it finds.
SlotPacket *search_slot_tree_remembered(const char *name, SlotPacket *root);
// Removes the first value of the slot whose text matches the pattern's text (wildcards).
int remove_slot_value(Symbol *frame, const char *name, Symbol *pattern);
// Adds every value of every slot of the tree to the frame, subtrees first.
void copy_slot_tree_into_frame(Symbol *frame, SlotPacket *root);

// Calls visit for every packet in slot-name order, the values of a slot in chain order.
template <class Visit> void walk_slot_tree(SlotPacket *p, Visit &&visit) {
    if (p == nil_slot_packet()) return;
    walk_slot_tree(p->left, visit);
    for (SlotPacket *v = p; v != nil_slot_packet(); v = v->next)
        visit(v);
    walk_slot_tree(p->right, visit);
}
