/*
 * Allocates a bitmap header with its colour table behind it in one zeroed block, and fills the
 * table from RGB triples. The block is returned still locked, because header and colours point
 * into it.
 */
#include "filters/common/dib_header.h"

namespace filters {

HeaderBlock make_header_block(std::int32_t width, std::int32_t height, std::uint32_t bits,
                              std::uint32_t entries) {
    HeaderBlock b;
    b.handle = mem_alloc(kMemMoveable | kMemZeroInit, 40 + 4 * std::size_t(entries));
    auto *p = static_cast<unsigned char *>(mem_lock(b.handle));
    if (!p) {
        mem_free(b.handle);
        return HeaderBlock{};
    }
    b.header = reinterpret_cast<BitmapInfoHeader *>(p);
    b.colours = p + 40;
    b.header->biSize = 40;
    b.header->biWidth = width;
    b.header->biHeight = height;
    b.header->biPlanes = 1;
    b.header->biBitCount = static_cast<std::uint16_t>(bits);
    // The product is formed in 64 bits and then cut to the 32 bits of the header field.
    b.header->biSizeImage =
        static_cast<std::uint32_t>(dib_stride(width, bits) * std::uint64_t(height));
    b.header->biClrUsed = b.header->biClrImportant = entries;
    return b;
}

void set_colour_table(HeaderBlock &block, const unsigned char *rgb, std::uint32_t entries) {
    for (std::uint32_t i = 0; i < entries; ++i) {
        // Colours are stored blue first: 10, 20, 30 becomes 30, 20, 10. The fourth byte keeps its
        // zero from the allocation.
        block.colours[i * 4] = rgb[i * 3 + 2];
        block.colours[i * 4 + 1] = rgb[i * 3 + 1];
        block.colours[i * 4 + 2] = rgb[i * 3];
    }
}

} // namespace filters
