// Paints one colour into a 24 or 32-bit image wherever a 32-bit image of the same size is
// fully transparent.
#include "effects/locked_image.h"
#include "effects/zarn_effects.h"

namespace zarn_effects {

// The caller locks the pixels of both images first. Returns 0 without writing when the sizes
// differ or a depth does not fit, and 1 otherwise, even if no pixel was transparent. Only an alpha
// of exactly 0 counts; a pixel with alpha 1 is left alone.
std::int32_t SetColorWhereTransparent(const LockedImage &alpha, const LockedImage &target,
                                      std::uint32_t colour) {
    const DibLayout &a = alpha.layout(), &t = target.layout();
    if (a.bits != 32 || a.width != t.width || a.height != t.height ||
        (t.bits != 24 && t.bits != 32))
        return 0;
    const std::size_t bpp = std::size_t(t.bits / 8);
    for (int y = 0; y < a.height; ++y) {
        const auto *src = reinterpret_cast<const std::uint32_t *>(alpha.row(y));
        unsigned char *dst = target.row(y);
        for (int x = 0; x < a.width; ++x)
            if ((src[x] >> 24) == 0) {
                unsigned char *p = dst + x * bpp;
                // colour holds red in its low byte while the image stores blue first, so
                // 0x00FF8000 is written as bytes FF 80 00. The alpha byte of a 32-bit target is
                // kept.
                p[0] = std::uint8_t(colour >> 16);
                p[1] = std::uint8_t(colour >> 8);
                p[2] = std::uint8_t(colour);
            }
    }
    return 1;
}

} // namespace zarn_effects

using namespace zarn_effects;

std::int32_t MeroSetAlphaColor(std::uint32_t alpha_image, std::uint32_t target,
                               std::uint32_t colour) {
    LockedImage alpha(alpha_image);
    if (!alpha.valid()) return 0;
    LockedImage dst(target);
    if (!dst.valid() || !alpha.lock_pixels() || !dst.lock_pixels()) return 0;
    return SetColorWhereTransparent(alpha, dst, colour);
}
