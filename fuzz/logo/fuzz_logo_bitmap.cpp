// The bytes are a logo file: the loader checks them against the real length, and a block it
// returns must give a picture of the header's size without reading past the block.
#include "logo/logo_bitmap.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size == 0) return 0;
    std::FILE *file = fmemopen(const_cast<std::uint8_t *>(data), size, "rb");
    if (!file) return 0;
    const LogoBlock block = read_logo_block(file);
    std::fclose(file);
    if (block.empty()) return 0;
    if (block.size() > size + 2) std::abort();
    LogoHeader header;
    if (!read_logo_header(block, header)) std::abort();
    const QImage image = logo_image(block);
    if (image.width() != header.width || image.height() != header.height) std::abort();
    return 0;
}
