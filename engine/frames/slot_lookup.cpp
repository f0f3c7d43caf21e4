/*
 * Finds slot values in a frame and up its superclass chain, and handles the demons and the loading
 * around them. KelGetAttr and KelGetStyle start get_attr with a fresh VisitedFrames, which ends
 * the climb when the chain loops. FrameReader sums up the names of a small, unlinked frame once,
 * so that later lookups of absent names can skip the search. bi_load_frame uses the same kind of
 * set to load the frames reachable through slots.
 */
#include "slot_lookup.h"

#include "context.h"
#include "contree.h"
#include "kbcode.h"
#include "kel_string.h"
#include "kelmem.h"
#include "stack.h"
#include "symbol.h"
#include "value.h"
#include "xtmain.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

namespace {

// Computes a value for a slot that has none by calling its demon with the slot name, the frame and
// the present value. MUSYM means no answer: no callable demon, nothing left on the stack, or a nil
// result.
Symbol *call_if_needed_demon(SlotPacket *p, Symbol *frame, const char *name) {
    Symbol *demon = p->demon;
    if (demon == nil_symbol() || demon->kind != KIND_FUNCTION || !ensure_source_loaded(demon))
        return MUSYM;
    int depth = vm_depth();
    call_function(3, demon, new_char_value(nullptr, name), copy_value_with_flags(frame),
                  copy_value_with_flags(p->value));
    // The depth taken before the call tells whether the function left a result; popping without
    // this test would take a value belonging to the caller.
    Symbol *result = vm_depth() > depth ? vm_pop() : MUSYM;
    if (result == MUSYM || result == nil_symbol()) return MUSYM;
    // The slot's own certification and justification replace whatever the result brought along;
    // where the slot has none, the flag is cleared so that the result's own is not taken as valid.
    if (p->certification != nil_symbol()) {
        result->certification = p->certification;
        result->flags |= FLAG_CERTIFICATION;
    } else {
        result->flags &= ~FLAG_CERTIFICATION;
    }
    if (p->justification != nil_symbol()) {
        result->justification = p->justification;
        result->flags |= FLAG_JUSTIFICATION;
    } else {
        result->flags &= ~FLAG_JUSTIFICATION;
    }
    return result;
}

// The style slots of a page are looked up in the style class under their short names.
const char *style_class_name(const char *name) {
    static const char *const page_slots[] = {"bgc", "fgc", "gradient", "background", "tile"};
    if (std::strncmp(name, "page ", 5) != 0) return name;
    // Only the listed names are shortened: "page bgc" becomes "bgc", while "page title" is looked
    // up unchanged.
    for (const char *slot : page_slots)
        if (std::strcmp(name + 5, slot) == 0) return name + 5;
    return name;
}

struct WalkSet {
    VisitedFrames frames;
    // Counts the frames reached by reference; the starting frame is not included.
    int loaded = 0;
};

void walk_frame(Symbol *frame, WalkSet &walk);

void load_referred(Symbol *s, WalkSet &walk) {
    if (s == nil_symbol() || !ensure_frame_loaded(s) || walk.frames.contains(s)) return;
    ++walk.loaded;
    walk_frame(s, walk);
}

void walk_frame(Symbol *frame, WalkSet &walk) {
    // Entered before the slots are walked, so a slot that leads back to this frame does not start
    // the walk again.
    walk.frames.add(frame);
    walk_slot_tree(frame->slots, [&](SlotPacket *p) {
        if (is_frame_link_slot(p->name)) return;
        load_referred(p->value, walk);
        load_referred(p->justification, walk);
        load_referred(p->certification, walk);
    });
}

// Chooses the Symbol member and its flag for a side, so attaching and detaching share one mapping.
// For any other side the answer is null and flag keeps its value.
Symbol *Symbol::*demon_of_side(const char *side, std::uint32_t &flag) {
    if (std::strcmp(side, "rhs") == 0) {
        flag = FLAG_RHS_DEMON;
        return &Symbol::rhs_demon;
    }
    if (std::strcmp(side, "lhs") == 0) {
        flag = FLAG_LHS_DEMON;
        return &Symbol::lhs_demon;
    }
    return nullptr;
}

} // namespace

bool is_frame_link_slot(const char *slot) {
    for (const char *name : {"superclass", "styleclass", "parent", "var"})
        if (std::strcmp(slot, name) == 0) return true;
    return false;
}

bool VisitedFrames::contains(const Symbol *frame) const {
    for (int i = 0; i < count_ && i < inline_size; ++i)
        if (inline_[i] == frame->number) return true;
    return !more_.empty() && more_.count(frame->number) != 0;
}

// Fills the inline array first and uses the set only after that. False means that memory ran out,
// not that the frame was already there; duplicates are not checked.
bool VisitedFrames::add(const Symbol *frame) {
    if (count_ < inline_size) {
        inline_[count_++] = frame->number;
        return true;
    }
    try {
        more_.insert(frame->number);
    } catch (const std::bad_alloc &) {
        return false;
    }
    return true;
}

