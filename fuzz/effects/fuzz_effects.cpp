// Builds one or two image handles from the input: header fields, colour masks and table,
// transparency, flags and pixel bytes, with a block size that may fall short of what the
// header claims. Then runs every export on them and frees whatever they hand back.
#include "effects/image_handle.h"
#include "effects/pixel_block.h"
#include "effects/tests/release_image.h"
#include "effects/zarn_effects.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstring>
#include <vector>

using namespace zarn_effects;

namespace {

constexpr int kMaxSide = 48;

// Returns an unlocked block that the caller must free. The width may be zero or negative, and a
// negative height marks a top-down image, so the block's size is worked out from the clamped width
// and the height without its sign.
MemHandle make_dib(FuzzedDataProvider &in) {
    BitmapInfoHeader info{};
    info.biSize = in.ConsumeBool() ? 40 : in.ConsumeIntegral<std::uint32_t>();
    info.biWidth = in.ConsumeIntegralInRange<std::int32_t>(-2, kMaxSide);
    info.biHeight = in.ConsumeIntegralInRange<std::int32_t>(-kMaxSide, kMaxSide);
    info.biPlanes = 1;
    const std::uint16_t depths[] = {1, 4, 8, 16, 24, 32, 2, 0};
    info.biBitCount = depths[in.ConsumeIntegralInRange<int>(0, 7)];
    info.biCompression = in.ConsumeBool() ? 0 : in.ConsumeIntegralInRange<std::uint32_t>(0, 4);
    info.biClrUsed = in.ConsumeBool() ? 0 : in.ConsumeIntegralInRange<std::uint32_t>(0, 300);
    const std::size_t head = std::max<std::size_t>(dib_head_size(info), 40);
    const int h = info.biHeight < 0 ? -info.biHeight : info.biHeight;
    std::size_t bytes = head + row_bytes(std::max(info.biWidth, 0), info.biBitCount) * h;
    // Up to 64 bytes are cut off the end. The inner minimum stops the unsigned size from wrapping:
    // a 40-byte block cut by 64 becomes 0, which the next line raises to 4, enough for the
    // header's first field.
    if (in.ConsumeBool()) bytes -= std::min(bytes, in.ConsumeIntegralInRange<std::size_t>(0, 64));
    bytes = std::max<std::size_t>(bytes, 4);
    MemHandle m = mem_alloc(kMemMoveable | kMemZeroInit, bytes);
    auto *p = static_cast<unsigned char *>(mem_lock(m));
    // A shortened block may be smaller than the header, so only the part that fits is copied.
    std::memcpy(p, &info, std::min(bytes, sizeof info));
    if (bytes > 40) {
        // When the input runs out this returns fewer bytes than asked for, possibly none; the rest
        // of the block stays zero from its allocation.
        std::vector<unsigned char> rest = in.ConsumeBytes<unsigned char>(bytes - 40);
        if (!rest.empty()) std::memcpy(p + 40, rest.data(), rest.size());
    }
    mem_unlock(m);
    return m;
}

// Returns 0 when no image can be made from the DIB, and only then frees the DIB here. Callers pass
// that 0 on, so the exports also meet an empty handle.
MemHandle make_image(FuzzedDataProvider &in) {
    MemHandle dib = make_dib(in);
    MemHandle h = CreateImageHandleFromDib(dib);
    if (!h) {
        mem_free(dib);
        return 0;
    }
    ImageHandle *image = LockImageHandle(h);
    const std::int32_t modes[] = {-1, 1, 0};
    image->transparencyMode = modes[in.ConsumeIntegralInRange<int>(0, 2)];
    image->keyColor = in.ConsumeIntegral<std::uint32_t>();
    image->flags = in.ConsumeBool() ? 8 : 16;
    if (in.ConsumeBool()) { // a header that lies about the block behind it
        // Done after the image is created, so creation sees the header from make_dib. The block
        // keeps its length while the new sizes may be any 32-bit values, negative ones included.
        auto *block = static_cast<unsigned char *>(mem_lock(image->pixels));
        write_size(block, in.ConsumeIntegral<std::int32_t>(), in.ConsumeIntegral<std::int32_t>());
        mem_unlock(image->pixels);
    }
    mem_unlock(h);
    return h;
}

// Both handles may be the same one, or 0. They stay with the caller; results that are handles of
// their own are released at once. The order of the calls decides which input bytes each one gets,
// so moving a call changes what a stored input does.
void run_all(FuzzedDataProvider &in, MemHandle a, MemHandle b) {
    const int angle = in.ConsumeIntegralInRange<int>(-400, 400);
    const double amount = in.ConsumeFloatingPointInRange<double>(-200, 200);
    const double primaries[6] = {in.ConsumeProbability<double>(), in.ConsumeProbability<double>(),
                                 in.ConsumeProbability<double>(), in.ConsumeProbability<double>(),
                                 in.ConsumeProbability<double>(), in.ConsumeProbability<double>()};
    release_image(ImgRotate(a, angle, 0));
    release_image(ImgBlockRotate(a, angle, 0, in.ConsumeIntegralInRange<int>(0, 4)));
    ImgBrightness(a, in.ConsumeIntegral<std::int32_t>());
    ImgMirror(a, in.ConsumeBool(), in.ConsumeBool());
    ImgGamma(a, in.ConsumeIntegralInRange<int>(0, 60));
    ImgInvert(a);
    ImgGammaCorrection(a, in.ConsumeIntegralInRange<int>(0, 50),
                       in.ConsumeIntegralInRange<int>(0, 5) * 10);
    ImgColorCorrection(a, in.ConsumeIntegralInRange<int>(0, 50),
                       in.ConsumeIntegralInRange<int>(329, 333), primaries);
    ImgContrast(a, in.ConsumeIntegralInRange<int>(-120, 120));
    ImgBlur(a, amount);
    ImgEmboss(a);
    ImgEdge(a, amount);
    ImgSharpen(a, amount);
    ImgAdjContrast(a, in.ConsumeBool());
    ImgDespeckle(a);
    ImgEnhance(a);
    ImgEqualise(a);
    ImgAdjustColorRGB(a, in.ConsumeIntegral<std::int16_t>(), in.ConsumeIntegral<std::int16_t>(),
                      in.ConsumeIntegral<std::int16_t>());
    // The divisors give three different ranges around zero: an amount of 150 becomes 1.5, 1.0 and
    // 0.5.
    ImgAdjustColorHSI(a, amount / 100, amount / 150, amount / 300);
    ImgNormalise(a);
    ImgOpaque(a, in.ConsumeIntegralInRange<int>(-10, 300), in.ConsumeIntegral<std::uint32_t>());
    ImgCopyAlpha(a, b);
    ImgInsertAlpha(b, in.ConsumeIntegral<std::uint8_t>(), in.ConsumeIntegral<std::uint32_t>());
    release_image(ImgDiff(a, in.ConsumeIntegralInRange<unsigned>(0, 6)));
    MeroSetAlphaColor(b, a, in.ConsumeIntegral<std::uint32_t>());
    MeroEmbossIcon(a, in.ConsumeIntegral<std::uint8_t>(), 1, 2);

    // The second pair may be smaller than the first, as with 3 and then -3, so empty and reversed
    // rectangles occur too.
    EffectRect rect{in.ConsumeIntegralInRange<int>(-3, 3), in.ConsumeIntegralInRange<int>(-3, 3),
                    in.ConsumeIntegralInRange<int>(-3, kMaxSide),
                    in.ConsumeIntegralInRange<int>(-3, kMaxSide)};
    // These are bare DIB blocks, not image handles, so mem_free releases them. The mask serves
    // both text calls and must outlive the second.
    MemHandle mask = make_dib(in), tile = make_dib(in);
    mem_free(MeroGradientForText(0, &rect, in.ConsumeIntegral<std::uint32_t>(),
                                 in.ConsumeIntegral<std::uint32_t>(), angle, mask));
    mem_free(MeroTileForText(0, &rect, mask, tile));
    MeroGradient(0, &rect, 0, 0xFFFFFF, angle);
    mem_free(mask);
    mem_free(tile);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    // The provider takes numbers from the end of the input and byte runs from its front. Once it
    // is empty, a ranged number gets its lowest value, such as -2 for the width.
    FuzzedDataProvider in(data, size);
    MemHandle a = make_image(in);
    // Sharing one handle tries the two-image exports with source and target the same; it must then
    // be released only once.
    MemHandle b = in.ConsumeBool() ? a : make_image(in);
    run_all(in, a, b);
    if (b != a) release_image(b);
    release_image(a);
    return 0;
}
