#include "testing/photo_fixture.h"

#include <cstddef>

namespace testing_support {

std::vector<std::uint8_t> photo_pixels(int width, int height, int channels) {
    std::vector<std::uint8_t> p(std::size_t(width) * height * channels);
    std::uint32_t seed = 1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < channels; ++c) {
                seed = seed * 1103515245u + 12345u;
                p[(std::size_t(y) * width + x) * channels + c] =
                    std::uint8_t((x * (c + 1) / 4 + y / (c + 2) + ((seed >> 16) & 7)) & 0xFF);
            }
    return p;
}

} // namespace testing_support
