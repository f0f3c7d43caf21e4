// The graphic object type words the element writers tell apart, and the element chain: the
// objects still to be written, linked through their second selection link from the window's
// selection head, with small marks in the first link. A first link of 0 is a free object; any
// other value (a mark, or the previous object of the chain for one merged into a picture)
// means the object is taken.
#pragma once

#include "records/gpk_records.h"

#include <cstdint>

enum : std::uint32_t {
    GPK_TYPE_LINE = 4,
    GPK_TYPE_TEXT = 8,
    GPK_TYPE_CIRCLE = 0x10,
    GPK_TYPE_BOX = 0x40,
    GPK_TYPE_POLYLINE = 0x80,
    GPK_TYPE_CURVE = 0x100,
    GPK_TYPE_IMAGE = 0x200,
    GPK_TYPE_FIELD = 0x1000,
    GPK_TYPE_FILLED = 0x80000000u,
};

inline std::uint32_t plain_object_type(const GpkObject *object) {
    return object->type & ~GPK_TYPE_FILLED;
}
// Line, circle, box, polyline or curve, filled or not.
inline bool is_shape_object(const GpkObject *object) {
    std::uint32_t t = plain_object_type(object);
    return t == GPK_TYPE_LINE || t == GPK_TYPE_CIRCLE || t == GPK_TYPE_BOX ||
           t == GPK_TYPE_POLYLINE || t == GPK_TYPE_CURVE;
}

// 1 written, merged, or a chain's or cluster's head; 2 the head of a preloaded picture array;
// 4 a stack member being rendered; 8 a candidate of the element being written.
constexpr std::uintptr_t CHAIN_HEAD_MARK = 1;
constexpr std::uintptr_t CHAIN_PRELOAD_HEAD = 2;
constexpr std::uintptr_t CHAIN_STACK_MEMBER = 4;
constexpr std::uintptr_t CHAIN_CANDIDATE = 8;
constexpr std::uint32_t FIELD_TYPE_CONTAINER = 21;

inline std::uintptr_t chain_mark(const GpkObject *object) {
    return reinterpret_cast<std::uintptr_t>(object->sel_prev);
}
inline void set_chain_mark(GpkObject *object, std::uintptr_t mark) {
    object->sel_prev = reinterpret_cast<GpkObject *>(mark);
}
inline bool is_free_object(const GpkObject *object) {
    return chain_mark(object) == 0;
}
// The object alone heads the chain, with the mark.
inline void start_element_chain(GpkList *list, GpkObject *object, std::uintptr_t mark) {
    set_chain_mark(object, mark);
    object->sel_next = nullptr;
    list->selection = object;
}
// Live, not a stand-in for a locked object, not hidden.
inline bool is_writable_object(const GpkObject *object) {
    return object->state == OBJECT_LIVE && object->lock != LOCK_FAKE && !object->hidden;
}
