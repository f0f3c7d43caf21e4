// A photo-like picture made from a formula, for the tests and benchmarks of the image code.
#pragma once

#include <cstdint>
#include <vector>

namespace testing_support {

// Top-down rows of width * channels bytes: smooth gradients with a little noise.
std::vector<std::uint8_t> photo_pixels(int width, int height, int channels);

} // namespace testing_support
