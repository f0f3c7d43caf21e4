// The option block: a movable block "THK" 0, capacity, used, then entries of a carriage
// return, NAME, " = ", VALUE, all in upper case, NUL-terminated.
#pragma once

#include "platform/base/movable_memory.h"

#include <cstddef>
#include <cstdint>

namespace filters {

constexpr std::size_t kOptionHead = 12;
constexpr std::size_t kNewOptionBlockSize = 20015;

// A new empty block (20015 bytes), or one holding `text` (n + 15 bytes); 0 without memory.
MemHandle option_block_new(const char *text = nullptr);
// Sets NAME = VALUE, replacing an entry of that name; the block may grow, so the handle
// can change: the new one is returned (0 on failure, the old block kept).
MemHandle option_block_set(MemHandle block, const char *name, const char *value);
// Copies the value of `name` into buffer (at most size - 1 characters, NUL-terminated);
// false when the block is no option block or has no entry of that name.
bool option_lookup(MemHandle block, const char *name, char *buffer, std::size_t size);

} // namespace filters
