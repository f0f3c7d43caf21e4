// The loader of the main program binds these ordinals; they are fixed.
#include "effects/zarn_effects.h"

#include <iterator>

namespace {

// #fn makes the name from the same token as the address, so the two cannot disagree. The cast
// drops the signature, so whoever calls through the pointer must know it.
#define ZARN_EXPORT(ordinal, fn)                                                                   \
    { ordinal, #fn, reinterpret_cast<void *>(&fn) }

// Ordinals rise but have gaps (42 is followed by 44), so an entry must be found by its ordinal,
// not by its position.
const OrdinalExport table[] = {
    ZARN_EXPORT(40, ImgRotate),
    ZARN_EXPORT(41, ImgBrightness),
    ZARN_EXPORT(42, ImgMirror),
    ZARN_EXPORT(44, ImgGamma),
    ZARN_EXPORT(45, ImgInvert),
    ZARN_EXPORT(49, ImgGammaCorrection),
    ZARN_EXPORT(50, ImgColorCorrection),
    ZARN_EXPORT(51, ImgLoadGammaTable),
    ZARN_EXPORT(52, ImgBlockRotate),
    ZARN_EXPORT(122, ImgContrast),
    ZARN_EXPORT(130, ImgBlur),
    ZARN_EXPORT(131, ImgEmboss),
    ZARN_EXPORT(132, ImgEdge),
    ZARN_EXPORT(133, ImgSharpen),
    ZARN_EXPORT(134, ImgAdjContrast),
    ZARN_EXPORT(136, ImgDespeckle),
    ZARN_EXPORT(137, ImgEnhance),
    ZARN_EXPORT(138, ImgEqualise),
    ZARN_EXPORT(139, ImgAdjustColorRGB),
    ZARN_EXPORT(140, ImgAdjustColorHSI),
    ZARN_EXPORT(141, ImgNormalise),
    ZARN_EXPORT(167, ImgOpaque),
    ZARN_EXPORT(168, ImgCopyAlpha),
    ZARN_EXPORT(169, ImgInsertAlpha),
    ZARN_EXPORT(173, ImgDiff),
    ZARN_EXPORT(300, MeroSetAlphaColor),
    ZARN_EXPORT(301, MeroGradient),
    ZARN_EXPORT(302, MeroEmbossIcon),
    ZARN_EXPORT(303, MeroGradientForText),
    ZARN_EXPORT(304, MeroTileForText),
};

#undef ZARN_EXPORT

} // namespace

// count may be null. The table is static and stays valid for the whole run, so the caller must not
// free it.
const OrdinalExport *zarnEffects_ordinal_table(std::uint32_t *count) {
    if (count) *count = static_cast<std::uint32_t>(std::size(table));
    return table;
}
