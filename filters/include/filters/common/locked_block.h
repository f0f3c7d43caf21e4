// A movable block locked for one scope: the address stays valid until the scope ends.
#pragma once

#include "platform/base/movable_memory.h"

#include <cstddef>

namespace filters {

template <class T> class LockedBlock {
public:
    LockedBlock() = default;
    // Locks h when it is a block of at least `min_size` bytes.
    explicit LockedBlock(MemHandle h, std::size_t min_size = sizeof(T)) { lock(h, min_size); }
    // Locks h in place of what this held; false when h is too small or no block.
    bool lock(MemHandle h, std::size_t min_size = sizeof(T)) {
        release();
        if (mem_size(h) < min_size) return false;
        p_ = static_cast<T *>(mem_lock(h));
        if (p_) h_ = h;
        return p_ != nullptr;
    }
    ~LockedBlock() { release(); }
    LockedBlock(const LockedBlock &) = delete;
    LockedBlock &operator=(const LockedBlock &) = delete;

    void release() {
        if (p_) mem_unlock(h_);
        p_ = nullptr;
        h_ = 0;
    }
    T *get() const { return p_; }
    T *operator->() const { return p_; }
    T &operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }

private:
    MemHandle h_ = 0;
    T *p_ = nullptr;
};

} // namespace filters
