// The PNG writer's handle and the steps behind its exports.
#pragma once

#include "filters/common/output_plugin.h"

#include <vector>

namespace png_out {

struct PngWriteHandle {
    filters::WriteHead head;
    std::uint8_t ihdr[13];
    std::uint32_t width, height;
    std::uint8_t depth, colourType, interlace;
    std::int32_t filter;  // 0 to 4, or 5 for the per-row choice
    std::uint8_t written; // the image block was written
};

// Writes one chunk (length, type, data, CRC) in one write.
bool write_chunk(CIOParent *s, const char *type, const std::uint8_t *data, std::uint32_t length);
// Filters and compresses the rows (top row last in memory, `stride` apart) into IDAT data;
// empty when memory runs out or compression fails.
bool encode_image(const PngWriteHandle &w, const std::uint8_t *rows, std::uint32_t stride,
                  std::vector<std::uint8_t> &idat);

} // namespace png_out
