// Movies and JPEG streams that the tests and the fuzz seeds both use.
#pragma once

#include "swf_writer.h"

#include <cstdint>
#include <utility>

namespace swftest {

// An 8 x 8 JPEG of one colour, with its own tables.
Bytes tiny_jpeg(uint8_t r, uint8_t g, uint8_t b);
// A tables-only stream and an abbreviated 8 x 8 image that needs it, as DefineBits stores them.
std::pair<Bytes, Bytes> shared_table_jpeg(uint8_t r, uint8_t g, uint8_t b);
// A 100 x 100 pixel movie with a morph from a red left half to a blue right half, placed at
// `ratio`.
Bytes morph_movie(int ratio);

} // namespace swftest
