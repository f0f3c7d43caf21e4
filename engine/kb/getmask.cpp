// Masks of runs of bits in a bitmap word.
#include "vlio.h"

namespace {
constexpr std::uint16_t low_bits[17] = {0x0000, 0x0001, 0x0003, 0x0007, 0x000F, 0x001F,
                                        0x003F, 0x007F, 0x00FF, 0x01FF, 0x03FF, 0x07FF,
                                        0x0FFF, 0x1FFF, 0x3FFF, 0x7FFF, 0xFFFF};
}

std::uint16_t vl_mask(unsigned b, unsigned n) {
    return static_cast<std::uint16_t>(low_bits[n] << b);
}
