// Luminance histograms and the 256-entry channel maps built from them.
#pragma once

#include "effects/key_rule.h"
#include "effects/locked_image.h"

#include <cstdint>

namespace zarn_effects {

// Y = (77 R + 150 G + 29 B) >> 8 counted over every pixel, key pixels included.
void LuminanceHistogram(const Image32 &img, std::uint64_t counts[256]);
// Maps red, green and blue of every pixel through `lut`; with a key colour, key pixels stay
// and mapped pixels get alpha 0, otherwise alpha is kept.
void MapChannels(const Image32 &img, const KeyRule &key, const std::uint8_t lut[256]);
// Stretches the range between the 1 % points to 0..254; false when there is no spread.
bool NormaliseDib(const Image32 &img, const KeyRule &key);
void Equalise(const Image32 &img, const KeyRule &key);

} // namespace zarn_effects
