// JPEG files made with libjpeg-turbo from given pixels, for the tests and benchmarks of the
// readers that take JPEG data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

struct JpegFixture {
    int width = 8, height = 8, components = 3; // 1 grey, 3 RGB, 4 CMYK
    int quality = 90;
    bool progressive = false;
    int h_sampling = 2, v_sampling = 2; // of the first of three components
    int density_unit = 0, x_density = 1, y_density = 1;
    int restart_interval = 0; // MCUs between restart markers, 0 for none
    // Markers written after the header: (marker code, bytes).
    std::vector<std::pair<int, std::vector<std::uint8_t>>> markers;
};

// pixels: top-down rows of width * components bytes each.
std::vector<std::uint8_t> encode_jpeg(const JpegFixture &fixture,
                                      const std::vector<std::uint8_t> &pixels);

// An APP1 EXIF segment (to write as marker 0xE1) whose second directory holds `thumbnail`, a
// JPEG, as the picture's embedded thumbnail.
std::vector<std::uint8_t> exif_with_thumbnail(const std::vector<std::uint8_t> &thumbnail);
// The same segment holding a width x height JPEG of the photo-like picture (photo_fixture.h), as
// a camera embeds a small copy of its picture.
std::vector<std::uint8_t> exif_with_photo_thumbnail(int width, int height);

// The JPEG inside a J6I camera container: the container's signature, the data at byte 256 and
// `maker` at byte 77.
constexpr std::size_t kJ6iDataOffset = 256;
std::vector<std::uint8_t> to_j6i(const std::vector<std::uint8_t> &jpeg, const std::string &maker);

} // namespace testing_support
