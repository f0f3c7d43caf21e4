// ScratchBlock: a zero-filled movable block held locked for one call, freed on every path.
#pragma once

#include "platform/base/movable_memory.h"

#include <cstddef>
#include <cstdint>

namespace zarn_effects {

class ScratchBlock {
public:
    explicit ScratchBlock(std::uint64_t bytes)
        : handle_(bytes <= kMemMaxBlockSize ? mem_alloc(kMemMoveable | kMemZeroInit, bytes) : 0),
          data_(mem_lock(handle_)) {}
    ~ScratchBlock() { mem_free(handle_); }
    ScratchBlock(const ScratchBlock &) = delete;
    ScratchBlock &operator=(const ScratchBlock &) = delete;

    bool ok() const { return data_ != nullptr; }
    template <class T> T *as() const { return static_cast<T *>(data_); }

private:
    MemHandle handle_;
    void *data_;
};

} // namespace zarn_effects
