// ImageHandle: the 120-byte record, in a movable block, through which images cross library
// boundaries. Its layout is fixed byte for byte; where it names another block or a display
// object it holds that block's 32-bit handle. The bytes the imaging library owns are kept
// and copied, never interpreted.
#pragma once

#include "platform/base/movable_memory.h"

#include <cstddef>
#include <cstdint>

namespace zarn_effects {

struct ImageHandle {
    char magic[4];                 // "PV20"
    std::uint32_t header;          // block holding a copy of the pixel block's head, kept locked
    std::uint32_t flags;           // imaging library flags; value 8 blocks tone changes
    std::int32_t width;            // pixels, as created
    std::int32_t height;           // pixels, always positive
    std::int32_t baseWidth;        // size before any rotation
    std::int32_t baseHeight;       //
    std::int32_t libWord28;        //
    std::int32_t libWord32;        //
    std::uint32_t pixels;          // the PixelBlock
    std::uint32_t displayBitmap;   // cached display object, or 0
    std::uint32_t libWord44;       //
    std::uint8_t libArea48[16];    //
    std::uint32_t rasterOp;        // SRCCOPY at creation
    std::uint32_t libWord68;       //
    std::uint8_t libArea72[12];    //
    std::int32_t libWord84;        // copied by rotations, as are 88, 92, 96, 100, 101, 112
    std::int32_t libWord88;        //
    std::int32_t libWord92;        //
    std::int32_t libWord96;        //
    std::uint8_t libByte100;       //
    std::uint8_t libByte101;       //
    std::uint8_t reserved102[2];   //
    std::int32_t transparencyMode; // -1: no transparency
    std::uint32_t keyColor;        // 0x00BBGGRR key; bit 31: transparency lives in alpha
    std::uint32_t libWord112;      //
    std::uint32_t libWord116;      //
};
static_assert(sizeof(ImageHandle) == 120);

constexpr std::uint32_t kImageHandleFlags = kMemShare | kMemZeroInit | kMemMoveable; // 0x2042
constexpr std::uint32_t kFlagsNoTone = 8;
constexpr std::uint32_t kAlphaTransparency = 0x80000000;
constexpr std::uint32_t kSrcCopy = 0x00CC0020;

// The locked record, or null (and nothing left locked) when h is no image handle.
ImageHandle *LockImageHandle(MemHandle h);
// The same for a caller that only reads: the block's write stamp stays.
const ImageHandle *LockImageHandleForReading(MemHandle h);
// A new handle that owns `pixels`, or 0. A top-down block is turned bottom-up first.
MemHandle CreateImageHandleFromDib(MemHandle pixels);

// Wraps a new pixel block into a handle with the given transparency; a rotation also carries
// the fields of its source. On failure the block is freed and the result is 0.
MemHandle wrap_new_image(MemHandle block, std::int32_t mode, std::uint32_t key,
                         const ImageHandle *rotated_from);
// Drops the cached display object: the pixels are about to change.
void release_display_bitmap(ImageHandle &image);
// Keeps the handle's head copy equal to the pixel block's head after a colour-table change.
void sync_header(const ImageHandle &image, const unsigned char *block, std::size_t head_size);

// Converts a COLORREF (red in the low byte) to a pixel word 0x00RRGGBB.
constexpr std::uint32_t key_word(std::uint32_t colorref) {
    return ((colorref & 0xFF) << 16) | (colorref & 0xFF00) | ((colorref >> 16) & 0xFF);
}

} // namespace zarn_effects
