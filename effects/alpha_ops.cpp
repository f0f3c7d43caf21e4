// Alpha channel operations on 32-bit images. Each keeps the handle's transparencyMode and
// keyColor in step with what it did to the alpha bytes, and changes them only when it did.
#include "effects/locked_image.h"
#include "effects/scratch_block.h"
#include "effects/zarn_effects.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace zarn_effects {

namespace {

// The alpha saturates, so 10 lowered by 20 gives 0. It comes in as 64 bits so that the callers'
// subtractions cannot overflow for an extreme level.
std::uint32_t with_alpha(std::uint32_t p, std::int64_t alpha) {
    return (p & 0x00FFFFFF) | std::uint32_t(std::clamp<std::int64_t>(alpha, 0, 255)) << 24;
}

// The flag in v picks the rule. With it, level is taken off each pixel's own alpha: level 55 turns
// 100 into 45. Without it the old alpha is ignored: pixels of the key colour get 0 and the others
// 255 - 55 = 200.
void plain_rule(const Image32 &img, std::int32_t level, std::uint32_t v) {
    const std::size_t n = std::size_t(img.width) * img.height;
    const std::uint32_t key = key_word(v);
    for (std::size_t i = 0; i < n; ++i) {
        std::uint32_t &p = img.pixels[i];
        if (v & kAlphaTransparency)
            p = with_alpha(p, std::int64_t(p >> 24) - level);
        else
            p = with_alpha(p, (p & 0x00FFFFFF) == key ? 0 : 255 - std::int64_t(level));
    }
}

void soft_key_rule(const Image32 &img, std::int32_t level, std::uint32_t k, bool had) {
    const std::size_t n = std::size_t(img.width) * img.height;
    // A level of zero or less saturates at 255, making the whole image opaque whatever the key.
    if (level <= 0) {
        for (std::size_t i = 0; i < n; ++i)
            img.pixels[i] = with_alpha(img.pixels[i], 255 - std::int64_t(level));
        return;
    }
    const int t = level - 1;
    // Levels from 252 up clear every alpha, so t lies between 0 and 250 in the code below.
    if (t > 250) {
        for (std::size_t i = 0; i < n; ++i)
            img.pixels[i] &= 0x00FFFFFF;
        return;
    }
    // The key has red in its low byte while the pixels have blue there, so pack puts the channels
    // into pixel order: key 0x0000FF becomes 0xFF0000.
    const int kr = k & 0xFF, kg = (k >> 8) & 0xFF, kb = (k >> 16) & 0xFF;
    auto pack = [](int r, int g, int b) { return std::uint32_t(r << 16 | g << 8 | b); };
    // Clamping each channel keeps it from borrowing from or carrying into its neighbour: with t =
    // 10, a key channel of 5 gives bounds 0 and 15.
    const std::uint32_t low = pack(std::max(kr - t, 0), std::max(kg - t, 0), std::max(kb - t, 0));
    const std::uint32_t high =
        pack(std::min(kr + t, 255), std::min(kg + t, 255), std::min(kb + t, 255));
    const std::uint32_t key = key_word(k);
    // The divisor grows with t from 1 at t = 0, through 9 at t = 128, to nearly 16 at t = 250, so
    // it is never zero.
    const float cube = std::pow(float(t - 128) / 64.0f, 3.0f) + 9.0f;
    for (std::size_t i = 0; i < n; ++i) {
        std::uint32_t &p = img.pixels[i];
        const std::uint32_t c = p & 0x00FFFFFF, a = p >> 24;
        if (c < low || c > high) {
            p = with_alpha(p, had ? a : 255);
        } else if (c == key) {
            // c has no alpha bits, so an exact match with the key becomes fully transparent.
            p = c;
        } else {
            const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
            // Channel differences of 30, 0 and 0 average to m = 10 and f = 245. At t = 128 an
            // alpha of 255 becomes 245 / 9, cut to 27, while an alpha of 245 or less stays.
            const float m = float(std::abs(kr - r) + std::abs(kg - g) + std::abs(kb - b)) / 3.0f;
            const int f = int(255.0f - m + 0.5f);
            if (std::uint32_t(f) < a && had) p = with_alpha(p, std::int64_t(float(f) / cube));
        }
    }
}

} // namespace

} // namespace zarn_effects

using namespace zarn_effects;

std::int32_t ImgOpaque(std::uint32_t image, std::int32_t level, std::uint32_t key) {
    LockedImage img(image);
    if (!img.valid() || !img.lock_pixels() || img.layout().bits != 32) return 0;
    ImageHandle &rec = img.record();
    release_display_bitmap(rec);
    const bool had = rec.transparencyMode != -1;
    // Key 0 on an image with a transparency mode reuses its stored keyColor. As the flag is set
    // below, repeated calls then lower the alpha step by step: level 55 twice on a new image gives
    // 200, then 145.
    if (key == 0 && had)
        plain_rule(img.image32(), level, rec.keyColor);
    else if (key & kAlphaTransparency)
        soft_key_rule(img.image32(), level, key & ~kAlphaTransparency, had);
    else
        plain_rule(img.image32(), level, 0);
    rec.transparencyMode = 1;
    rec.keyColor |= kAlphaTransparency;
    return 1;
}

