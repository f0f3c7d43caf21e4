// Tone routines shared by brightness, contrast and gamma.
#pragma once

#include <cstdint>

namespace zarn_effects {

class LockedImage;

std::uint8_t ContrastValue(int value, int contrast, double mean);
// Mean red, green and blue of all pixels, through the colour table for palette images.
void MeanColor(const LockedImage &img, double mean[3]);
int GammaCurveValue(int setting, int level);
void BuildGammaLut(std::uint8_t table[256], int setting);

} // namespace zarn_effects
