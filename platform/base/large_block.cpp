#include "platform/base/large_block.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>

namespace {

constexpr std::size_t kHugePage = std::size_t(2) << 20;

} // namespace

unsigned char *AllocateLargeBlock(std::size_t bytes) {
    if (bytes < kHugePage) return static_cast<unsigned char *>(std::malloc(bytes ? bytes : 1));
    if (bytes > SIZE_MAX - kHugePage) return nullptr;
    const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    void *block = nullptr;
    if (posix_memalign(&block, kHugePage, rounded) != 0) return nullptr;
    // Only advice: where the system keeps no huge pages the block works the same.
    madvise(block, rounded, MADV_HUGEPAGE);
    return static_cast<unsigned char *>(block);
}

void FreeLargeBlock(void *block) {
    std::free(block);
}
