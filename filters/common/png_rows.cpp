#include "filters/common/png_rows.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace filters {

#if defined(__SSE2__)
namespace {

__m128i absolute(__m128i x) {
    return _mm_max_epi16(x, _mm_sub_epi16(_mm_setzero_si128(), x));
}

__m128i choose(__m128i mask, __m128i yes, __m128i no) {
    return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}

// Bytes [0, n) of `from` as words.
void widen(const std::uint8_t *from, std::size_t n, std::uint16_t *to) {
    std::size_t i = 0;
    for (; i + 16 <= n; i += 16) {
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + i));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(to + i),
                         _mm_unpacklo_epi8(b, _mm_setzero_si128()));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(to + i + 8),
                         _mm_unpackhi_epi8(b, _mm_setzero_si128()));
    }
    for (; i < n; ++i)
        to[i] = from[i];
}

// Words [0, n) of `from`, each below 256, as bytes.
void narrow(const std::uint16_t *from, std::size_t n, std::uint8_t *to) {
    std::size_t i = 0;
    for (; i + 16 <= n; i += 16)
        _mm_storeu_si128(
            reinterpret_cast<__m128i *>(to + i),
            _mm_packus_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i *>(from + i)),
                             _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + i + 8))));
    for (; i < n; ++i)
        to[i] = std::uint8_t(from[i]);
}

// Paeth on whole pixels of 3 or 4 bytes (a row of them is a whole number of pixels), their
// channels side by side in 16-bit lanes: the chain from pixel to pixel is one step, not bpp.
// The rows are widened to words a stretch at a time ahead of the chain (and its results
// narrowed after it), so that a pixel is one load from each row and one store; at 3 bytes a
// pixel the fourth lane carries the next pixel's first channel, whose result the next pixel
// overwrites. The source stretch is read before the row's is written, so src may be row.
template <std::size_t Bpp>
void unfilter_paeth_pixels(const std::uint8_t *src, std::uint8_t *row, const std::uint8_t *prev,
                           std::size_t n) {
    constexpr std::size_t kStretch = 192; // bytes, whole pixels of 3 and of 4
    alignas(16) std::uint16_t up[kStretch + 4] = {}, in[kStretch + 4] = {}, out[kStretch + 4] = {};
    const __m128i low_byte = _mm_set1_epi16(0xFF);
    __m128i a = _mm_setzero_si128(), c = _mm_setzero_si128();
    const std::size_t whole = n - n % Bpp;
    for (std::size_t at = 0; at < whole; at += kStretch) {
        const std::size_t len = whole - at < kStretch ? whole - at : kStretch;
        widen(prev + at, len, up);
        widen(src + at, len, in);
        for (std::size_t i = 0; i < len; i += Bpp) {
            const __m128i b = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(up + i));
            const __m128i d = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(in + i));
            __m128i pa = _mm_sub_epi16(b, c), pb = _mm_sub_epi16(a, c);
            __m128i pc = absolute(_mm_add_epi16(pa, pb));
            pa = absolute(pa);
            pb = absolute(pb);
            const __m128i smallest = _mm_min_epi16(pc, _mm_min_epi16(pa, pb));
            // Ties go to a, then b, as in the scalar rule.
            const __m128i nearest = choose(_mm_cmpeq_epi16(smallest, pa), a,
                                           choose(_mm_cmpeq_epi16(smallest, pb), b, c));
            a = _mm_and_si128(_mm_add_epi16(d, nearest), low_byte);
            c = b;
            _mm_storel_epi64(reinterpret_cast<__m128i *>(out + i), a);
        }
        narrow(out, len, row + at);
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
