// Option blocks of arbitrary bytes behind a valid or broken head, looked up and set.
#include "filters/common/option_block.h"
#include "platform/base/movable_memory.h"

#include <cstdint>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size < 1) return 0;
    // The head takes 12 bytes and the input fills size - 1 more, so one zero byte stays at the
    // end: size 5 allocates 17, fills 12 to 15 and leaves 16 zero.
    MemHandle block = mem_alloc(kMemMoveable | kMemZeroInit, size + 12);
    auto *p = static_cast<unsigned char *>(mem_lock(block));
    // Four bytes take in the literal's ending zero; an even first byte leaves the head all zero.
    if (data[0] & 1) std::memcpy(p, "THK", 4);
    std::memcpy(p + 12, data + 1, size - 1);
    mem_unlock(block);
    char value[8];
    // The key repeats the first option bytes, so a lookup can match what the block holds.
    const std::string key(reinterpret_cast<const char *>(data + 1),
                          std::min<std::size_t>(size - 1, 12));
    for (const char *name : {"interlace", "transparentOn", "alphaOn", "LOSSY_QUALITY", key.c_str()})
        filters::option_lookup(block, name, value, sizeof value);
    // A null result keeps the old handle, so the one freed below is the current block.
    if (MemHandle grown = filters::option_block_set(block, key.c_str(), "1")) block = grown;
    filters::option_lookup(block, key.c_str(), value, sizeof value);
    mem_free(block);
    return 0;
}
