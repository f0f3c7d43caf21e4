/*
 * Supplies the sample inputs of the filter tests. The PNG comes from a directory set at build time
 * and may be absent, while the others are written to temporary files from bytes given or built
 * here.
 */
#include "fixtures.h"

#include "jpeg_fixtures.h"
#include "test_support.h"

#include <filesystem>

namespace filter_test {

// An empty result means that the directory is absent. sample_png passes it on, so a test must
// check for it before opening the file.
std::string pngsuite() {
    return std::filesystem::is_directory(TESSARY_PNGSUITE) ? TESSARY_PNGSUITE : "";
}

std::string sample_png() {
    const std::string dir = pngsuite();
    return dir.empty() ? "" : dir + "/basn3p08.png";
}

std::string sample_gif() {
    return temp_file("sample.gif",
                     {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80,
                      0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x21, 0xF9, 0x04,
                      0x01, 0x00, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x01,
                      0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B});
}

std::string sample_jpeg() {
    return temp_file("sample.jpg", make_jpeg(JpegSpec{}));
}

// Starts from the same default JpegSpec as sample_jpeg, so both samples derive from the same JPEG.
std::string sample_sfw() {
    return temp_file("sample.sfw", to_sfw(make_jpeg(JpegSpec{})));
}

std::string sample_swf() {
    // A 20 x 10 pixel movie of one empty frame: header, frame rectangle, rate, count, end.
    return temp_file("sample.swf",
                     {'F',  'W',  'S',  6,    21,   0,    0,    0,    0x60, 0x00, 0x0C, 0x80,
                      0x00, 0x3E, 0x80, 0x00, 0x0C, 0x01, 0x00, 0x40, 0x00, 0x00, 0x00});
}

} // namespace filter_test
