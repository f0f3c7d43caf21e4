// The picture a drag from the thumbnail view shows under the cursor, made from the dragged
// item's thumbnail as a packed device-independent bitmap.
#pragma once

#include "platform/base/movable_memory.h"

#include <QPixmap>

#include <cstddef>

// Where the pixels of a packed bitmap begin, from its 40-byte header: after the header, the
// three colour masks of a 16 or 32-bit BI_BITFIELDS bitmap and the colour table, of biClrUsed
// entries when that is not 0, else none at 32 bits and (1 << bits) & 0x1FF entries otherwise.
std::size_t PackedDibPixelOffset(const unsigned char *header);

// The block's picture, null when the block holds no bitmap; the block is freed.
QPixmap DragPictureOfDib(MemHandle dib);
