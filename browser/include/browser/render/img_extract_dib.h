// The picture of a memory drawing context as a packed device-independent bitmap, the form in
// which the imaging kit takes pictures from the item classes.
#pragma once

#include "platform/base/movable_memory.h"

class DrawContext;

// Rows from `first_row` (counted from the top), `row_count` of them (0 or less: all), at
// `bit_count` bits per pixel (0: the bitmap's own 24 bits of colour; 8 adds a 256-entry colour
// table) as a new movable block that the caller frees; 0 on a printer context or failure.
// The context keeps its bitmap.
MemHandle ImgExtractDIB(DrawContext &context, int first_row, int row_count, int bit_count);
