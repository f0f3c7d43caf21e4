// The imaging library's entries that rendering an object for its drop shadow calls, bound by
// ordinal once at start-up (tests bind the library themselves). An entry left unbound answers
// as a failing call does.
#pragma once

#include "imaging/zarn_img.h"

#include <cstdint>
#include <functional>

struct ShadowImagingCalls {
    // 124: a packed bitmap of a memory context's surface at the bit count.
    std::uint32_t (*dibFromContext)(std::uint32_t dc, std::int32_t, std::int32_t, std::int32_t bits,
                                    std::int32_t) = nullptr;
    std::uint32_t (*wrapDib)(std::uint32_t dib) = nullptr;                     // 28
    const void *(*header)(std::uint32_t image, std::int32_t *flags) = nullptr; // 9
    std::uint32_t (*resample)(std::uint32_t image, std::int32_t width, std::int32_t height,
                              const ImgRect *crop, std::int32_t flags) = nullptr;         // 29
    std::uint32_t (*dib)(std::uint32_t image, std::int32_t copy, std::int32_t) = nullptr; // 15
    std::int32_t (*free)(std::uint32_t image) = nullptr;                                  // 2
};

ShadowImagingCalls &ShadowImaging();
// Fills the table from a lookup by ordinal; false when an entry is missing (the table stays).
bool BindShadowImagingCalls(const std::function<void *(std::uint32_t ordinal)> &lookup);
// Loads the library from the program's folder and binds the table; false when it cannot.
bool LoadShadowImagingCalls();
