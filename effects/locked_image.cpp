/*
 * Holds two nested locks, the record's and its pixel block's. The accessors that use the block or
 * its layout need a successful lock_pixels first.
 */
#include "effects/locked_image.h"

namespace zarn_effects {

LockedImage::~LockedImage() {
    // The pixel block goes first, because its handle is read from the record, which must still be
    // locked.
    if (block_) mem_unlock(image_->pixels);
    if (image_) mem_unlock(handle_);
}

bool LockedImage::lock_pixels() {
    if (!image_ || !image_->pixels) return false;
    // A repeated call takes no second lock, matching the destructor's single unlock.
    if (block_) return true;
    auto *p = static_cast<unsigned char *>(mem_lock(image_->pixels));
    if (!p) return false;
    DibLayout l;
    if (!describe_dib(p, mem_size(image_->pixels), l) || l.top_down) {
        mem_unlock(image_->pixels);
        return false;
    }
    block_ = p;
    layout_ = l;
    return true;
}

std::uint32_t *LockedImage::colour_table() const {
    return reinterpret_cast<std::uint32_t *>(block_ + 40 + (layout_.has_masks ? 12 : 0));
}

Image32 LockedImage::image32() const {
    return {reinterpret_cast<std::uint32_t *>(block_ + layout_.head_size), layout_.width,
            layout_.height};
}

void LockedImage::sync_header() const {
    zarn_effects::sync_header(*image_, block_, layout_.head_size);
}

} // namespace zarn_effects
