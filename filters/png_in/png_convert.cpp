// Row conversion to bitmap layout: BGR and BGRA, 16-bit samples by their high byte, 2-bit
// pixels widened to 4 bits, grey with alpha as grey.
#include "filters/common/png_rows.h"
#include "filters/png_in/png_record.h"

#include <cstring>

namespace png_in {

unsigned output_bits(const PngRecord &r) {
    unsigned bits = r.depth == 16 ? 8 : r.depth == 2 ? 4 : r.depth;
    if (r.colourType == 2) bits *= 3;
    if (r.colourType == 6) bits *= 4;
    return bits;
}

namespace {

// Red, green, blue (and alpha) samples of `step` bytes as blue, green, red (and alpha) bytes;
// the sizes are constants, so that a pixel is a few moves.
template <unsigned channels, unsigned step>
void blue_first(const std::uint8_t *src, std::uint8_t *out, std::uint64_t w) {
    for (std::uint64_t x = 0; x < w; ++x, src += channels * step, out += channels) {
        out[0] = src[2 * step], out[1] = src[step], out[2] = src[0];
        if constexpr (channels == 4) out[3] = src[3 * step];
    }
}

} // namespace

void convert_row(const PngRecord &r, const std::uint8_t *src, std::uint8_t *out) {
    const std::uint64_t w = r.width;
    const unsigned step = r.depth == 16 ? 2 : 1; // bytes per sample; the high byte comes first
    switch (r.colourType) {
    case 2:
        (step == 2 ? blue_first<3, 2> : blue_first<3, 1>)(src, out, w);
        break;
    case 6:
        (step == 2 ? blue_first<4, 2> : blue_first<4, 1>)(src, out, w);
        break;
    case 4:
        for (std::uint64_t x = 0; x < w; ++x)
            out[x] = src[x * 2 * step];
        break;
    default:
        if (r.depth == 16) {
            for (std::uint64_t x = 0; x < w; ++x)
                out[x] = src[x * 2];
        } else if (r.depth == 2) {
            for (std::uint64_t x = 0; x < w; ++x)
                filters::put_packed_pixel(out, x, 4, filters::packed_pixel(src, x, 2));
        } else {
            std::memcpy(out, src, row_bytes(r));
        }
    }
}

} // namespace png_in
