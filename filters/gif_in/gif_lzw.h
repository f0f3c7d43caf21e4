// The GIF LZW decoder: codes least significant bit first from the data sub-blocks, one row
// of pixels at a time; characters past a row's end stay for the next row. The state is plain
// data so that it lives in a movable block.
#pragma once

#include "dataio/io_parent.h"

#include <cstdint>

namespace gif_in {

struct LzwDecoder {
    // Input: file bytes read 4096 at a time, the sub-block length bytes taken out.
    std::uint8_t input[4096];
    std::uint32_t inputLength, inputAt;
    std::uint32_t blockLeft; // bytes left in the current sub-block
    bool dataEnded;          // the terminating empty sub-block was read
    std::uint64_t bits;
    std::uint32_t bitCount;
    // Table.
    std::uint8_t minimumSize, codeSize;
    std::uint32_t clear, end, next, limit;
    std::int32_t previous; // -1 right after a clear
    std::uint8_t first;    // first character of the previous string
    bool ended;            // the end code came
    std::uint16_t prefix[4096];
    std::uint8_t suffix[4096];
    std::uint8_t stack[4172];
    std::uint32_t stackTop;
};

// Makes a decoder for a frame of LZW minimum code size `size`; false for a size GIF lacks.
bool lzw_reset(LzwDecoder &d, std::uint8_t size);
// Decodes `width` pixels into row; false on a code that cannot be decoded or data that ends
// before the row is full. A row cut short by the end code is filled with 0.
bool lzw_row(LzwDecoder &d, CIOParent *s, std::uint8_t *row, std::uint32_t width);

} // namespace gif_in
