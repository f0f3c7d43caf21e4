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

// Moves with every slot packet taken from or given back to the engine's pool (a tree that
// changes takes or gives one).
extern std::uint64_t slot_packet_turnover;

// A slot name with the two bits of 64 that a frame reader marks for it, from its first four
// bytes. Made where the name is written, so that the bits of a literal name are worked out
// when the program is compiled rather than on every read.
class SlotName {
public:
    constexpr SlotName(const char *name) : name_(name), bits_(bits_of(name ? name : "")) {}

    constexpr const char *text() const { return name_; }
    constexpr std::uint64_t bits() const { return bits_; }

    static constexpr std::uint64_t bits_of(const char *name) {
        unsigned h = static_cast<unsigned char>(name[0]);
        if (name[0]) {
            h = h * 31 + static_cast<unsigned char>(name[1]);
            if (name[1]) {
                h = h * 31 + static_cast<unsigned char>(name[2]);
                if (name[2]) h = h * 31 + static_cast<unsigned char>(name[3]);
            }
        }
        const unsigned mixed = h * 0x9E3779B1u;
        return std::uint64_t(1) << (mixed >> 26) | std::uint64_t(1) << (mixed >> 20 & 63);
    }

private:
    const char *name_;
    std::uint64_t bits_;
};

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
    Symbol *attr(SlotName name) const;                                 // KelGetAttr
    Symbol *style(SlotName name, unsigned char use_style_class) const; // KelGetStyle

    // True only when the frame, loaded and unchanged since it was summed up, holds no slot of
    // the name and no link to follow: both lookups would search it in vain and answer MUSYM.
    // Inline, as most names read are missing.
    bool surely_missing(SlotName name) const {
        return (names_ & name.bits()) != name.bits() && summed_up_ &&
               slot_packet_turnover == turnover_ && frame_->slots == root_ &&
               (frame_->flags & (FLAG_SLOTS | FLAG_SLOTS_NOT_LOADED)) == FLAG_SLOTS;
    }

private:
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
