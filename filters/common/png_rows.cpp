#include "filters/common/png_rows.h"

#include <cstring>

namespace filters {

// One loop per filter: the choice is made once a row, not once a byte.
void unfilter_row(int filter, const std::uint8_t *src, std::uint8_t *row, const std::uint8_t *prev,
                  std::size_t n, std::size_t bpp) {
    const std::size_t lead = bpp < n ? bpp : n;
    switch (filter) {
    case 1:
        for (std::size_t i = 0; i < lead; ++i)
            row[i] = src[i];
        for (std::size_t i = bpp; i < n; ++i)
            row[i] = std::uint8_t(src[i] + row[i - bpp]);
        break;
    case 2:
        if (prev)
            for (std::size_t i = 0; i < n; ++i)
                row[i] = std::uint8_t(src[i] + prev[i]);
        else if (src != row)
            std::memcpy(row, src, n);
        break;
    case 3:
        for (std::size_t i = 0; i < lead; ++i)
            row[i] = std::uint8_t(src[i] + (prev ? prev[i] >> 1 : 0));
        if (prev)
            for (std::size_t i = lead; i < n; ++i)
                row[i] = std::uint8_t(src[i] + ((row[i - bpp] + prev[i]) >> 1));
        else
            for (std::size_t i = lead; i < n; ++i)
                row[i] = std::uint8_t(src[i] + (row[i - bpp] >> 1));
        break;
    case 4:
        if (!prev) { // Paeth with nothing above is Sub
            unfilter_row(1, src, row, prev, n, bpp);
            break;
        }
        for (std::size_t i = 0; i < lead; ++i)
            row[i] = std::uint8_t(src[i] + prev[i]);
        for (std::size_t i = lead; i < n; ++i)
            row[i] = std::uint8_t(src[i] + paeth(row[i - bpp], prev[i], prev[i - bpp]));
        break;
    default:
        if (src != row) std::memcpy(row, src, n);
        break;
    }
}

// One loop per filter, as for unfiltering; the first pixel has no left neighbour.
void filter_row(int filter, const std::uint8_t *row, const std::uint8_t *prev, std::uint8_t *out,
                std::size_t n, std::size_t bpp) {
    const std::size_t lead = bpp < n ? bpp : n;
    switch (filter) {
    case 1:
        for (std::size_t i = 0; i < lead; ++i)
            out[i] = row[i];
        for (std::size_t i = bpp; i < n; ++i)
            out[i] = std::uint8_t(row[i] - row[i - bpp]);
        return;
    case 2:
        for (std::size_t i = 0; i < n; ++i)
            out[i] = std::uint8_t(row[i] - (prev ? prev[i] : 0));
        return;
    case 3:
        for (std::size_t i = 0; i < lead; ++i)
            out[i] = std::uint8_t(row[i] - ((prev ? prev[i] : 0) >> 1));
        for (std::size_t i = lead; i < n; ++i)
            out[i] = std::uint8_t(row[i] - ((row[i - bpp] + (prev ? prev[i] : 0)) >> 1));
        return;
    case 4:
        if (!prev) { // Paeth with nothing above is Sub
            filter_row(1, row, prev, out, n, bpp);
            return;
        }
        for (std::size_t i = 0; i < lead; ++i)
            out[i] = std::uint8_t(row[i] - prev[i]);
        for (std::size_t i = lead; i < n; ++i)
            out[i] = std::uint8_t(row[i] - paeth(row[i - bpp], prev[i], prev[i - bpp]));
        return;
    default:
        std::memcpy(out, row, n);
    }
}

} // namespace filters
