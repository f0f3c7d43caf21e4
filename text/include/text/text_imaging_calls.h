// The imaging library's entries that the text elements call, bound by ordinal once at
// start-up (tests bind the library themselves). An entry left unbound answers as a failing
// call does: no handle, nothing drawn.
#pragma once

#include "imaging/zarn_img.h"

#include <cstdint>
#include <functional>

struct TextImagingCalls {
    // 124: a packed bitmap (24 bits, or 1 bit black and white) of a memory context's surface.
    std::uint32_t (*dibFromContext)(std::uint32_t dc, std::int32_t, std::int32_t, std::int32_t bits,
                                    std::int32_t) = nullptr;
    std::int32_t (*free)(std::uint32_t image) = nullptr; // 2
    // 27: a bitmap id (of the bitmap table) of the image, for the item images of list fields.
    std::uint32_t (*deviceBitmap)(std::uint32_t image, std::uint32_t dc) = nullptr;
    std::uint32_t (*convertDib)(std::uint32_t dib, std::int32_t bits, const std::uint32_t *key,
                                std::int32_t flags) = nullptr;                        // 145
    std::uint32_t (*wrapDib)(std::uint32_t dib) = nullptr;                            // 28
    std::int32_t (*setKeyColor)(std::uint32_t image, std::uint32_t colour) = nullptr; // 126
    const void *(*header)(std::uint32_t image, std::int32_t *flags) = nullptr;        // 9
    std::uint32_t (*resample)(std::uint32_t image, std::int32_t width, std::int32_t height,
                              const ImgRect *crop, std::int32_t flags) = nullptr; // 29
    std::int32_t (*draw)(std::uint32_t image, std::uint32_t dc, const ImgRect *target,
                         const ImgRect *crop) = nullptr; // 10
};

TextImagingCalls &TextImaging();
// Fills the table from a lookup by ordinal; false when an entry is missing (the table stays).
bool BindTextImagingCalls(const std::function<void *(std::uint32_t ordinal)> &lookup);
