/*
 * Spreads a set of image fields over an image handle, overwriting its flags and current frame with
 * 0. The header handle is stored as it is, not copied.
 */
#include "filters/common/image_fields.h"

namespace filters {

void write_image_fields(ImageHandle &image, MemHandle header, const ImageFields &f) {
    image.header = header;
    image.flags = 0;
    image.width = f.width;
    image.height = f.height;
    image.baseWidth = f.screenWidth;
    image.baseHeight = f.screenHeight;
    image.libWord84 = f.frameCount;
    image.libWord88 = 0; // current frame
    image.libWord92 = f.loopCount;
    image.libWord96 = f.delayTime;
    image.libByte100 = f.disposalMethod;
    image.libByte101 = f.userInput;
    image.transparencyMode = f.transparentIndex;
    image.keyColor = f.transparentColor;
    image.libWord112 = f.imageFlags;
}

// The screen is as large as the image itself, and the other fields keep their defaults.
ImageFields still_image(std::int32_t width, std::int32_t height) {
    ImageFields f;
    f.width = f.screenWidth = width;
    f.height = f.screenHeight = height;
    return f;
}

} // namespace filters
