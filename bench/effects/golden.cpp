// Hashes of each export's result on the 64 × 48 fixture, made with --print-golden from the
// tested library; a change of result shows here before any time is measured.
#include "effect_cases.h"

#include <map>

// Looks a case up by the exact name used in effect_cases. The hashes depend on the inputs as well
// as on the effects: changing the fixture's picture or size, the mask, the tile, the gamma bytes
// or a case's arguments calls for new values.
std::uint64_t golden_hash(const std::string &name) {
    // ImgInsertAlpha, ImgCopyAlpha and MeroSetAlphaColor share one value, because their runs end
    // with the same bitmap bytes and BenchImage::hash does not read the transparency fields of the
    // handle.
    static const std::map<std::string, std::uint64_t> golden = {
        {"ImgRotate90", 0x1587fcd1444e3493ull},
        {"ImgRotate30", 0x780cafba119b41c3ull},
        {"ImgBlockRotate30", 0x4e38a96651f89d60ull},
        {"ImgMirrorRows", 0xddec60885df099f3ull},
        {"ImgMirrorColumns", 0x48648c6bd93f88b7ull},
        {"ImgInvert", 0x895906113afec43full},
        {"ImgBrightness", 0xe38f133e501f3172ull},
        {"ImgContrast", 0xdf4b0aa5442e8026ull},
        {"ImgGamma", 0x8f73c9818cf25367ull},
        {"ImgSharpen", 0x4b6ab6dad7d1e2d1ull},
        {"ImgBlur", 0x1759b5ff10d9aa02ull},
        {"ImgEmboss", 0xc7112c16589eb41bull},
        {"ImgEdge", 0x462e50806ce3ab3cull},
        {"ImgEnhance", 0xad8fa39cdc5e466cull},
        {"ImgDespeckle", 0x2044f6b4899a58d1ull},
        {"ImgEqualise", 0xfb75f43cdb3ff94cull},
        {"ImgNormalise", 0x2ad30d2bfe2d3ac0ull},
        {"ImgAdjustColorRGB", 0x1803a0615b06cbc6ull},
        {"ImgAdjustColorHSI", 0x5c868f2c78ecee7full},
        {"ImgAdjContrast", 0x865e546b26f63500ull},
        {"ImgGammaCorrection", 0xee9eb0bc81206c75ull},
        {"ImgColorCorrection", 0xe7ea317d9e854130ull},
        {"ImgOpaque", 0x1f4d5d5ce2ca7487ull},
        {"ImgInsertAlpha", 0xf0da70e88b2abf57ull},
        {"ImgCopyAlpha", 0xf0da70e88b2abf57ull},
        {"ImgDiff", 0x55ffc8948862765bull},
        {"MeroSetAlphaColor", 0xf0da70e88b2abf57ull},
        {"MeroEmbossIcon", 0xc88e5d6c9ea86cd5ull},
        {"MeroGradient", 0x0efac22fb7e3f485ull},
        {"MeroGradientForText", 0xae288bd6f354b1ceull},
        {"MeroTileForText", 0x3f2eec6575bd040cull},
    };
    auto it = golden.find(name);
    // An unlisted name gives 0, so a new case with a nonzero hash fails check_golden until its
    // line is added.
    return it == golden.end() ? 0 : it->second;
}
