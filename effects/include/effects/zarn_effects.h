// The exports of zarnEffects. Handles are 32-bit movable-block handles of ImageHandle records
// (or of bare packed bitmaps where named so); colours are COLORREF values, red in the low
// byte. Results are 1 for done and 0 for refused unless a handle is given back.
#pragma once

#include "platform/base/ordinal_export.h"

#include <cstdint>

extern "C" {

// Inclusive edges make a width right - left + 1: left 10 and right 19 cover 10 columns.
struct EffectRect {
    std::int32_t left, top, right, bottom; // right and bottom inclusive
};

std::uint32_t ImgRotate(std::uint32_t image, std::int32_t angle, std::int32_t unused);
std::int32_t ImgBrightness(std::uint32_t image, std::int32_t delta);
// Both flags together turn the image by 180 degrees. With neither set, a valid image gives 1
// without its pixels being locked.
std::int32_t ImgMirror(std::uint32_t image, std::int32_t flip_rows, std::int32_t flip_columns);
std::int32_t ImgGamma(std::uint32_t image, std::int32_t setting);
std::int32_t ImgInvert(std::uint32_t image);
// Modes 20 and 40 apply one curve to all three channels. Mode 30 has a curve per channel, chosen
// by the tens digit of the model (23 uses group 1), and refuses an unknown model. Other modes give
// 1 and change nothing if the image is a valid 32-bit one. The table is loaded here when none is
// loaded yet.
std::int32_t ImgGammaCorrection(std::uint32_t image, std::int32_t model, std::int32_t mode);
// `primaries` must point at six doubles: x and y for red, green and blue in turn. The tens digit
// of the model selects the measured monitor; the units digit and `white` select the target white,
// and codes outside 330 to 332 fall back to the units digit alone. Collinear primaries give a
// singular matrix and the result 0.
std::int32_t ImgColorCorrection(std::uint32_t image, std::int32_t model, std::int32_t white,
                                const double *primaries);
// Rereads the file even when a table is loaded. A failed read leaves no table loaded, so the next
// ImgGammaCorrection tries again.
std::int32_t ImgLoadGammaTable();
std::uint32_t ImgBlockRotate(std::uint32_t image, std::int32_t angle, std::int32_t unused,
                             std::int32_t level);
std::int32_t ImgContrast(std::uint32_t image, std::int32_t contrast);
std::int32_t ImgBlur(std::uint32_t image, double amount);
std::int32_t ImgEmboss(std::uint32_t image);
std::int32_t ImgEdge(std::uint32_t image, double amount);
std::int32_t ImgSharpen(std::uint32_t image, double amount);
std::int32_t ImgAdjContrast(std::uint32_t image, std::int32_t direction);
std::int32_t ImgDespeckle(std::uint32_t image);
std::int32_t ImgEnhance(std::uint32_t image);
std::int32_t ImgEqualise(std::uint32_t image);
std::int32_t ImgAdjustColorRGB(std::uint32_t image, std::int16_t red, std::int16_t green,
                               std::int16_t blue);
std::int32_t ImgAdjustColorHSI(std::uint32_t image, double hue, double saturation,
                               double lightness);
std::int32_t ImgNormalise(std::uint32_t image);
std::int32_t ImgOpaque(std::uint32_t image, std::int32_t level, std::uint32_t key);
std::int32_t ImgCopyAlpha(std::uint32_t target, std::uint32_t source);
std::int32_t ImgInsertAlpha(std::uint32_t image, std::uint8_t alpha, std::uint32_t key);
std::uint32_t ImgDiff(std::uint32_t image, std::uint32_t spread);
std::int32_t MeroSetAlphaColor(std::uint32_t alpha_image, std::uint32_t target,
                               std::uint32_t colour);
std::int32_t MeroGradient(std::uint32_t dc, const EffectRect *rect, std::uint32_t first,
                          std::uint32_t second, std::int32_t angle);
std::int32_t MeroEmbossIcon(std::uint32_t image, std::uint8_t threshold, std::uint32_t highlight,
                            std::uint32_t shadow);
std::uint32_t MeroGradientForText(std::uint32_t dc, const EffectRect *rect, std::uint32_t first,
                                  std::uint32_t second, std::int32_t angle, std::uint32_t mask);
std::uint32_t MeroTileForText(std::uint32_t dc, const EffectRect *rect, std::uint32_t mask,
                              std::uint32_t tile);

// The ordinal table: every export with its ordinal, in ordinal order.
const OrdinalExport *zarnEffects_ordinal_table(std::uint32_t *count);
}
