// A lower bound on the length of zlib's one-call compression of a buffer, cheap beside compressing
// it: enough to rule out a candidate whose compressed length could not beat the best one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace filters {

// Longer buffers may be split into several deflate blocks, for which the bound does not hold.
constexpr std::size_t kDeflateBoundLimit = 16382;

class DeflateLowerBound {
public:
    // True when zlib's one-call compression at its default memory level gives the n bytes of
    // data provably at least `length` bytes, header and check included; false when it cannot
    // tell, always for n above kDeflateBoundLimit.
    bool at_least(const std::uint8_t *data, std::size_t n, std::size_t length);

private:
    std::size_t bytes_for(const std::uint32_t (&counts)[256], std::size_t literals);

    std::uint64_t seen_[1024];      // hashed three-byte strings met so far
    std::vector<double> count_log_; // c * log2(c) for each count c
};

} // namespace filters
