#include "jpeg_fixtures.h"

#include "testing/jpeg_fixture.h"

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
    testing_support::JpegFixture fixture;
    fixture.width = s.width;
    fixture.height = s.height;
    fixture.components = s.components;
    fixture.quality = s.quality;
    fixture.progressive = s.progressive;
    fixture.h_sampling = s.h_sampling;
    fixture.v_sampling = s.v_sampling;
    fixture.density_unit = s.density_unit;
    fixture.x_density = s.x_density;
    fixture.y_density = s.y_density;
    fixture.restart_interval = s.restart_interval;
    fixture.markers = s.markers;
    return testing_support::encode_jpeg(fixture, jpeg_pattern(s.width, s.height, s.components));
}

static std::vector<std::vector<std::uint8_t>> decode(const std::vector<std::uint8_t> &file,
                                                     bool plain, unsigned denominator = 1) {
    jpeg_decompress_struct d;
    jpeg_error_mgr err;
    d.err = jpeg_std_error(&err);
    jpeg_create_decompress(&d);
    jpeg_mem_src(&d, file.data(), static_cast<unsigned long>(file.size()));
    jpeg_read_header(&d, TRUE);
    d.out_color_space = d.jpeg_color_space == JCS_GRAYSCALE ? JCS_GRAYSCALE : JCS_EXT_BGR;
    if (plain) {
        d.do_fancy_upsampling = FALSE;
        d.dct_method = JDCT_ISLOW;
    }
    d.scale_num = 1;
    d.scale_denom = denominator;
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

std::vector<std::vector<std::uint8_t>> decode_jpeg(const std::vector<std::uint8_t> &file) {
    return decode(file, false);
}

std::vector<std::vector<std::uint8_t>> decode_jpeg_plain(const std::vector<std::uint8_t> &file) {
    return decode(file, true);
}

std::vector<std::vector<std::uint8_t>> decode_jpeg_scaled(const std::vector<std::uint8_t> &file,
                                                          unsigned denominator) {
    return decode(file, false, denominator);
}

static std::uint8_t remap(std::uint8_t code) {
    switch (code) {
    case 0xD8:
        return 0xC8;
    case 0xD9:
        return 0xC9;
    case 0xDA:
        return 0xCA;
    case 0xDB:
        return 0xCB;
    case 0xE0:
        return 0xD0;
    case 0xC0:
        return 0xA0;
    default:
        return code;
    }
}

std::vector<std::uint8_t> to_sfw(const std::vector<std::uint8_t> &jpeg) {
    std::vector<std::uint8_t> out = {'S', 'F', 'W', '9', '4', 'A', ' ', 'p', 'i', 'c', 0, 0};
    out.insert(out.end(), {0xFF, 0xC8});
    std::size_t at = 2;
    while (at + 4 <= jpeg.size()) {
        const std::uint8_t code = jpeg[at + 1];
        const std::size_t length = (jpeg[at + 2] << 8) | jpeg[at + 3];
        if (code != 0xC4) {
            out.insert(out.end(), {0xFF, remap(code)});
            out.insert(out.end(), jpeg.begin() + at + 2, jpeg.begin() + at + 2 + length);
        }
        at += 2 + length;
        if (code == 0xDA) break;
    }
    out.insert(out.end(), jpeg.begin() + at, jpeg.end() - 2);
    out.insert(out.end(), {0xFF, 0xC9});
    return out;
}

} // namespace filter_test
