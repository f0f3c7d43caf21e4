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

void filter_row(int filter, const std::uint8_t *row, const std::uint8_t *prev, std::uint8_t *out,
                std::size_t n, std::size_t bpp) {
    for (std::size_t i = 0; i < n; ++i) {
        const int a = i >= bpp ? row[i - bpp] : 0;
        const int b = prev ? prev[i] : 0;
        const int c = prev && i >= bpp ? prev[i - bpp] : 0;
        int predictor = 0;
        switch (filter) {
        case 1:
            predictor = a;
            break;
        case 2:
            predictor = b;
            break;
        case 3:
            predictor = (a + b) >> 1;
            break;
        case 4:
            predictor = paeth(a, b, c);
            break;
        default:
            break;
        }
        out[i] = static_cast<std::uint8_t>(row[i] - predictor);
    }
}

} // namespace filters
