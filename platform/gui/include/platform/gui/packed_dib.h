// Packed device-independent bitmaps in movable memory blocks: a 40-byte header, a colour table
// of 256 blue, green, red, 0 quads at 8 bits (none at 24 and 32), then rows padded to 4 bytes,
// bottom row first, pixels blue, green, red (and a zero byte at 32 bits).
#pragma once

#include "platform/base/movable_memory.h"

#include <QImage>

#include <cstddef>
#include <cstdint>

// The header's size: the colour table or the rows follow it.
constexpr std::size_t PACKED_DIB_HEADER_BYTES = 40;

// The image's rows from `first_row` (counted from the top), `row_count` of them (0 or less: to
// the bottom), as a new unlocked movable block of 8, 24 or 32 bits per pixel; at 8 bits the
// colours are reduced to a table of at most 256. 0 when the depth is another, the first row
// lies outside the image or memory runs out.
MemHandle export_packed_dib(const QImage &image, int bits_per_pixel, int first_row = 0,
                            int row_count = 0);

// The pixels of a packed bitmap whose header (with its masks and colour table) is at `info`
// and rows at `bits`, bottom-up or, with a negative height, top-down: 1, 4 and 8 bits with a
// colour table, 16 and 32 bits plain or with colour masks, 24 bits. A null image for anything
// else, or when the head or the rows pass the bytes available to them.
QImage import_packed_dib(const void *info, std::size_t info_available, const void *bits,
                         std::size_t bits_available);
