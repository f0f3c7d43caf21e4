#include "platform/gui/large_image.h"

#include "platform/base/large_block.h"

#include <cstdint>
#include <limits>

QImage NewLargeImage(int width, int height, QImage::Format format) {
    const int depth = QImage::toPixelFormat(format).bitsPerPixel();
    if (width <= 0 || height <= 0 || depth <= 0) return QImage();
    const std::int64_t row = (std::int64_t(width) * depth + 31) / 32 * 4;
    if (row > std::numeric_limits<int>::max() ||
        row > std::numeric_limits<std::int64_t>::max() / height)
        return QImage();
    unsigned char *pixels = AllocateLargeBlock(std::size_t(row * height));
    if (!pixels) return QImage();
    return QImage(pixels, width, height, qsizetype(row), format, FreeLargeBlock, pixels);
}
