// A fill as the renderer sees it: what the shape reader parsed plus what preparing it for one
// drawing computed (packed colours, ramps, inverse matrices in 16.16 per device pixel).
#pragma once

#include "geometry.h"

#include <cstdint>
#include <vector>

namespace swf {

class Bitmap;

enum FillKind : uint8_t {
    kFillSolid = 0x00,
    kFillLinear = 0x10,
    kFillRadial = 0x12,
    kFillBitmapRepeat = 0x40,
    kFillBitmapClip = 0x41,
    kFillUnusable = 0x80,
};

constexpr int kMaxGradientStops = 8;

struct FillStyle {
    uint8_t kind = kFillSolid;
    Color color;
    uint32_t packed = 0;
    int order = 0; // later styles win where fills overlap

    int stop_count = 0;
    uint8_t ratios[kMaxGradientStops] = {};
    Color stops[kMaxGradientStops];
    Matrix matrix; // gradient or bitmap space to shape space

    Bitmap *bitmap = nullptr;

    // Prepared for one drawing.
    int64_t inv[6] = {}; // a, b, c, d, tx, ty: device pixel to ramp or bitmap, 16.16
    std::vector<Color> ramp;
    std::vector<uint32_t> ramp_packed;
    bool ramp_transparent = false;
    std::vector<uint32_t> palette_packed;
    std::vector<uint8_t> palette_alpha;
    std::vector<uint8_t> alpha_table;
};

struct LineStyle {
    uint16_t width = 0; // twips
    Color color;
    FillStyle fill;
};

} // namespace swf
