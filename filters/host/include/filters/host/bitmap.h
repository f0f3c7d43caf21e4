// A decoded picture as the plug-ins exchange it: a BITMAPINFOHEADER with its colour table and
// bottom-up rows padded to 4 bytes, plus the image fields a reader reported.
#pragma once

#include <cstdint>
#include <vector>

namespace filter_host {

struct Bitmap {
    std::vector<std::uint8_t> head; // header and colour table
    std::vector<std::uint8_t> rows; // bottom-up
    std::int32_t width = 0, height = 0;
    std::uint32_t bits = 0, stride = 0;
    std::int32_t screenWidth = 0, screenHeight = 0;
    std::int32_t frameCount = 0, loopCount = 0;
    std::uint32_t delayTime = 0, disposalMethod = 0, userInput = 0;
    std::int32_t transparentIndex = -1;
    std::uint32_t transparentColor = 0, imageFlags = 0;

    // Row y counted from the top of the picture.
    const std::uint8_t *row(std::int32_t y) const {
        return rows.data() + std::size_t(height - 1 - y) * stride;
    }
    // Colour-table entry i as blue, green, red, 0.
    const std::uint8_t *colour(std::uint32_t i) const { return head.data() + 40 + 4 * i; }
    std::uint32_t colours() const { return head.size() > 40 ? (head.size() - 40) / 4 : 0; }
};

} // namespace filter_host
