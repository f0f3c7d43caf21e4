// Progress records the imaging library passes with row reads and writes, and the rules by
// which the plug-ins report through them.
#pragma once

#include "platform/base/movable_memory.h"

#include <cstdint>

namespace filters {

using ProgressCallback = std::int32_t (*)(std::uint32_t image, std::int32_t percent,
                                          std::uint32_t user);

struct PVDLProgressRecord {
    ProgressCallback callback;
    std::int32_t step;
    std::int32_t total;
    std::int32_t done;
    std::int32_t accumulated;
    std::uint32_t userValue;
    std::uint32_t unused;
    MemHandle imageHandle;
};

struct PVXDLProgressRecord {
    std::uint32_t unused0;
    std::int32_t done;
    std::int32_t total;
    std::uint32_t unused1;
    std::int32_t step;
    std::int32_t accumulated;
    std::uint32_t userValue;
    ProgressCallback callback;
};

// Percentage of done in total, in 64 bits; 100 for a total of 0 or less.
std::int32_t percent_of(std::int64_t done, std::int64_t total);

// After `bytes` more were delivered by a reader.
void report_read(PVDLProgressRecord *p, std::int64_t bytes);
// After `bytes` more were written by a writer.
void report_write(PVXDLProgressRecord *p, std::int64_t bytes);

} // namespace filters
