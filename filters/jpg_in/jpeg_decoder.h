// libjpeg-turbo behind a small C-style interface: a decoder reads from a CIOParent stream
// (or a memory block), keeps the COM, APP1 (EXIF) and APP13 (IPTC) markers it meets, and
// every call that reaches the codec recovers from its errors by a jump that crosses no C++
// frame with a destructor.
#pragma once

#include "dataio/io_parent.h"
#include "platform/base/movable_memory.h"

#include <cstddef>
#include <cstdint>

namespace jpg_in {

struct JpegDecoder;

// A decoder on `stream` from its current position, or on `size` bytes of memory; null
// without memory.
JpegDecoder *decoder_new(CIOParent *stream);
JpegDecoder *decoder_new_memory(const std::uint8_t *data, std::size_t size);
void decoder_delete(JpegDecoder *d);

struct JpegHeader {
    std::uint32_t width, height;
    int components;
    int colourSpace; // J_COLOR_SPACE of the file
    int densityUnit, xDensity, yDensity;
    bool samsung; // a comment that begins "SAMSUNG"
};

// Decodes at 1/denominator of the size (1, 2, 4 or 8); set before the header is read, which
// then reports the smaller size. False for another denominator or a decoder past its header.
bool decoder_set_scale(JpegDecoder *d, int denominator);
// Reads the header once; false on a codec error.
bool decoder_header(JpegDecoder *d, JpegHeader *out);
// Starts decompression to blue, green, red (or grey) rows; false on a codec error.
bool decoder_start(JpegDecoder *d);
// Decodes the next row into row; false on a codec error or past the last row.
bool decoder_row(JpegDecoder *d, std::uint8_t *row);
// Rows decoded so far.
std::uint32_t decoder_rows_done(const JpegDecoder *d);
// Bytes of one decoded row (3 a pixel, or 1 for grey).
std::uint32_t decoder_row_bytes(const JpegDecoder *d);
// Hands over the IPTC block ([size, 4 bytes big-endian][data]) or the EXIF block ([count, 4
// bytes little-endian][TIFF data]) captured at the header, or 0.
MemHandle decoder_take_iptc(JpegDecoder *d);
MemHandle decoder_take_exif(JpegDecoder *d);

} // namespace jpg_in
