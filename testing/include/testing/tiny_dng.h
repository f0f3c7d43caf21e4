// A small DNG camera raw file, for the tests and benchmarks of the raw decoder: an 8-bit RGB
// preview in the first directory and a 16-bit raw picture under an RGGB colour filter in its
// sub-directory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

struct TinyDng {
    int previewWidth = 64, previewHeight = 48;
    std::uint8_t previewRgb[3] = {200, 30, 40};
    int rawWidth = 32, rawHeight = 24;
    // Every photosite's value; the filter's colours then give the picture its colour.
    std::uint16_t red = 40000, green = 20000, blue = 8000;
    std::string make = "Tessary", model = "Test";
    bool withPreview = true;
    // A JPEG file as the preview in place of the RGB one (its size then given by the file).
    std::vector<std::uint8_t> previewJpeg;
};

std::vector<std::uint8_t> MakeTinyDng(const TinyDng &dng);

} // namespace testing_support
