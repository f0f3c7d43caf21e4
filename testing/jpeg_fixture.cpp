#include "testing/jpeg_fixture.h"

#include "testing/photo_fixture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <stdexcept>

namespace testing_support {

std::vector<std::uint8_t> encode_jpeg(const JpegFixture &f,
                                      const std::vector<std::uint8_t> &pixels) {
    const std::size_t row_bytes = std::size_t(f.width) * f.components;
    if (f.width <= 0 || f.height <= 0 || pixels.size() < row_bytes * f.height)
        throw std::invalid_argument("JPEG fixture: fewer pixels than the size needs");
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char *out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &out, &size);
    c.image_width = static_cast<JDIMENSION>(f.width);
    c.image_height = static_cast<JDIMENSION>(f.height);
    c.input_components = f.components;
    c.in_color_space = f.components == 1 ? JCS_GRAYSCALE : f.components == 4 ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, f.quality, TRUE);
    if (f.components == 3) {
        c.comp_info[0].h_samp_factor = f.h_sampling;
        c.comp_info[0].v_samp_factor = f.v_sampling;
    }
    c.density_unit = static_cast<UINT8>(f.density_unit);
    c.X_density = static_cast<UINT16>(f.x_density);
    c.Y_density = static_cast<UINT16>(f.y_density);
    c.restart_interval = static_cast<unsigned>(f.restart_interval);
    if (f.progressive) jpeg_simple_progression(&c);
    jpeg_start_compress(&c, TRUE);
    for (const auto &[marker, bytes] : f.markers)
        jpeg_write_marker(&c, marker, bytes.data(), static_cast<unsigned>(bytes.size()));
    while (c.next_scanline < c.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(pixels.data() + c.next_scanline * row_bytes);
        jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    std::vector<std::uint8_t> file(out, out + size);
    std::free(out);
    return file;
}

std::vector<std::uint8_t> exif_with_thumbnail(const std::vector<std::uint8_t> &thumbnail) {
    std::vector<std::uint8_t> b = {'E', 'x', 'i', 'f', 0, 0};
    const auto put16 = [&b](unsigned v) {
        b.push_back(std::uint8_t(v));
        b.push_back(std::uint8_t(v >> 8));
    };
    const auto put32 = [&](std::uint32_t v) {
        put16(v & 0xFFFF);
        put16(v >> 16);
    };
    // Little-endian TIFF: an empty first directory at 8, the second at 14, the JPEG after it.
    const std::uint32_t second = 14, data = second + 2 + 2 * 12 + 4;
    b.insert(b.end(), {'I', 'I', 42, 0});
    put32(8);
    put16(0);
    put32(second);
    put16(2);
    put16(0x201);
    put16(4);
    put32(1);
    put32(data);
    put16(0x202);
    put16(4);
    put32(1);
    put32(std::uint32_t(thumbnail.size()));
    put32(0);
    b.insert(b.end(), thumbnail.begin(), thumbnail.end());
    return b;
}

std::vector<std::uint8_t> to_j6i(const std::vector<std::uint8_t> &jpeg, const std::string &maker) {
    std::vector<std::uint8_t> j6i(kJ6iDataOffset + jpeg.size(), 0);
    const std::uint8_t signature[8] = {0x80, 0x3E, 0x44, 0x53, 'C', 'I', 'M', 0};
    std::copy(signature, signature + 8, j6i.begin());
    j6i[58] = kJ6iDataOffset >> 8; // big-endian at byte 56
    for (std::size_t i = 0; i < maker.size() && 77 + i < kJ6iDataOffset; ++i)
        j6i[77 + i] = std::uint8_t(maker[i]);
    std::copy(jpeg.begin(), jpeg.end(), j6i.begin() + kJ6iDataOffset);
    return j6i;
}

std::vector<std::uint8_t> exif_with_photo_thumbnail(int width, int height) {
    JpegFixture thumbnail;
    thumbnail.width = width, thumbnail.height = height;
    return exif_with_thumbnail(encode_jpeg(thumbnail, photo_pixels(width, height, 3)));
}

} // namespace testing_support
