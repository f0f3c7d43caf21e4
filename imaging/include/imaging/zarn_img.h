// The exports of zarnImg, the imaging library. An image handle is the 32-bit movable-block
// handle of an ImageHandle record ("PV20") over a packed bitmap; a DIB is a packed bitmap in a
// movable block. "New" results belong to the caller: ImgFree for handles, mem_free for DIBs
// and palettes. 0 means failure unless said otherwise. Rectangles are inclusive of their right
// and bottom edges; colours are COLORREF values (red in the low byte).
#pragma once

#include "platform/base/ordinal_export.h"

#include <cstdint>

extern "C" {

struct ImgRect {
    std::int32_t left, top, right, bottom;
};

// Library life and identity.
std::int32_t ImgInitialise();
std::int32_t ImgShutDown();
void *ImgLibraryBlock();
std::int32_t ImgLibraryText(char *buffer);

// Making handles.
std::uint32_t ImgLoadFile(const char *name, std::int32_t unused);
std::uint32_t ImgDecodeBlock(std::uint32_t block, std::int32_t unused, std::int32_t size,
                             const char *type);
std::uint32_t ImgWrapDib(std::uint32_t dib);
std::uint32_t ImgFromClipboard();
std::int32_t ImgFree(std::uint32_t image);
std::int32_t ImgDropDecoded(std::uint32_t image, std::int32_t pixels, std::int32_t extra,
                            std::int32_t unused);
std::uint32_t ImgDuplicate(std::uint32_t image);

// Questions.
const void *ImgHeader(std::uint32_t image, std::int32_t *flags);
std::int32_t ImgLogicalSize(std::uint32_t image, std::int32_t *width, std::int32_t *height);
std::int32_t ImgSize(std::uint32_t image, std::int32_t *width, std::int32_t *height);
std::int32_t ImgPageCount(std::uint32_t image, std::int32_t *count);
std::int32_t ImgSelectPage(std::uint32_t image, std::int32_t index);
std::int32_t ImgCurrentPage(std::uint32_t image, std::int32_t *index);
std::int32_t ImgFrameInfo(std::uint32_t image, std::int32_t *delay, std::int32_t *disposal,
                          std::int32_t *user_input);
std::int32_t ImgFrameOffset(std::uint32_t image, std::int32_t *x, std::int32_t *y);
std::int32_t ImgLoopCount(std::uint32_t image, std::int32_t *loops);
std::int32_t ImgDrawnFitted(std::uint32_t image);
std::int32_t ImgIsMediaClip(std::uint32_t image);
std::int32_t ImgSetTargetSize(std::uint32_t image, const ImgRect *size);
std::int32_t ImgPrepareDisplay(std::uint32_t image, std::int32_t unused);
std::int32_t ImgAlphaLoaded(std::uint32_t image, std::int32_t *unused);

// Conversions.
std::uint32_t ImgResample(std::uint32_t image, std::int32_t width, std::int32_t height,
                          const ImgRect *crop, std::int32_t flags);
std::uint32_t ImgConvertDepth(std::uint32_t image, std::int32_t bits, std::int32_t flags);
std::uint32_t ImgReduceColors(std::uint32_t image, std::int32_t count, std::int32_t palette_code);
std::uint32_t ImgPalette(std::uint32_t image);
std::uint32_t ImgDib(std::uint32_t image, std::int32_t copy, std::int32_t unused);
// A bitmap id (platform bitmap table) of the image over white, for image lists; 0 on failure.
std::uint32_t ImgDeviceBitmap(std::uint32_t image, std::uint32_t dc);
std::uint32_t ImgDibFromContext(std::uint32_t dc, std::int32_t, std::int32_t, std::int32_t bits,
                                std::int32_t);
std::uint32_t ImgConvertDib(std::uint32_t dib, std::int32_t bits, const std::uint32_t *key,
                            std::int32_t flags);
std::int32_t ImgAlphaBlendDib(std::uint32_t target, std::uint32_t source, const ImgRect *from,
                              std::int32_t x, std::int32_t y);

// Transparency.
std::int32_t ImgTransparency(std::uint32_t image, std::uint32_t *info);
std::int32_t ImgSetKeyColor(std::uint32_t image, std::uint32_t colour);
std::int32_t ImgClearKey(std::uint32_t image);
std::int32_t ImgReplaceColor(std::uint32_t image, std::uint32_t old_colour,
                             std::uint32_t new_colour);
std::uint32_t ImgKeyMask(std::int32_t unused, std::uint32_t image, std::int32_t unused2);
std::int32_t ImgOpaqueBounds(std::uint32_t image, ImgRect *bounds);
std::int32_t ImgColorsUsed(std::uint32_t image);
std::int32_t ImgPixel(std::uint32_t image, std::uint32_t *colour, std::int32_t x, std::int32_t y);
std::int32_t ImgHitTest(std::uint32_t image, std::int32_t x, std::int32_t y);
std::int32_t ImgApplyMask(std::uint32_t image, std::uint32_t mask, const ImgRect *area);

// Drawing onto drawing contexts named by their ids.
std::int32_t ImgDraw(std::uint32_t image, std::uint32_t dc, const ImgRect *target,
                     const ImgRect *crop);
std::int32_t ImgPrint(std::uint32_t window, std::uint32_t image, std::uint32_t dc,
                      const ImgRect *target, const ImgRect *crop);
std::int32_t ImgKeyedCopy(std::uint32_t dc, std::uint32_t memory_dc, const ImgRect *target,
                          const ImgRect *source, std::uint32_t key, std::int32_t unused);

// Writing files and the clipboard.
std::uint32_t ImgCreateOptions(const char *text);
std::uint32_t ImgSetOption(std::uint32_t set, const char *key, const char *value);
std::int32_t ImgFreeOptions(std::uint32_t set);
std::int32_t ImgWriteFile(const char *name, std::int32_t unused, std::uint32_t dib,
                          std::uint32_t options, std::uint32_t window, std::int32_t mode,
                          std::int32_t unused2);
std::int32_t ImgToClipboard(std::uint32_t image);

// Files by name: whether the file is an image a reader takes; the name of the format of an
// extension with its dot (any case) into the buffer of that size; the source file written as the
// target, in the target's format, under the option text (or none); the camera information text
// of a loaded picture: without a buffer its size with the ending zero, with a buffer of that
// size the text. 0 when there is none or the buffer is short.
// The filter list of the formats read (0) or written (non-zero): description and patterns in
// turn, each ended by a zero, the list by an empty string; without a buffer its size, with a
// buffer of at least that size the list and its size.
std::int32_t ImgFilterList(std::int32_t written, char *buffer, std::int32_t size);
std::int32_t ImgIsImageFile(const char *path);
std::int32_t ImgFormatName(const char *extension, char *buffer, std::int32_t size);
std::int32_t ImgConvertFile(const char *source, const char *target, const char *options);
std::int32_t ImgCameraInfo(std::uint32_t image, char *buffer, std::int32_t *size);

// The ordinal table: every export with its ordinal, in ordinal order.
const OrdinalExport *zarnImg_ordinal_table(std::uint32_t *count);
}
