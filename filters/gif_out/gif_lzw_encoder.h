// The GIF LZW encoder: the classic hashed encoder over 8-bit pixels (clear code 256), codes
// packed least significant bit first into data sub-blocks of 254 bytes. Plain data, so that
// it lives in a movable block.
#pragma once

#include "dataio/io_parent.h"

#include <cstdint>

namespace gif_out {

constexpr std::int32_t kHashSize = 5003;

struct LzwEncoder {
    std::int32_t key[kHashSize]; // (character << 12) | prefix, -1 for an empty slot
    std::uint16_t code[kHashSize];
    std::uint32_t codeSize, maxCode, next;
    std::int32_t prefix;
    std::uint64_t bits;
    std::uint32_t bitCount;
    std::uint8_t block[254];
    std::uint32_t blockLength;
    bool writeFailed;
};

// Starts a stream: emits the clear code and takes `first` as the current prefix.
void encoder_start(LzwEncoder &e, CIOParent *s, std::uint8_t first);
void encoder_add(LzwEncoder &e, CIOParent *s, std::uint8_t pixel);
// Emits the prefix and the end code and writes what is left; false when a write failed.
bool encoder_finish(LzwEncoder &e, CIOParent *s);

} // namespace gif_out
