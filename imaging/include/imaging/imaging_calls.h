// The ordinals of the imaging library that image objects, fields and text elements call, as the
// one table of that library: the program binds it from the library's ordinal table once at
// start-up (BindImagingLibrary); tests and fuzzers fill it themselves (the library itself, or a
// fake). An entry left empty answers as a failing call does.
#pragma once

#include "imaging/zarn_img.h"

#include <cstdint>
#include <functional>

struct ImagingCalls {
    std::int32_t (*initialise)() = nullptr;                              // 26
    std::int32_t (*shutDown)() = nullptr;                                // 25
    void *(*libraryBlock)() = nullptr;                                   // 4
    std::int32_t (*libraryText)(char *buffer) = nullptr;                 // 101
    std::uint32_t (*loadFile)(const char *name, std::int32_t) = nullptr; // 18
    std::uint32_t (*decodeBlock)(std::uint32_t block, std::int32_t, std::int32_t size,
                                 const char *type) = nullptr; // 166
    std::uint32_t (*wrapDib)(std::uint32_t dib) = nullptr;    // 28
    std::int32_t (*free)(std::uint32_t image) = nullptr;      // 2
    std::int32_t (*dropDecoded)(std::uint32_t image, std::int32_t, std::int32_t,
                                std::int32_t) = nullptr;                       // 33
    std::uint32_t (*duplicate)(std::uint32_t image) = nullptr;                 // 142
    const void *(*header)(std::uint32_t image, std::int32_t *flags) = nullptr; // 9
    std::int32_t (*logicalSize)(std::uint32_t image, std::int32_t *width,
                                std::int32_t *height) = nullptr;                     // 155
    std::int32_t (*pageCount)(std::uint32_t image, std::int32_t *count) = nullptr;   // 39
    std::int32_t (*selectPage)(std::uint32_t image, std::int32_t index) = nullptr;   // 37
    std::int32_t (*currentPage)(std::uint32_t image, std::int32_t *index) = nullptr; // 38
    std::int32_t (*frameInfo)(std::uint32_t image, std::int32_t *delay, std::int32_t *info2,
                              std::int32_t *info3) = nullptr; // 152
    std::int32_t (*frameOffset)(std::uint32_t image, std::int32_t *x,
                                std::int32_t *y) = nullptr;                            // 153
    std::int32_t (*loopCount)(std::uint32_t image, std::int32_t *loops) = nullptr;     // 151
    std::int32_t (*setTargetSize)(std::uint32_t image, const ImgRect *size) = nullptr; // 161
    std::int32_t (*prepareDisplay)(std::uint32_t image, std::int32_t) = nullptr;       // 32
    std::int32_t (*alphaLoaded)(std::uint32_t image, std::int32_t *) = nullptr;        // 47
    std::uint32_t (*convertDepth)(std::uint32_t image, std::int32_t bits,
                                  std::int32_t flags) = nullptr; // 135
    std::uint32_t (*reduceColors)(std::uint32_t image, std::int32_t count,
                                  std::int32_t palette_code) = nullptr;                   // 43
    std::uint32_t (*palette)(std::uint32_t image) = nullptr;                              // 22
    std::uint32_t (*dib)(std::uint32_t image, std::int32_t copy, std::int32_t) = nullptr; // 15
    // 27: a bitmap id (of the bitmap table) of the image, for the item images of list fields.
    std::uint32_t (*deviceBitmap)(std::uint32_t image, std::uint32_t dc) = nullptr;
    std::int32_t (*transparency)(std::uint32_t image, std::uint32_t *info) = nullptr; // 121
    std::int32_t (*setKeyColor)(std::uint32_t image, std::uint32_t colour) = nullptr; // 126
    std::int32_t (*replaceColor)(std::uint32_t image, std::uint32_t old_colour,
                                 std::uint32_t new_colour) = nullptr; // 120
    std::uint32_t (*createOptions)(const char *text) = nullptr;       // 102
    std::uint32_t (*setOption)(std::uint32_t set, const char *key,
                               const char *value) = nullptr;  // 103
    std::int32_t (*freeOptions)(std::uint32_t set) = nullptr; // 105
    std::int32_t (*writeFile)(const char *name, std::int32_t, std::uint32_t dib,
                              std::uint32_t options, std::uint32_t window, std::int32_t mode,
                              std::int32_t) = nullptr; // 116
    // Rendering and drawing.
    std::uint32_t (*resample)(std::uint32_t image, std::int32_t width, std::int32_t height,
                              const ImgRect *crop, std::int32_t flags) = nullptr; // 29
    std::int32_t (*draw)(std::uint32_t image, std::uint32_t dc, const ImgRect *target,
                         const ImgRect *crop) = nullptr; // 10
    std::int32_t (*print)(std::uint32_t window, std::uint32_t image, std::uint32_t dc,
                          const ImgRect *target, const ImgRect *crop) = nullptr; // 5
    std::uint32_t (*dibFromContext)(std::uint32_t dc, std::int32_t, std::int32_t, std::int32_t bits,
                                    std::int32_t) = nullptr;    // 124
    std::int32_t (*drawnFitted)(std::uint32_t image) = nullptr; // 154
    std::int32_t (*mediaClip)(std::uint32_t image) = nullptr;   // 170
    // Opacity, masks and colours.
    std::uint32_t (*keyMask)(std::int32_t, std::uint32_t image, std::int32_t) = nullptr;    // 150
    std::int32_t (*hitTest)(std::uint32_t image, std::int32_t x, std::int32_t y) = nullptr; // 156
    std::int32_t (*opaqueBounds)(std::uint32_t image, ImgRect *bounds) = nullptr;           // 160
    std::int32_t (*colorsUsed)(std::uint32_t image) = nullptr;                              // 159
    std::int32_t (*applyMask)(std::uint32_t image, std::uint32_t mask,
                              const ImgRect *area) = nullptr; // 162
    std::int32_t (*pixel)(std::uint32_t image, std::uint32_t *colour, std::int32_t x,
                          std::int32_t y) = nullptr;         // 123
    std::int32_t (*clearKey)(std::uint32_t image) = nullptr; // 128
    // Blends a 32-bit packed bitmap over another (24 or 32 bits) inside the source rectangle,
    // to (x, y); 0 when either block is no such bitmap.
    std::int32_t (*blendDib)(std::uint32_t target, std::uint32_t source, const ImgRect *from,
                             std::int32_t x, std::int32_t y) = nullptr; // 171
    // A new packed bitmap of the block at the bit count; at 32 bits pixels of the key colour
    // (when given) get alpha 0.
    std::uint32_t (*convertDib)(std::uint32_t dib, std::int32_t bits, const std::uint32_t *key,
                                std::int32_t flags) = nullptr; // 145
    // Files by name and what a picture tells of itself.
    std::int32_t (*size)(std::uint32_t image, std::int32_t *width,
                         std::int32_t *height) = nullptr;    // 176
    std::int32_t (*isImageFile)(const char *path) = nullptr; // 143
    std::int32_t (*formatName)(const char *extension, char *buffer,
                               std::int32_t size) = nullptr; // 144
    std::int32_t (*convertFile)(const char *source, const char *target,
                                const char *options) = nullptr; // 175
    std::int32_t (*filterList)(std::int32_t written, char *buffer,
                               std::int32_t size) = nullptr; // 177
    std::int32_t (*cameraInfo)(std::uint32_t image, char *buffer,
                               std::int32_t *size) = nullptr; // 201
    // The picture put on the clipboard; 0 when it cannot be.
    std::int32_t (*toClipboard)(std::uint32_t image) = nullptr; // 31
};

// The table the layers call; every entry is filled (failing defaults where unbound).
ImagingCalls &Imaging();
// Fills the table from a lookup of functions by ordinal (null for one not exported); false
// when an ordinal the layers need is missing, which leaves the table as it was.
bool BindImagingCalls(const std::function<void *(std::uint32_t ordinal)> &lookup);
// Empty entries get their failing defaults.
void CompleteImagingCalls(ImagingCalls &calls);
// Opens the imaging library from the program's folder, once per process, and binds the table
// to it; false when it cannot be opened or lacks an entry (the table is then left as it was).
bool BindImagingLibrary();
