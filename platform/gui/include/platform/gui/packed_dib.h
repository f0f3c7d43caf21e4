// Packed device-independent bitmaps in movable memory blocks: a 40-byte header (no colour
// table at 24 and 32 bits), then rows padded to 4 bytes, bottom row first, pixels blue, green,
// red (and a zero byte at 32 bits).
#pragma once

#include "platform/base/movable_memory.h"

#include <QImage>

#include <cstddef>
#include <cstdint>

// The image as a new unlocked movable block of 24 or 32 bits per pixel, or 0 when the depth
// is another or memory runs out.
MemHandle export_packed_dib(const QImage &image, int bits_per_pixel);

// The pixels of a packed bitmap whose header (with its masks and colour table) is at `info`
// and rows at `bits`, bottom-up or, with a negative height, top-down: 1, 4 and 8 bits with a
// colour table, 16 and 32 bits plain or with colour masks, 24 bits. A null image for anything
// else, or when the head or the rows pass the bytes available to them.
QImage import_packed_dib(const void *info, std::size_t info_available, const void *bits,
                         std::size_t bits_available);
