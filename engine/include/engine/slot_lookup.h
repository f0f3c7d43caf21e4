// Slot values the way the rest of the system asks for them: inherited along "superclass"
// slots, computed by if-needed demons, and for styles taken from the frame named by
// "styleclass". Each exported lookup keeps its own visited set, so a demon that looks slots
// up itself cannot disturb the lookup that called it.
#pragma once

#include "symbol_types.h"

#include <cstdint>
#include <unordered_set>

// Frames whose "superclass" slot one lookup has followed, by symbol number. The first
// entries need no allocation.
class VisitedFrames {
public:
    bool contains(const Symbol *frame) const;
    // False when the set cannot grow.
    bool add(const Symbol *frame);

private:
    static constexpr int inline_size = 100;
    std::uint32_t inline_[inline_size];
    int count_ = 0;
    std::unordered_set<std::uint32_t> more_;
};

// Slots that link a frame to its superclass, style class, parent or variable, as against
// slots whose values are frames it holds; walks over the frames a frame holds pass them by.
bool is_frame_link_slot(const char *slot);

// The stored value (named, not to be released) or a demon's temporary result.
Symbol *get_attr(Symbol *frame, const char *name, VisitedFrames &visited);

extern "C" {
Symbol *KelGetAttr(Symbol *frame, const char *name);
Symbol *KelGetStyle(Symbol *frame, const char *name, unsigned char use_style_class);
}

// Many KelGetAttr and KelGetStyle reads of one frame, with their answers: the names of a small
// frame are read once, so that a name it does not hold is answered without searching the
// frame, when it has neither "superclass" nor "styleclass" to follow. Any other read, and
// every read once a slot packet has come or gone since (a demon or a message may change the
// frame), is KelGetAttr's or KelGetStyle's own.
class FrameReader {
public:
    explicit FrameReader(Symbol *frame);
    FrameReader(const FrameReader &) = delete;
    FrameReader &operator=(const FrameReader &) = delete;

    Symbol *frame() const { return frame_; }
    Symbol *attr(const char *name) const;                                 // KelGetAttr
    Symbol *style(const char *name, unsigned char use_style_class) const; // KelGetStyle

private:
    bool surely_missing(const char *name) const;

    Symbol *frame_;
    SlotPacket *root_ = nullptr;
    std::uint64_t turnover_ = 0;
    std::uint64_t names_ = 0; // two bits for each name's first bytes
    bool summed_up_ = false;  // a small frame without links, loaded
};

// Side "lhs" or "rhs"; 1 when attached, 0 when the name is not a function.
int attach_demon(Symbol *frame, const char *function_name, const char *side);
int detach_demon(Symbol *frame, const char *side);

// Built-ins "load_frame" and "set_reference_path" (the path is read with get_reference_path).
Symbol *bi_load_frame(Symbol *frame);
Symbol *bi_set_reference_path(Symbol *path);
