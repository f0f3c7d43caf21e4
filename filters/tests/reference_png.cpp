/*
 * Decodes a PNG file through libpng into converted rows, keeping the header fields and palette as
 * the file states them. decode_with_libpng owns the file handle and closes it whether decode
 * succeeds or not. decode reads the header first, then sets the row conversions it calls for,
 * reads the image, and passes 2-bit rows to widen_2bit last.
 */
#include "reference_png.h"

#include <csetjmp>
#include <cstdio>
#include <png.h>

namespace filter_test {

namespace {

// Turns four pixels per byte into two. At width 5 a first byte of 0x1B holds pixels 0, 1, 2, 3 and
// becomes 0x01 0x23; the fifth pixel fills a high nibble and the low one stays zero.
void widen_2bit(std::vector<std::uint8_t> &row, std::uint32_t width) {
    std::vector<std::uint8_t> out((width + 1) / 2, 0);
    for (std::uint32_t x = 0; x < width; ++x) {
        const unsigned v = (row[x / 4] >> (6 - 2 * (x % 4))) & 3;
        out[x / 2] |= static_cast<std::uint8_t>(v << (x % 2 ? 0 : 4));
    }
    row.swap(out);
}

bool decode(FILE *f, ReferencePng &out) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to this point, so a failure in a later call ends in
    // this cleanup.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_init_io(png, f);
    png_read_info(png, info);
    out.width = png_get_image_width(png, info);
    out.height = png_get_image_height(png, info);
    out.colour_type = png_get_color_type(png, info);
    out.depth = png_get_bit_depth(png, info);
    png_colorp palette = nullptr;
    int entries = 0;
    if (png_get_PLTE(png, info, &palette, &entries))
        for (int i = 0; i < entries; ++i)
            out.palette.insert(out.palette.end(),
                               {palette[i].red, palette[i].green, palette[i].blue});
    if (out.depth == 16) png_set_strip_16(png);
    if (out.colour_type & PNG_COLOR_MASK_COLOR) png_set_bgr(png);
    if (out.colour_type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_strip_alpha(png);
    png_set_interlace_handling(png);
    // Has to come after the transformations are set, because the row size read next must be that
    // of converted rows.
    png_read_update_info(png, info);
    const std::size_t n = png_get_rowbytes(png, info);
    out.rows.assign(out.height, std::vector<std::uint8_t>(n));
    std::vector<png_bytep> pointers;
    for (auto &r : out.rows)
        pointers.push_back(r.data());
    png_read_image(png, pointers.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    if (out.depth == 2)
        for (auto &r : out.rows)
            widen_2bit(r, out.width);
    return true;
}

} // namespace

bool decode_with_libpng(const std::string &path, ReferencePng &out) {
    FILE *f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    const bool ok = decode(f, out);
    std::fclose(f);
    return ok;
}

} // namespace filter_test
