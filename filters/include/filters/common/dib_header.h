// The BITMAPINFOHEADER of the device-independent bitmaps the plug-ins exchange, and the
// header block a reader hands to the imaging library.
#pragma once

#include "effects/pixel_block.h"
#include "platform/base/movable_memory.h"

#include <cstdint>

namespace filters {

using BitmapInfoHeader = zarn_effects::BitmapInfoHeader;

// Bytes of one row of `bits` per pixel, padded to 4 bytes.
constexpr std::uint64_t dib_stride(std::uint64_t width, std::uint32_t bits) {
    return ((bits * width + 31) / 32) * 4;
}

struct HeaderBlock {
    MemHandle handle = 0;
    BitmapInfoHeader *header = nullptr;
    unsigned char *colours = nullptr; // `entries` blue, green, red, 0 quads
};

// A new zero-filled, locked block with the common header values for a width x height image
// of `bits` per pixel and room for `entries` colour-table entries (colours used and important
// are set to `entries`); an empty HeaderBlock when it cannot be made.
HeaderBlock make_header_block(std::int32_t width, std::int32_t height, std::uint32_t bits,
                              std::uint32_t entries);
// Writes `entries` red, green, blue triples into the block's colour table as its quads.
void set_colour_table(HeaderBlock &block, const unsigned char *rgb, std::uint32_t entries);

} // namespace filters
