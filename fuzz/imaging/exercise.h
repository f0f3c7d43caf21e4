// What the fuzz targets do with a handle they obtained: every question and conversion that
// reads its pixels, then freeing it.
#pragma once

#include "imaging/zarn_img.h"
#include "platform/base/movable_memory.h"

#include <cstdint>
#include <initializer_list>

// Larger pictures are valid but take each conversion seconds under the sanitizers, which is
// time no new code is reached in; a few bytes can declare one (a GIF's screen, say).
constexpr std::int64_t kExercisedPixels = std::int64_t(1) << 20;

inline void exercise_handle(std::uint32_t h) {
    std::int32_t count = 0, flags = 0, w = 0, ht = 0;
    ImgHeader(h, &flags);
    ImgSize(h, &w, &ht);
    if (std::int64_t(w) * ht > kExercisedPixels) {
        ImgFree(h);
        return;
    }
    ImgPageCount(h, &count);
    for (std::int32_t page = 1; page < count && page < 3; ++page)
        ImgSelectPage(h, page);
    ImgDropDecoded(h, 1, 1, 0);
    if (MemHandle copy = ImgDib(h, 1, 0)) mem_free(copy);
    const ImgRect crop{1, 1, 6, 4};
    if (std::uint32_t r = ImgResample(h, 7, 5, &crop, 1)) ImgFree(r);
    ImgSetKeyColor(h, 0x00FF00);
    for (std::int32_t bits : {1, 8, 24, 32})
        if (std::uint32_t c = ImgConvertDepth(h, bits, 0x12)) ImgFree(c);
    if (MemHandle mask = ImgKeyMask(0, h, 0)) mem_free(mask);
    if (MemHandle palette = ImgPalette(h)) mem_free(palette);
    ImgRect bounds;
    ImgOpaqueBounds(h, &bounds);
    ImgColorsUsed(h);
    std::uint32_t colour;
    ImgPixel(h, &colour, 2, 2);
    ImgHitTest(h, 0, 0);
    ImgReplaceColor(h, 0, 0xFFFFFF);
    ImgFree(h);
}
