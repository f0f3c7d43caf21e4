#include "filters/common/png_rows.h"

namespace filters {

void unfilter_row(int filter, std::uint8_t *row, const std::uint8_t *prev, std::size_t n,
                  std::size_t bpp) {
    for (std::size_t i = 0; i < n; ++i) {
        const int a = i >= bpp ? row[i - bpp] : 0;
        const int b = prev ? prev[i] : 0;
        const int c = prev && i >= bpp ? prev[i - bpp] : 0;
        switch (filter) {
        case 1:
            row[i] = static_cast<std::uint8_t>(row[i] + a);
            break;
        case 2:
            row[i] = static_cast<std::uint8_t>(row[i] + b);
            break;
        case 3:
            row[i] = static_cast<std::uint8_t>(row[i] + ((a + b) >> 1));
            break;
        case 4:
            row[i] = static_cast<std::uint8_t>(row[i] + paeth(a, b, c));
            break;
        default:
            break;
        }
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
