#include "filters/common/png_rows.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace filters {

#if defined(__SSE2__)
namespace {

// The bytes are joined in a register: a 3-byte copy into a word on the stack makes the
// word's load wait for two smaller stores to retire, once per pixel.
template <std::size_t Bpp> __m128i load_pixel(const std::uint8_t *p) {
    std::uint32_t v = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16;
    if constexpr (Bpp == 4) v |= std::uint32_t(p[3]) << 24;
    return _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(v)), _mm_setzero_si128());
}

__m128i absolute(__m128i x) {
    return _mm_max_epi16(x, _mm_sub_epi16(_mm_setzero_si128(), x));
}

__m128i choose(__m128i mask, __m128i yes, __m128i no) {
    return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}

// Paeth on whole pixels of 3 or 4 bytes (a row of them is a whole number of pixels), their
// channels side by side in 16-bit lanes: the chain from pixel to pixel is one step, not bpp.
template <std::size_t Bpp>
void unfilter_paeth_pixels(const std::uint8_t *src, std::uint8_t *row, const std::uint8_t *prev,
                           std::size_t n) {
    __m128i a = _mm_setzero_si128(), c = _mm_setzero_si128();
    for (std::size_t i = 0; i + Bpp <= n; i += Bpp) {
        const __m128i b = load_pixel<Bpp>(prev + i);
        const __m128i d = load_pixel<Bpp>(src + i);
        __m128i pa = _mm_sub_epi16(b, c), pb = _mm_sub_epi16(a, c);
        __m128i pc = absolute(_mm_add_epi16(pa, pb));
        pa = absolute(pa);
        pb = absolute(pb);
        const __m128i smallest = _mm_min_epi16(pc, _mm_min_epi16(pa, pb));
        // Ties go to a, then b, as in the scalar rule.
        const __m128i nearest =
            choose(_mm_cmpeq_epi16(smallest, pa), a, choose(_mm_cmpeq_epi16(smallest, pb), b, c));
        a = _mm_and_si128(_mm_add_epi16(d, nearest), _mm_set1_epi16(0xFF));
        c = b;
        const std::uint32_t out = std::uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(a, a)));
        std::memcpy(row + i, &out, Bpp);
    }
}

} // namespace
#endif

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
#if defined(__SSE2__)
        if (bpp == 3 || bpp == 4) {
            if (bpp == 3)
                unfilter_paeth_pixels<3>(src, row, prev, n);
            else
                unfilter_paeth_pixels<4>(src, row, prev, n);
            break;
        }
#endif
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
