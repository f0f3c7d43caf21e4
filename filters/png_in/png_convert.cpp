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

void convert_row(const PngRecord &r, const std::uint8_t *src, std::uint8_t *out) {
    const std::uint64_t w = r.width;
    const unsigned step = r.depth == 16 ? 2 : 1; // bytes per sample; the high byte comes first
    switch (r.colourType) {
    case 2:
    case 6: {
        const unsigned channels = r.colourType == 2 ? 3 : 4;
        for (std::uint64_t x = 0; x < w; ++x, src += channels * step) {
            std::uint8_t *px = out + x * channels;
            px[0] = src[2 * step], px[1] = src[step], px[2] = src[0];
            if (channels == 4) px[3] = src[3 * step];
        }
        break;
    }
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
