// Why the bound holds:
// - A match of three bytes or more that covers byte j contains a three-byte string starting at
//   j - 2, j - 1 or j that occurred earlier. A byte without such a string is a literal in every
//   parse; hashing the strings can only call more of them seen, which lowers the bound.
// - One block codes its literals with one prefix code, so k literals with value counts c cost at
//   least k log2 k - sum c log2 c bits (Gibbs' inequality); fixed codes (8 bits or more) and stored
//   blocks cost no less. At the default memory level a block holds 16383 symbols, so a buffer of
//   at most kDeflateBoundLimit bytes is one block.
// - The stream adds 2 header bytes, 3 block-header bits and 4 check bytes.
#include "filters/common/deflate_bound.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace filters {

// The bound for literals of these value counts.
std::size_t DeflateLowerBound::bytes_for(const std::uint32_t (&counts)[256], std::size_t literals) {
    while (count_log_.size() <= literals) {
        const double c = double(count_log_.size());
        count_log_.push_back(c > 1 ? c * std::log2(c) : 0);
    }
    double bits = count_log_[literals];
    for (std::uint32_t c : counts)
        bits -= count_log_[c];
    // A thousandth of a bit covers the rounding of the sum.
    return 6 + static_cast<std::size_t>(std::ceil((3 + std::max(0.0, bits - 1e-3)) / 8));
}

bool DeflateLowerBound::at_least(const std::uint8_t *data, std::size_t n, std::size_t length) {
    if (n > kDeflateBoundLimit) return false;
    // The literals are some of the bytes, so their bound is at most that of all the bytes, which
    // is quicker to find and often settles the question.
    std::uint32_t counts[256] = {};
    for (std::size_t j = 0; j < n; ++j)
        ++counts[data[j]];
    if (bytes_for(counts, n) < length) return false;
    std::memset(counts, 0, sizeof counts);
    std::memset(seen_, 0, sizeof seen_);
    std::size_t literals = 0;
    bool novel_before = true, novel_last = true; // the strings at j - 2 and j - 1
    for (std::size_t j = 0; j < n; ++j) {
        bool novel = true;
        if (j + 3 <= n) {
            const std::uint32_t s = std::uint32_t(data[j]) << 16 | data[j + 1] << 8 | data[j + 2];
            const std::uint32_t h = (s * 2654435761u) >> 16;
            novel = !(seen_[h >> 6] >> (h & 63) & 1);
            seen_[h >> 6] |= std::uint64_t(1) << (h & 63);
        }
        if (novel_before && novel_last && novel) ++counts[data[j]], ++literals;
        novel_before = novel_last, novel_last = novel;
    }
    return bytes_for(counts, literals) >= length;
}

} // namespace filters
