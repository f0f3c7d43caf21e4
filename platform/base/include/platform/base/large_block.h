// Memory for pictures of many megabytes. A block of 2 MiB or more is aligned to and advised
// as huge pages, so that the first touch of each 2 MiB costs one page fault instead of 512:
// with 4 KiB pages a 24-megapixel picture spent more time faulting than being converted.
#pragma once

#include <cstddef>
#include <memory>

// Null when memory runs out; the contents are not cleared.
unsigned char *AllocateLargeBlock(std::size_t bytes);
void FreeLargeBlock(void *block);

struct LargeBlockFree {
    void operator()(unsigned char *block) const { FreeLargeBlock(block); }
};
using LargeBlock = std::unique_ptr<unsigned char[], LargeBlockFree>;
