// Field drop blocks of arbitrary bytes, as another window could post them, read by the
// receiving side. Nothing may crash or read past the block.
#include "fields/field_drop_block.h"

#include "platform/base/movable_memory.h"

#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    MemHandle block = mem_alloc(kMemMoveable, size);
    if (!block) return 0;
    if (void *bytes = mem_lock(block)) {
        if (size) std::memcpy(bytes, data, size);
        mem_unlock(block);
    }
    if (std::optional<FieldDrop> drop = ReadFieldDropBlock(block)) {
        // What the block holds must make a block that reads back the same.
        MemHandle again = MakeFieldDropBlock(drop->text, drop->point);
        std::optional<FieldDrop> copy = ReadFieldDropBlock(again);
        if (!copy || copy->text != drop->text || copy->point != drop->point) __builtin_trap();
        mem_free(again);
    }
    mem_free(block);
    return 0;
}
