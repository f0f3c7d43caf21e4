/*
 * Admits, builds and maintains ImageHandle records around packed bitmaps. A lock succeeds only on
 * a block whose size and magic match, and the caller then owes one mem_unlock.
 * CreateImageHandleFromDib checks a bitmap and ties it to a new record, and wrap_new_image relocks
 * that record to add transparency and rotation fields. Both return the record unlocked, while the
 * header copy stays locked.
 */
#include "effects/image_handle.h"

#include "effects/key_rule.h"
#include "effects/pixel_block.h"
#include "platform/base/display_surface.h"

#include <algorithm>
#include <cstring>

namespace zarn_effects {

namespace {
bool is_image_record(MemHandle h, const void *p) {
    // The size is tested first, so neither the magic comparison nor later field access can run
    // past a small block.
    return mem_size(h) >= sizeof(ImageHandle) && std::memcmp(p, "PV20", 4) == 0;
}
} // namespace

ImageHandle *LockImageHandle(MemHandle h) {
    void *p = mem_lock(h);
    if (!p) return nullptr;
    if (!is_image_record(h, p)) {
        mem_unlock(h);
        return nullptr;
    }
    return static_cast<ImageHandle *>(p);
}

const ImageHandle *LockImageHandleForReading(MemHandle h) {
    const void *p = mem_lock_for_reading(h);
    if (!p) return nullptr;
    if (!is_image_record(h, p)) {
        mem_unlock(h);
        return nullptr;
    }
    return static_cast<const ImageHandle *>(p);
}

// A transparencyMode of -1 is the single value that gives None. A keyColor of 0x000000FF gives the
// word 0x00FF0000. With bit 31 set, the mode is Alpha at 32 bits but Colour at 24, where the low
// 24 bits still serve as the key.
KeyRule KeyRule::of(const ImageHandle &image, int bits) {
    KeyRule k;
    if (image.transparencyMode == -1) return k;
    k.colorref = image.keyColor & 0x00FFFFFF;
    k.word = key_word(k.colorref);
    k.mode = (image.keyColor & kAlphaTransparency) && bits == 32 ? Alpha : Colour;
    return k;
}

static void flip_rows(unsigned char *rows, std::size_t stride, int height) {
    // An odd height leaves the middle row in place: with 5 rows, 0 swaps with 4 and 1 with 3.
    for (int r = 0; r < height / 2; ++r)
        std::swap_ranges(rows + r * stride, rows + (r + 1) * stride,
                         rows + (height - 1 - r) * stride);
}

// On failure the pixel block is unlocked but not freed, so it still belongs to the caller;
// wrap_new_image frees it in that case.
MemHandle CreateImageHandleFromDib(MemHandle pixels) {
    if (!pixels) return 0;
    auto *block = static_cast<unsigned char *>(mem_lock(pixels));
    DibLayout l;
    if (!block) return 0;
    if (!describe_dib(block, mem_size(pixels), l)) {
        mem_unlock(pixels);
        return 0;
    }
    MemHandle h = mem_alloc(kImageHandleFlags, sizeof(ImageHandle));
    MemHandle head = mem_alloc(kMemMoveable | kMemZeroInit, l.head_size);
    auto *image = static_cast<ImageHandle *>(mem_lock(h));
    auto *head_copy = static_cast<unsigned char *>(mem_lock(head));
    if (!image || !head_copy) {
        mem_free(h);
        mem_free(head);
        mem_unlock(pixels);
        return 0;
    }
    // This must come before the head is copied, so that the copy and the block both hold the
    // positive height.
    if (l.top_down) {
        flip_rows(block + l.head_size, l.stride, l.height);
        write_size(block, l.width, l.height);
    }
    std::memcpy(head_copy, block, l.head_size); // stays locked for the life of the handle
    std::memcpy(image->magic, "PV20", 4);
    image->header = head;
    image->flags = 16;
    image->width = image->baseWidth = l.width;
    image->height = image->baseHeight = l.height;
    image->libWord32 = -1;
    image->pixels = pixels;
    image->rasterOp = kSrcCopy;
    image->libWord84 = 1;
    image->libWord92 = 1;
    image->transparencyMode = -1;
    mem_unlock(h);
    mem_unlock(pixels);
    return h;
}

// Replaces the base size that creation took from the rotated bitmap, so the size before rotation
// survives repeated rotations.
static void copy_rotation_fields(const ImageHandle &from, ImageHandle &to) {
    to.baseWidth = from.baseWidth;
    to.baseHeight = from.baseHeight;
    to.libWord84 = from.libWord84;
    to.libWord88 = from.libWord88;
    to.libWord92 = from.libWord92;
    to.libWord96 = from.libWord96;
    to.libByte100 = from.libByte100;
    to.libByte101 = from.libByte101;
    to.libWord112 = from.libWord112;
}

MemHandle wrap_new_image(MemHandle block, std::int32_t mode, std::uint32_t key,
                         const ImageHandle *rotated_from) {
    MemHandle h = CreateImageHandleFromDib(block);
    ImageHandle *image = LockImageHandle(h);
    if (!image) {
        mem_free(block);
        return 0;
    }
    image->transparencyMode = mode;
    image->keyColor = key;
    if (rotated_from) copy_rotation_fields(*rotated_from, *image);
    mem_unlock(h);
    return h;
}

void release_display_bitmap(ImageHandle &image) {
    if (image.displayBitmap) {
        platform_delete_display_object(image.displayBitmap);
        // Clearing the field keeps a later call from deleting the same object twice.
        image.displayBitmap = 0;
    }
}

void sync_header(const ImageHandle &image, const unsigned char *block, std::size_t head_size) {
    void *copy = mem_lock(image.header);
    if (!copy) return;
    // A header block smaller than the head is left unchanged rather than written past its end.
    if (mem_size(image.header) >= head_size) std::memcpy(copy, block, head_size);
    mem_unlock(image.header);
}

} // namespace zarn_effects
