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

// Side "lhs" or "rhs"; 1 when attached, 0 when the name is not a function.
int attach_demon(Symbol *frame, const char *function_name, const char *side);
int detach_demon(Symbol *frame, const char *side);

// Built-ins "load_frame" and "set_reference_path" (the path is read with get_reference_path).
Symbol *bi_load_frame(Symbol *frame);
Symbol *bi_set_reference_path(Symbol *path);
