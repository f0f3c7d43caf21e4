// Arbitrary bytes decoded as a block with a type hint chosen by the first byte, then every
// operation that reads the picture.
#include "fuzz/imaging/exercise.h"

#include <cstdint>
#include <cstring>
#include <iterator>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size < 2) return 0;
    static const char *const hints[] = {"png", "gif", "jpg", "bmp", "sfw", "swf", "xyz", ""};
    const char *hint = hints[data[0] % std::size(hints)];
    MemHandle block = mem_alloc(kMemMoveable, size - 1);
    std::memcpy(mem_lock(block), data + 1, size - 1);
    mem_unlock(block);
    const std::uint32_t h = ImgDecodeBlock(block, 0, std::int32_t(size - 1), hint);
    mem_free(block);
    if (h) exercise_handle(h);
    return 0;
}
