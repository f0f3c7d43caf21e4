/*
 * Hands out and takes back GpkObject records through one function whose argument picks the
 * direction. Returned records queue up through their own sel_next, and that queue is emptied
 * before a block is cut further. One static state serves all callers, without a lock.
 */
#include "canvas/object_pool.h"

#include "records/gpk_records.h"

#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace {

struct PoolState {
    std::vector<std::unique_ptr<GpkObject[]>> blocks;
    // Starts out as a full block, so the first request allocates one.
    int used_in_block = OBJECT_POOL_BLOCK;
    // Freed records, linked through sel_next.
    GpkObject *free_head = nullptr;
    GpkObject *free_tail = nullptr;
};

PoolState &pool() {
    static PoolState state;
    return state;
}

GpkObject *take_record() {
    PoolState &p = pool();
    if (p.free_head) {
        GpkObject *record = p.free_head;
        p.free_head = record->sel_next;
        // The tail goes with the head, or the next returned record would be linked behind one
        // already handed out.
        if (!p.free_head) p.free_tail = nullptr;
        return record;
    }
    if (p.used_in_block == OBJECT_POOL_BLOCK) {
        std::unique_ptr<GpkObject[]> block(new (std::nothrow) GpkObject[OBJECT_POOL_BLOCK]);
        if (!block) return nullptr;
        p.blocks.push_back(std::move(block));
        p.used_in_block = 0;
    }
    return &p.blocks.back()[p.used_in_block++];
}

} // namespace

GpkObject *GpkObjectPool(GpkObject *record) {
    PoolState &p = pool();
    if (record) {
        record->z_prev = record->z_next = nullptr;
        record->sel_next = nullptr;
        if (p.free_tail)
            p.free_tail->sel_next = record;
        else
            p.free_head = record;
        p.free_tail = record;
        return nullptr;
    }
    GpkObject *fresh = take_record();
    if (!fresh) return nullptr;
    // Padding too, so that a reused record is byte for byte a fresh one.
    std::memset(static_cast<void *>(fresh), 0, sizeof *fresh);
    return new (fresh) GpkObject;
}
