// The per-row filter choice of the adaptive setting: the filter whose row, compressed alone with
// zlib, is shortest, the lower filter winning ties.
#pragma once

#include "filters/common/deflate_bound.h"

#include <cstddef>
#include <cstdint>
#include <vector>
#include <zlib.h>

namespace png_out {

class FilterChooser {
public:
    FilterChooser();
    ~FilterChooser();
    FilterChooser(const FilterChooser &) = delete;
    FilterChooser &operator=(const FilterChooser &) = delete;

    // Filters the n bytes of row (prev: the raw row above or null) with the chosen filter into
    // out and returns the filter.
    int choose(const std::uint8_t *row, const std::uint8_t *prev, std::size_t n, std::size_t bpp,
               std::uint8_t *out);

private:
    std::size_t compressed_length(const std::uint8_t *data, std::size_t n);

    z_stream z_{};
    bool ok_ = false;
    std::vector<std::uint8_t> compressed_, candidates_[5];
    filters::DeflateLowerBound bound_;
    int last_ = 0; // the filter chosen for the row before
};

} // namespace png_out
