// A picture whose pixels live in a large block (platform/base/large_block.h): a photograph
// converted into it faults its memory in 2 MiB steps. Null when the sides are not positive or
// memory runs out; the pixels are not cleared.
#pragma once

#include <QImage>

QImage NewLargeImage(int width, int height, QImage::Format format);
