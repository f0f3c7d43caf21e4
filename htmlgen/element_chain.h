// The graphic object type words the element writers tell apart, and the element chain: the
// objects still to be written, linked through their second selection link from the window's
// selection head, with small marks (1 a chain's or cluster's head) in the first link.
#pragma once

#include "records/gpk_records.h"

#include <cstdint>

enum : std::uint32_t {
    GPK_TYPE_TEXT = 8,
    GPK_TYPE_BOX = 0x40,
    GPK_TYPE_IMAGE = 0x200,
    GPK_TYPE_FIELD = 0x1000,
    GPK_TYPE_FILLED = 0x80000000u,
};

constexpr std::uintptr_t CHAIN_HEAD_MARK = 1;
constexpr std::uint32_t FIELD_TYPE_CONTAINER = 21;

inline std::uintptr_t chain_mark(const GpkObject *object) {
    return reinterpret_cast<std::uintptr_t>(object->sel_prev);
}
inline void set_chain_mark(GpkObject *object, std::uintptr_t mark) {
    object->sel_prev = reinterpret_cast<GpkObject *>(mark);
}
// Live, not a stand-in for a locked object, not hidden.
inline bool is_writable_object(const GpkObject *object) {
    return object->state == OBJECT_LIVE && object->lock != LOCK_FAKE && !object->hidden;
}
