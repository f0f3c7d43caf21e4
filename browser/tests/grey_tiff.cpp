/*
 * Builds the TIFF in one growing byte buffer: an 8-byte header, then for each page its directory
 * followed at once by its pixels. Each directory points to its own pixels and to the next
 * directory, so offsets are worked out from the buffer's size before anything of the page is
 * written.
 */
#include "grey_tiff.h"

namespace {

void put16(std::vector<std::uint8_t> &b, unsigned v) {
    b.push_back(std::uint8_t(v));
    b.push_back(std::uint8_t(v >> 8));
}

void put32(std::vector<std::uint8_t> &b, std::uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

} // namespace

std::vector<std::uint8_t> GreyTiff(int width, int height, int pages, int ramp) {
    std::vector<std::uint8_t> b = {'I', 'I', 42, 0};
    put32(b, 8);
    const std::uint32_t entries = 8, ifd_bytes = 2 + entries * 12 + 4;
    const std::uint32_t pixels = std::uint32_t(width * height);
    for (int page = 0; page < pages; ++page) {
        // For 4 by 2 pixels the first directory starts at 8 and takes 2 + 96 + 4 = 102 bytes, so
        // the pixels start at 110 and the next directory at 118.
        const std::uint32_t strip = std::uint32_t(b.size()) + ifd_bytes;
        const std::uint32_t next = page + 1 < pages ? strip + pixels : 0;
        put16(b, entries);
        // TIFF wants the entries in ascending tag order.
        const std::uint32_t tags[8][3] = {{256, 3, std::uint32_t(width)},
                                          {257, 3, std::uint32_t(height)},
                                          {258, 3, 8},
                                          {259, 3, 1},
                                          {262, 3, 1},
                                          {273, 4, strip},
                                          {278, 3, std::uint32_t(height)},
                                          {279, 4, pixels}};
        for (const auto &t : tags) {
            put16(b, t[0]);
            put16(b, t[1]);
            put32(b, 1);
            if (t[1] == 3) {
                // A 16-bit value fills the first half of the four-byte value field; the zero pads
                // the rest.
                put16(b, t[2]);
                put16(b, 0);
            } else {
                put32(b, t[2]);
            }
        }
        put32(b, next);
        for (std::uint32_t i = 0; i < pixels; ++i)
            b.push_back(std::uint8_t(page * 40 + int(i) * ramp));
    }
    return b;
}
