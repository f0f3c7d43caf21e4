// LockedImage: one image handle locked for the length of an export, with its pixel block
// checked against its own size before any pixel is touched. Everything it locked is unlocked
// when it goes out of scope, on every path.
#pragma once

#include "effects/image_handle.h"
#include "effects/key_rule.h"
#include "effects/pixel_block.h"

#include <cstdint>

namespace zarn_effects {

// 32-bit pixels: rows of exactly `width` words, bottom row first.
struct Image32 {
    std::uint32_t *pixels;
    int width;
    int height;
    std::uint32_t *row(int y) const { return pixels + std::size_t(y) * width; }
};

class LockedImage {
public:
    explicit LockedImage(MemHandle h) : handle_(h), image_(LockImageHandle(h)) {}
    ~LockedImage();
    LockedImage(const LockedImage &) = delete;
    LockedImage &operator=(const LockedImage &) = delete;

    bool valid() const { return image_ != nullptr; }
    ImageHandle &record() const { return *image_; }
    // Valid once the pixels are locked.
    KeyRule key() const { return KeyRule::of(*image_, layout_.bits); }

    // Locks the pixel block; false when there is none, it cannot be locked, or its header
    // does not fit its size. Blocks reaching the effects are bottom-up.
    bool lock_pixels();
    unsigned char *block() const { return block_; }
    const DibLayout &layout() const { return layout_; }
    unsigned char *row(int y) const { return block_ + layout_.head_size + y * layout_.stride; }
    std::uint32_t *colour_table() const;
    Image32 image32() const;
    // Copies the pixel block's head into the handle's header copy.
    void sync_header() const;

private:
    MemHandle handle_;
    ImageHandle *image_;
    unsigned char *block_ = nullptr;
    DibLayout layout_;
};

// The frame of the in-place 32-bit effects: 0 for an invalid handle, no pixel block or
// another depth; otherwise the worker runs with the image's key and the export gives 1.
template <class Worker> std::int32_t in_place_32(MemHandle h, Worker &&worker) {
    LockedImage img(h);
    if (!img.valid() || !img.lock_pixels() || img.layout().bits != 32) return 0;
    release_display_bitmap(img.record());
    worker(img.image32(), img.key());
    return 1;
}

} // namespace zarn_effects
