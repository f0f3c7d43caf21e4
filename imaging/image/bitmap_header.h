// Width, height and bit count of a bitmap information header as the imaging library hands it
// out (null for none: all 0).
#pragma once

#include "effects/pixel_block.h"

#include <cstdlib>

namespace image_header {

inline const zarn_effects::BitmapInfoHeader *info(const void *header) {
    return static_cast<const zarn_effects::BitmapInfoHeader *>(header);
}
inline int width(const void *header) {
    return header ? info(header)->biWidth : 0;
}
inline int height(const void *header) {
    return header ? std::abs(info(header)->biHeight) : 0;
}
inline int bits(const void *header) {
    return header ? info(header)->biBitCount : 0;
}

} // namespace image_header
