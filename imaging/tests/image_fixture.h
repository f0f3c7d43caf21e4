// The image object tests: the imaging calls bound to the library itself, with the calls the
// tests look into recorded, a display of a chosen depth and a registry of their own.
#pragma once

#include "image/cpv2_image.h"
#include "testing/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace image_test {

struct RecordedCall {
    std::string name; // "decodeBlock", "reduceColors", "convertDepth"
    std::int32_t number = 0;
    std::string text;
};
std::vector<RecordedCall> &recorded_calls();

// A file of the PNG suite, used in place.
std::string pngsuite(const char *name);

class ImageObjectTest : public ::testing::Test {
protected:
    ImageObjectTest();
    ~ImageObjectTest() override;
    void set_display_bits(int bits);
    // The calls of that name recorded since the test began.
    std::vector<RecordedCall> calls_named(const std::string &name) const;

    testing_support::TempFolder folder{"imageobj"};
};

} // namespace image_test
