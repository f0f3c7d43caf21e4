// Every candidate is filtered, but compressed only when it can still win: the filter of the row
// before is tried first, since it usually wins again; a later candidate is passed over when it
// repeats an earlier one of lower number (same length, loses the tie) or when a lower bound of its
// length already rules it out.
#include "filters/png_out/filter_choice.h"

#include "filters/common/png_rows.h"

#include <cstring>

namespace png_out {

// One stream, reset for every row: a reset gives the same output as a fresh stream at the
// default level, without setting up its memory again.
FilterChooser::FilterChooser() {
    ok_ = deflateInit(&z_, Z_DEFAULT_COMPRESSION) == Z_OK;
}

FilterChooser::~FilterChooser() {
    if (ok_) deflateEnd(&z_);
}

// The compressed length of data, or the size of the output buffer when it does not fit.
std::size_t FilterChooser::compressed_length(const std::uint8_t *data, std::size_t n) {
    compressed_.resize(compressBound(n));
    if (!ok_ || deflateReset(&z_) != Z_OK) return compressed_.size();
    z_.next_in = const_cast<std::uint8_t *>(data);
    z_.avail_in = static_cast<uInt>(n);
    z_.next_out = compressed_.data();
    z_.avail_out = static_cast<uInt>(compressed_.size());
    return deflate(&z_, Z_FINISH) == Z_STREAM_END ? z_.total_out : compressed_.size();
}

int FilterChooser::choose(const std::uint8_t *row, const std::uint8_t *prev, std::size_t n,
                          std::size_t bpp, std::uint8_t *out) {
    int order[5] = {last_};
    for (int f = 0, k = 1; f <= 4; ++f)
        if (f != last_) order[k++] = f;
    std::size_t best = 0, first = 0;
    int chosen = last_;
    for (int k = 0; k < 5; ++k) {
        const int f = order[k];
        std::vector<std::uint8_t> &c = candidates_[f];
        c.resize(n);
        filters::filter_row(f, row, prev, c.data(), n, bpp);
        if (k == 0) {
            best = first = compressed_length(c.data(), n);
            continue;
        }
        bool repeat = false;
        for (int j = 0; j < k && !repeat; ++j)
            repeat = order[j] < f && std::memcmp(candidates_[order[j]].data(), c.data(), n) == 0;
        if (repeat) continue;
        std::size_t cost;
        if (std::memcmp(candidates_[order[0]].data(), c.data(), n) == 0) {
            cost = first;
        } else {
            const std::size_t win_below = f < chosen ? best + 1 : best;
            if (bound_.at_least(c.data(), n, win_below)) continue;
            cost = compressed_length(c.data(), n);
        }
        if (cost < best || (cost == best && f < chosen)) best = cost, chosen = f;
    }
    std::memcpy(out, candidates_[chosen].data(), n);
    return last_ = chosen;
}

} // namespace png_out
