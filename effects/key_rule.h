// KeyRule: how effects spare the transparent parts of an image. One rule serves every effect:
// a key applies when transparencyMode is not -1 and bit 31 of keyColor is clear, and a 32-bit
// pixel is a key pixel when its red, green and blue equal the key's, whatever its alpha byte.
// With bit 31 set the alpha channel holds the transparency.
#pragma once

#include <cstdint>

namespace zarn_effects {

struct ImageHandle;

struct KeyRule {
    enum Mode { None, Colour, Alpha };
    Mode mode = None;
    std::uint32_t colorref = 0; // 0x00BBGGRR
    std::uint32_t word = 0;     // 0x00RRGGBB

    // Bit 31 of keyColor only means alpha transparency for 32-bit pixels.
    static KeyRule of(const ImageHandle &image, int bits);
    bool has_key() const { return mode == Colour; }
    bool is_key32(std::uint32_t pixel) const {
        return mode == Colour && (pixel & 0x00FFFFFF) == word;
    }
    bool is_key_bgr(const std::uint8_t *bgr) const {
        return mode == Colour && bgr[0] == ((word)&0xFF) && bgr[1] == ((word >> 8) & 0xFF) &&
               bgr[2] == ((word >> 16) & 0xFF);
    }
};

} // namespace zarn_effects
