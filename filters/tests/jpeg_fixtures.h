// JPEG files made with libjpeg-turbo for the JPEG and Seattle FilmWorks reader tests, and the
// library's own decode of them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace filter_test {

struct JpegSpec {
    int width = 32, height = 24, components = 3;
    bool progressive = false;
    int quality = 85;
    int h_sampling = 2, v_sampling = 2; // of the first component
    int density_unit = 0, x_density = 1, y_density = 1;
    int restart_interval = 0; // MCUs between restart markers, 0 for none
    // Markers written after the header: (marker code, bytes).
    std::vector<std::pair<int, std::vector<std::uint8_t>>> markers;
};

// A test pattern (smooth gradients, so that JPEG keeps it recognisable), components per pixel.
std::vector<std::uint8_t> jpeg_pattern(int width, int height, int components);
std::vector<std::uint8_t> make_jpeg(const JpegSpec &spec);
// Top-down rows of blue, green, red (or grey) as libjpeg-turbo decodes them.
std::vector<std::vector<std::uint8_t>> decode_jpeg(const std::vector<std::uint8_t> &file);
// The same with the accurate integer IDCT and chroma replicated, not interpolated.
std::vector<std::vector<std::uint8_t>> decode_jpeg_plain(const std::vector<std::uint8_t> &file);
// The library's decode at 1/denominator of the size.
std::vector<std::vector<std::uint8_t>> decode_jpeg_scaled(const std::vector<std::uint8_t> &file,
                                                          unsigned denominator);

// The Seattle FilmWorks form of a baseline JPEG: its markers remapped, no Huffman tables.
std::vector<std::uint8_t> to_sfw(const std::vector<std::uint8_t> &jpeg);

} // namespace filter_test
