// The exports of the effects library that image objects call, as one table bound by ordinal:
// the program binds it once at start-up from the library's ordinal table; tests fill it
// themselves (the library itself, or a recording layer). An entry left empty answers as a
// failing call does.
#pragma once

#include <cstdint>
#include <functional>

struct EffectCalls {
    std::uint32_t (*rotate)(std::uint32_t image, std::int32_t angle, std::int32_t) = nullptr; // 40
    std::int32_t (*brightness)(std::uint32_t image, std::int32_t delta) = nullptr;            // 41
    std::int32_t (*mirror)(std::uint32_t image, std::int32_t vertical,
                           std::int32_t horizontal) = nullptr;                  // 42
    std::int32_t (*gamma)(std::uint32_t image, std::int32_t setting) = nullptr; // 44
    std::int32_t (*invert)(std::uint32_t image) = nullptr;                      // 45
    std::int32_t (*gammaCorrection)(std::uint32_t image, std::int32_t code,
                                    std::int32_t strength) = nullptr; // 49
    std::int32_t (*colorCorrection)(std::uint32_t image, std::int32_t code, std::int32_t kind,
                                    const double *calibration) = nullptr; // 50
    std::uint32_t (*blockRotate)(std::uint32_t image, std::int32_t angle, std::int32_t,
                                 std::int32_t state) = nullptr;                         // 52
    std::int32_t (*contrast)(std::uint32_t image, std::int32_t contrast) = nullptr;     // 122
    std::int32_t (*blur)(std::uint32_t image, double amount) = nullptr;                 // 130
    std::int32_t (*emboss)(std::uint32_t image) = nullptr;                              // 131
    std::int32_t (*edge)(std::uint32_t image, double amount) = nullptr;                 // 132
    std::int32_t (*sharpen)(std::uint32_t image, double amount) = nullptr;              // 133
    std::int32_t (*adjContrast)(std::uint32_t image, std::int32_t direction) = nullptr; // 134
    std::int32_t (*despeckle)(std::uint32_t image) = nullptr;                           // 136
    std::int32_t (*enhance)(std::uint32_t image) = nullptr;                             // 137
    std::int32_t (*equalise)(std::uint32_t image) = nullptr;                            // 138
    std::int32_t (*adjustRGB)(std::uint32_t image, std::int16_t red, std::int16_t green,
                              std::int16_t blue) = nullptr; // 139
    std::int32_t (*adjustHSI)(std::uint32_t image, double hue, double saturation,
                              double intensity) = nullptr;    // 140
    std::int32_t (*normalise)(std::uint32_t image) = nullptr; // 141
    std::int32_t (*opaque)(std::uint32_t image, std::int32_t level,
                           std::uint32_t colour) = nullptr;                          // 167
    std::int32_t (*copyAlpha)(std::uint32_t target, std::uint32_t source) = nullptr; // 168
    std::int32_t (*insertAlpha)(std::uint32_t image, std::uint8_t alpha,
                                std::uint32_t key) = nullptr;                      // 169
    std::uint32_t (*diffuse)(std::uint32_t image, std::uint32_t spread) = nullptr; // 173
    // Pixels of the target whose alpha in the alpha image is 0 become the colour.
    std::int32_t (*setAlphaColor)(std::uint32_t alpha_image, std::uint32_t target,
                                  std::uint32_t colour) = nullptr; // 300
    // Bound when the library has it; tables made for other callers may leave it out.
    std::int32_t (*embossIcon)(std::uint32_t image, std::uint8_t threshold, std::uint32_t highlight,
                               std::uint32_t shadow) = nullptr; // 302
};

// The table image objects call; every entry is filled (failing defaults where unbound).
EffectCalls &Effects();
// Fills the table from a lookup by ordinal; false when an ordinal is missing, which leaves the
// table as it was.
bool BindEffectCalls(const std::function<void *(std::uint32_t ordinal)> &lookup);
// Empty entries get their failing defaults.
void CompleteEffectCalls(EffectCalls &calls);
