// The lower bound on zlib's compressed length against zlib itself: any input the bound puts above
// the length zlib gives it is a fault.
#include "filters/common/deflate_bound.h"

#include <cstdint>
#include <cstdlib>
#include <vector>
#include <zlib.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size > filters::kDeflateBoundLimit) size = filters::kDeflateBoundLimit;
    std::vector<std::uint8_t> out(compressBound(size));
    uLongf length = out.size();
    if (compress2(out.data(), &length, data, size, Z_DEFAULT_COMPRESSION) != Z_OK) std::abort();
    static filters::DeflateLowerBound bound;
    if (bound.at_least(data, size, length + 1)) std::abort();
    return 0;
}
