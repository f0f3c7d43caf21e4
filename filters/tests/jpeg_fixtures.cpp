#include "jpeg_fixtures.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

namespace filter_test {

std::vector<std::uint8_t> jpeg_pattern(int width, int height, int components) {
    std::vector<std::uint8_t> p(std::size_t(width) * height * components);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < components; ++c)
                p[(std::size_t(y) * width + x) * components + c] =
                    static_cast<std::uint8_t>((x * 255 / std::max(1, width - 1)) * (c % 2) +
                                              (y * 255 / std::max(1, height - 1)) * ((c + 1) % 2));
    return p;
}

std::vector<std::uint8_t> make_jpeg(const JpegSpec &s) {
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char *out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &out, &size);
    c.image_width = s.width;
    c.image_height = s.height;
    c.input_components = s.components;
    c.in_color_space = s.components == 1 ? JCS_GRAYSCALE : s.components == 4 ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, s.quality, TRUE);
    if (s.components == 3) {
        c.comp_info[0].h_samp_factor = s.h_sampling;
        c.comp_info[0].v_samp_factor = s.v_sampling;
    }
    c.density_unit = static_cast<UINT8>(s.density_unit);
    c.X_density = static_cast<UINT16>(s.x_density);
    c.Y_density = static_cast<UINT16>(s.y_density);
    if (s.progressive) jpeg_simple_progression(&c);
    jpeg_start_compress(&c, TRUE);
    for (const auto &[marker, bytes] : s.markers)
        jpeg_write_marker(&c, marker, bytes.data(), static_cast<unsigned>(bytes.size()));
    const auto pixels = jpeg_pattern(s.width, s.height, s.components);
    while (c.next_scanline < c.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(pixels.data() +
                                            std::size_t(c.next_scanline) * s.width * s.components);
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    std::vector<std::uint8_t> file(out, out + size);
    std::free(out);
    return file;
}

std::vector<std::vector<std::uint8_t>> decode_jpeg(const std::vector<std::uint8_t> &file) {
    jpeg_decompress_struct d;
    jpeg_error_mgr err;
    d.err = jpeg_std_error(&err);
    jpeg_create_decompress(&d);
    jpeg_mem_src(&d, file.data(), static_cast<unsigned long>(file.size()));
    jpeg_read_header(&d, TRUE);
    d.out_color_space = d.jpeg_color_space == JCS_GRAYSCALE ? JCS_GRAYSCALE : JCS_EXT_BGR;
    jpeg_start_decompress(&d);
    std::vector<std::vector<std::uint8_t>> rows(
        d.output_height, std::vector<std::uint8_t>(d.output_width * d.output_components));
    for (auto &r : rows) {
        JSAMPROW p = r.data();
        jpeg_read_scanlines(&d, &p, 1);
    }
    jpeg_finish_decompress(&d);
    jpeg_destroy_decompress(&d);
    return rows;
}

} // namespace filter_test
