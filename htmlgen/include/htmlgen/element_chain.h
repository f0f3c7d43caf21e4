// The element chain: the
// objects still to be written, linked through their second selection link from the window's
// selection head, with small marks in the first link. A first link of 0 is a free object; any
// other value (a mark, or the previous object of the chain for one merged into a picture)
// means the object is taken.
#pragma once

#include "records/gpk_records.h"
#include "records/graphic_type_codes.h"

#include <cstdint>

inline std::uint32_t plain_object_type(const GpkObject *object) {
    return shape_of(object->type);
}
// A kind drawn into a picture with the shapes around it, filled or not.
inline bool is_shape_object(const GpkObject *object) {
    return GeneratedElementOf(object->type) == GENERATES_SHAPE;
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
