// Colour reduction to at most 256 colours. The palette code chooses the palette: kind 0x10 a
// fixed 3-3-2 palette, 0x20 the 6 x 6 x 6 web cube, 0x40 the sixteen system colours with
// the web cube, bit 8 greys, none an optimised palette of the picture's own colours (median
// cut); bit 2 keeps the key colour as an exact entry of its own that no other pixel takes.
// A fixed palette larger than the count asked for gives way to an optimised one.
#pragma once

#include "imaging/library/pixels.h"

#include <cstdint>

namespace zarn_img {

constexpr std::int32_t kKeepKey = 0x02;
constexpr std::int32_t kGreyPalette = 0x08;
constexpr std::int32_t kFixedPalette = 0x10;
constexpr std::int32_t kWebPalette = 0x20;
constexpr std::int32_t kSystemPalette = 0x40;

// A new bitmap of 1, 4 or 8 bits (by `count`) holding the picture in at most `count` colours;
// `key` (a COLORREF) is kept exact when given with kKeepKey, and its index is stored in
// *key_index (-1 otherwise). 0 on failure.
MemHandle reduce_colours(const DibRef &dib, int count, std::int32_t code, const std::uint32_t *key,
                         std::int32_t *key_index);

} // namespace zarn_img