std::int32_t ImgCopyAlpha(std::uint32_t target, std::uint32_t source) {
    LockedImage src(source);
    if (!src.valid()) return 0;
    LockedImage dst(target);
    if (!dst.valid() || !src.lock_pixels() || !dst.lock_pixels()) return 0;
    const DibLayout &a = src.layout(), &b = dst.layout();
    // The copy runs over both images with one flat index, so equal width and height are required,
    // not just an equal pixel count.
    if (a.bits != 32 || b.bits != 32 || a.width != b.width || a.height != b.height) return 0;
    release_display_bitmap(dst.record());
    Image32 from = src.image32(), to = dst.image32();
    const std::size_t n = std::size_t(a.width) * a.height;
    for (std::size_t i = 0; i < n; ++i)
        to.pixels[i] = (to.pixels[i] & 0x00FFFFFF) | (from.pixels[i] & 0xFF000000);
    // Mode and key follow the alpha bytes, since ImgOpaque and ImgInsertAlpha choose their
    // behaviour from them.
    dst.record().transparencyMode = src.record().transparencyMode;
    dst.record().keyColor = src.record().keyColor;
    return 1;
}

std::int32_t ImgInsertAlpha(std::uint32_t image, std::uint8_t alpha, std::uint32_t key) {
    LockedImage img(image);
    if (!img.valid()) return 0;
    ImageHandle &rec = img.record();
    // An image already flagged as carrying alpha is refused, so a second call after a successful
    // one returns 0. The flag counts only when the mode is not -1.
    if (rec.transparencyMode != -1 && (rec.keyColor & kAlphaTransparency)) return 0;
    if (!img.lock_pixels() || img.layout().bits != 32) return 0;
    release_display_bitmap(rec);
    Image32 px = img.image32();
    const std::uint32_t word = key_word(key);
    const std::size_t n = std::size_t(px.width) * px.height;
    for (std::size_t i = 0; i < n; ++i)
        if ((px.pixels[i] & 0x00FFFFFF) == word)
            px.pixels[i] = (px.pixels[i] & 0x00FFFFFF) | std::uint32_t(alpha) << 24;
    rec.transparencyMode = 1;
    // This assignment discards any earlier key colour, whereas ImgOpaque adds the flag to it.
    rec.keyColor = kAlphaTransparency;
    return 1;
}

namespace zarn_effects {
namespace {

// One diffusion pass with factor k / (k + 1), reading the alphas from before the pass.
void diffuse(const Image32 &img, std::uint8_t *before, std::uint32_t k) {
    const int W = img.width, H = img.height;
    // Without this copy, alphas set early in the pass would feed later pixels, and one pass could
    // spread further than one pixel.
    for (std::size_t i = 0; i < std::size_t(W) * H; ++i)
        before[i] = std::uint8_t(img.pixels[i] >> 24);
    // The order matters: the first neighbour with a non-zero alpha decides, not the strongest one.
    const int neighbours[8][2] = {{1, 0},  {0, 1},  {1, 1},   {-1, 1},
                                  {-1, 0}, {0, -1}, {-1, -1}, {1, -1}};
    // The outermost rows and columns are skipped so that all eight neighbours exist.
    for (int y = 1; y <= H - 2; ++y)
        for (int x = 1; x <= W - 2; ++x) {
            if (before[std::size_t(y) * W + x]) continue;
            for (const auto &d : neighbours) {
                const std::uint32_t a = before[std::size_t(y + d[1]) * W + x + d[0]];
                if (a) {
                    std::uint32_t &p = img.row(y)[x];
                    p = (p & 0x00FFFFFF) | std::uint32_t(std::uint64_t(a) * k / (k + 1)) << 24;
                    break;
                }
            }
        }
}

} // namespace
} // namespace zarn_effects

std::uint32_t ImgDiff(std::uint32_t image, std::uint32_t spread) {
    LockedImage src(image);
    if (!src.valid() || !src.lock_pixels() || src.layout().bits != 32) return 0;
    const std::int64_t w = src.layout().width, h = src.layout().height, n = spread;
    // Each side gains spread + 1 pixels: one per pass, plus the edge that diffuse never fills. A
    // width of 10 with spread 3 becomes 18, with the image at columns 4 to 13.
    const std::int64_t W = w + 2 * n + 2, H = h + 2 * n + 2;
    MemHandle block = new_plain_dib(W, H, 32, kMemMoveable);
    ScratchBlock before(std::uint64_t(W) * std::uint64_t(H));
    auto *out = static_cast<unsigned char *>(mem_lock(block));
    if (!out || !before.ok()) {
        mem_free(block);
        return 0;
    }
    Image32 dst{reinterpret_cast<std::uint32_t *>(out + 40), int(W), int(H)};
    Image32 from = src.image32();
    // The margin takes the first pixel's colour with alpha 0, which diffuse treats as still to be
    // filled.
    const std::uint32_t background = from.pixels[0] & 0x00FFFFFF;
    std::fill(dst.pixels, dst.pixels + std::size_t(W) * H, background);
    for (std::int64_t y = 0; y < h; ++y)
        std::memcpy(dst.row(int(y + n + 1)) + n + 1, from.row(int(y)), std::size_t(w) * 4);
    // Counting k down makes the fade reach further and weaken: with spread 3, an alpha of 255
    // gives 191, 127 and 63 in successive rings. Spread 0 runs no pass.
    for (std::int64_t k = n; k >= 1; --k)
        diffuse(dst, before.as<std::uint8_t>(), std::uint32_t(k));
    mem_unlock(block);
    return wrap_new_image(block, 1, kAlphaTransparency, nullptr);
}
