// The fields of the shared ImageHandle record that the readers fill, under the names the
// readers use for them.
#pragma once

#include "effects/image_handle.h"
#include "filters/common/dib_header.h"

#include <cstdint>

namespace filters {

using zarn_effects::ImageHandle;

constexpr std::uint32_t kFlagSeveralFrames = 1;
constexpr std::uint32_t kFlagGlobalPalette = 2;
constexpr std::uint32_t kFlagLocalPalette = 4;
constexpr std::uint32_t kFlagFromFlash = 8;

struct ImageFields {
    std::int32_t width = 0, height = 0;
    std::int32_t screenWidth = 0, screenHeight = 0;
    std::int32_t frameCount = 1, loopCount = 1;
    std::uint16_t delayTime = 0;
    std::uint8_t disposalMethod = 0, userInput = 0;
    std::int32_t transparentIndex = -1;
    std::uint32_t transparentColor = 0;
    std::uint32_t imageFlags = 0;
};

// Stores the header block (left locked, owned by the image from now on) and the fields.
void write_image_fields(ImageHandle &image, MemHandle header, const ImageFields &f);
// The single-image values for a width x height picture.
ImageFields still_image(std::int32_t width, std::int32_t height);

} // namespace filters
