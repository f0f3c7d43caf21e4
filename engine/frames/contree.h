// Frames and their slot trees: a height-balanced tree of slots ordered by name (bytes
// compared as signed values). Each tree position holds the first value of one slot; further
// values of the same slot hang from it through `next` in the order they were added and take
// no part in the tree. Trees and chains end in the nil slot packet.
#pragma once

#include "memalc.h"
#include "symbol.h"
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
// Reads by a shared constant (a literal name of a script), an entry for each constant's cell. A
// constant's text is never written, so while it stays in its table and the tree keeps its
// packets, the packet found for it is the answer again, without comparing texts.
struct ConstantRead {
    const Symbol *constant;
    SlotPacket *root;
    SlotPacket *found;
    std::uint64_t moves; // constant_read_moves() when found
};
constexpr int constant_read_count = 16;
extern ConstantRead constant_reads[constant_read_count];
// Packets taken or given back and constants dropped from their table: both counts only grow,
// so the sum stays only while neither moves.
inline std::uint64_t constant_read_moves() {
    return slot_packet_turnover + symbol_index.forgets;
}
// Cells lie side by side in their blocks, so neighbouring constants have entries of their own.
inline ConstantRead &constant_read_of(const Symbol *constant) {
    return constant_reads[reinterpret_cast<std::uintptr_t>(constant) / sizeof(Symbol) %
                          constant_read_count];
}
inline void remember_constant_read(const Symbol *constant, SlotPacket *root, SlotPacket *found) {
    constant_read_of(constant) = {constant, root, found, constant_read_moves()};
}
// The n-th value (n from 1) of the slot last found for the shared constant in the loaded frame,
// or null when that read is not remembered. Inline, so that a read again by a literal name is
// answered without a call.
inline SlotPacket *remembered_nth_of_constant(const Symbol *frame, const Symbol *constant, long n) {
    if (n < 1 || !frame || frame == nil_symbol() ||
        (frame->flags & (FLAG_SLOTS | FLAG_SLOTS_NOT_LOADED)) != FLAG_SLOTS)
        return nullptr;
    const ConstantRead &r = constant_read_of(constant);
    if (r.constant != constant || r.root != frame->slots || r.moves != constant_read_moves())
        return nullptr;
    SlotPacket *v = r.found;
    for (long seen = 1; seen < n && v != nil_slot_packet(); ++seen)
        v = v->next;
    return v;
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
