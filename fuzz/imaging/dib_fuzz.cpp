// Arbitrary bytes as a packed bitmap handed to the wrap entry: a refused block stays the
// caller's; an accepted one is exercised and freed with its handle.
#include "fuzz/imaging/exercise.h"

#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size == 0) return 0;
    MemHandle block = mem_alloc(kMemMoveable, size);
    std::memcpy(mem_lock(block), data, size);
    mem_unlock(block);
    const std::uint32_t h = ImgWrapDib(block);
    if (!h) {
        mem_free(block);
        return 0;
    }
    if (MemHandle converted = ImgConvertDib(block, 32, nullptr, 0)) mem_free(converted);
    exercise_handle(h);
    return 0;
}
