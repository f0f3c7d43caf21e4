// What the PNG reader and writer share: the Adam7 passes, the row filters and the chunk CRC.
#pragma once

#include <cstddef>
#include <cstdint>

namespace filters {

struct Adam7Pass {
    int row, column, row_step, column_step;
};
constexpr Adam7Pass kAdam7[7] = {{0, 0, 8, 8}, {0, 4, 8, 8}, {4, 0, 8, 4}, {0, 2, 4, 4},
                                 {2, 0, 4, 2}, {0, 1, 2, 2}, {1, 0, 2, 1}};

// Pixels of a pass along a dimension of `size` pixels.
inline std::uint64_t pass_extent(std::uint64_t size, int start, int step) {
    return size > std::uint64_t(start) ? (size - start + step - 1) / step : 0;
}

// Bytes of a packed row of `pixels` at `bits` per pixel.
inline std::uint64_t packed_bytes(std::uint64_t pixels, std::uint64_t bits) {
    return (pixels * bits + 7) / 8;
}

// The distances of p = a + b - c to a, b and c are |b - c|, |a - c| and |a + b - 2c|; written
// so, the choice compiles to conditional moves.
inline std::uint8_t paeth(int a, int b, int c) {
    const int da = b - c, db = a - c, dc = da + db;
    const int pa = da < 0 ? -da : da, pb = db < 0 ? -db : db, pc = dc < 0 ? -dc : dc;
    const int ab = pb < pa ? b : a, pab = pb < pa ? pb : pa;
    return static_cast<std::uint8_t>(pc < pab ? c : ab);
}

// Undoes `filter` on the n bytes of src into row (src may be row itself); prev is the
// reconstructed row above or null.
void unfilter_row(int filter, const std::uint8_t *src, std::uint8_t *row, const std::uint8_t *prev,
                  std::size_t n, std::size_t bpp);
// Writes row filtered with `filter` (0 to 4) into out; prev is the raw row above or null.
void filter_row(int filter, const std::uint8_t *row, const std::uint8_t *prev, std::uint8_t *out,
                std::size_t n, std::size_t bpp);

// Reads pixel x of a packed row of `bits` per pixel (bits 1, 2, 4, 8).
inline unsigned packed_pixel(const std::uint8_t *row, std::uint64_t x, unsigned bits) {
    const std::uint64_t bit = x * bits;
    const unsigned shift = 8 - bits - unsigned(bit & 7);
    return (row[bit >> 3] >> shift) & ((1u << bits) - 1);
}
inline void put_packed_pixel(std::uint8_t *row, std::uint64_t x, unsigned bits, unsigned v) {
    const std::uint64_t bit = x * bits;
    const unsigned shift = 8 - bits - unsigned(bit & 7);
    const unsigned mask = ((1u << bits) - 1) << shift;
    row[bit >> 3] = static_cast<std::uint8_t>((row[bit >> 3] & ~mask) | ((v << shift) & mask));
}

} // namespace filters