// Up the superclass chain one frame at a time: a chain may be as long as the knowledge base.
Symbol *get_attr(Symbol *frame, const char *name, VisitedFrames &visited) {
    for (;;) {
        if (visited.contains(frame) || !ensure_frame_loaded(frame)) return MUSYM;
        SlotPacket *p = search_slot_tree(name, frame->slots);
        if (p != nil_slot_packet()) {
            // A slot found here ends the climb even if it holds MUSYM and its demon gives nothing,
            // so an empty slot hides a superclass slot of the same name.
            if (p->value != MUSYM) return p->value;
            Symbol *computed = call_if_needed_demon(p, frame, name);
            return computed != MUSYM ? computed : p->value;
        }
        SlotPacket *super = search_slot_tree("superclass", frame->slots);
        if (super == nil_slot_packet()) return MUSYM;
        if (!visited.add(frame)) {
            std::fputs("too many links !!\r\n", stderr);
            return MUSYM;
        }
        frame = super->value;
    }
}

Symbol *KelGetAttr(Symbol *frame, const char *name) {
    if (!frame) return MUSYM;
    VisitedFrames visited;
    return get_attr(frame, name ? name : "", visited);
}

Symbol *KelGetStyle(Symbol *frame, const char *name, unsigned char use_style_class) {
    if (!frame) return MUSYM;
    if (!name) name = "";
    VisitedFrames visited;
    Symbol *r = get_attr(frame, name, visited);
    if (r != MUSYM || use_style_class != 1) return r;
    SlotPacket *style = find_slot_packet(frame, "styleclass");
    if (style == nil_slot_packet()) return MUSYM;
    // The visited set carries over from the first search, so this climb also stops at a frame
    // whose superclass link was already followed.
    return get_attr(style->value, style_class_name(name), visited);
}

namespace {

constexpr int summed_up_limit = 32; // names of a frame summed up at most

// Adds the bits of the names of the tree, one node a name; false at a link slot or past the
// limit, where the walk stops. Without recursion: the limit bounds the nodes waiting.
bool sum_up(SlotPacket *root, std::uint64_t &bits) {
    SlotPacket *const nil = nil_slot_packet();
    SlotPacket *waiting[summed_up_limit + 2];
    int count = 0, names = 0;
    if (root != nil) waiting[count++] = root;
    while (count > 0) {
        SlotPacket *p = waiting[--count];
        // 32 names pass; the 33rd ends the walk with false, and the bits gathered so far are then
        // incomplete.
        if (++names > summed_up_limit) return false;
        const char *name = p->name ? p->name : "";
        // A link slot rules out the summary, because a name absent here could still be found in
        // the linked frame. The first letter is tested to spare most names the comparisons.
        if (name[0] == 's' &&
            (std::strcmp(name, "superclass") == 0 || std::strcmp(name, "styleclass") == 0))
            return false;
        bits |= SlotName::bits_of(name);
        // At most one waits per node seen and one more, so the array holds them.
        if (p->left != nil) waiting[count++] = p->left;
        if (p->right != nil) waiting[count++] = p->right;
    }
    return true;
}

} // namespace

FrameReader::FrameReader(Symbol *frame) : frame_(frame) {
    if (!frame || frame == nil_symbol() || !ensure_frame_loaded(frame)) return;
    // On false, names_ may hold part of the names, so the constructor returns before summed_up_ is
    // set.
    if (!sum_up(frame->slots, names_)) return;
    root_ = frame->slots;
    turnover_ = slot_packet_turnover;
    summed_up_ = true;
}

Symbol *FrameReader::attr(SlotName name) const {
    return surely_missing(name) ? MUSYM : KelGetAttr(frame_, name.text());
}

Symbol *FrameReader::style(SlotName name, unsigned char use_style_class) const {
    return surely_missing(name) ? MUSYM : KelGetStyle(frame_, name.text(), use_style_class);
}

// Answers 0 only when the name is not a function. An unknown side leaves the demons alone and
// still gives 1. Pointer and flag are set together.
int attach_demon(Symbol *frame, const char *function_name, const char *side) {
    ensure_attach_loaded(frame);
    Symbol *f = lookup_symbol(function_name);
    if (f == nil_symbol() || f->kind != KIND_FUNCTION) return 0;
    std::uint32_t flag = 0;
    if (Symbol *Symbol::*demon = demon_of_side(side, flag)) {
        frame->*demon = f;
        frame->flags |= flag;
    }
    return 1;
}

int detach_demon(Symbol *frame, const char *side) {
    ensure_attach_loaded(frame);
    std::uint32_t flag = 0;
    if (Symbol *Symbol::*demon = demon_of_side(side, flag)) {
        frame->*demon = nil_symbol();
        frame->flags &= ~flag;
    }
    return 1;
}

Symbol *bi_load_frame(Symbol *frame) {
    if (!ensure_frame_loaded(frame)) return NOSYM;
    WalkSet walk;
    walk_frame(frame, walk);
    return new_int_value(nullptr, walk.loaded);
}

Symbol *bi_set_reference_path(Symbol *path) {
    if (path->kind != KIND_VALUE || !is_string_type(path->type)) return MUSYM;
    std::string text = path->value.string ? path->value.string : "";
    // Drops one trailing separator: "kb/" becomes "kb". A null string counts as an empty path.
    if (!text.empty() && (text.back() == '\\' || text.back() == '/')) text.pop_back();
    set_reference_path(text.c_str());
    return YESSYM;
}
