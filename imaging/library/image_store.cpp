/*
 * Keeps a handle's record, pixel block, header copy and side facts in step with each other.
 * LockedPixels is the usual way in: it has restore_pixels decode the current page if the block is
 * gone, then locks record and block until it goes out of scope. New pixels enter through
 * replace_pixels, which takes over the block and rebuilds the header copy. The side facts live in
 * one table keyed by handle, and rereading depends on the source stored there, so an entry must
 * last as long as its handle.
 */
#include "imaging/library/image_store.h"

#include "imaging/library/display_cache.h"

#include "imaging/library/decode.h"

#include <cstring>
#include <unordered_map>

namespace zarn_img {

namespace {

// UI-thread library: the table needs no lock.
std::unordered_map<MemHandle, ImageExtra> &extras() {
    static std::unordered_map<MemHandle, ImageExtra> table;
    return table;
}

} // namespace

ImageExtra &extra_of(MemHandle h) {
    // Inserting other handles does not move an entry, so the reference stays good until this one
    // is erased.
    return extras()[h];
}

void forget_extra(MemHandle h) {
    extras().erase(h);
}

void forget_all_extras() {
    extras().clear();
}

LockedPixels::LockedPixels(MemHandle h) : handle_(h) {
    lock(false);
}

LockedPixels::LockedPixels(MemHandle h, Reading) : handle_(h) {
    lock(true);
}

void LockedPixels::lock(bool reading) {
    // Must come before the lock, since it may put a different pixel block into the record.
    if (!restore_pixels(handle_)) return;
    image_ = reading ? const_cast<ImageHandle *>(zarn_effects::LockImageHandleForReading(handle_))
                     : zarn_effects::LockImageHandle(handle_);
    if (!image_) return;
    auto *block = static_cast<unsigned char *>(
        reading ? const_cast<void *>(mem_lock_for_reading(image_->pixels))
                : mem_lock(image_->pixels));
    // Top-down blocks are refused because row() counts back from the last stored row. The record
    // then stays locked for the destructor, but block_ stays null and valid() is false.
    if (block && zarn_effects::describe_dib(block, mem_size(image_->pixels), layout_) &&
        !layout_.top_down) {
        block_ = block;
        return;
    }
    if (block) mem_unlock(image_->pixels);
}

LockedPixels::~LockedPixels() {
    // The block goes first: its handle is read from the record, which must still be locked.
    if (block_) mem_unlock(image_->pixels);
    if (image_) mem_unlock(handle_);
}

bool restore_pixels(MemHandle h) {
    const ImageHandle *image = zarn_effects::LockImageHandleForReading(h);
    if (!image) return false;
    const bool present = mem_is_valid(image->pixels);
    const std::int32_t page = image->libWord88;
    // The page is copied out and the record unlocked before decoding, as replace_pixels takes its
    // own lock.
    mem_unlock(h);
    if (present) return true;
    auto it = extras().find(h);
    if (it == extras().end() || !it->second.source) return false;
    Decoded d;
    if (!decode_page(*it->second.source, page, d)) return false;
    MemHandle dib = d.take_dib();
    return dib && replace_pixels(h, dib);
}

MemHandle new_handle_like(MemHandle dib, const ImageHandle *like) {
    MemHandle h = zarn_effects::CreateImageHandleFromDib(dib);
    if (!h) {
        // Ownership passes to this function at the call, so the caller must not free the block
        // after a failure.
        mem_free(dib);
        return 0;
    }
    if (like) {
        ImageHandle *image = zarn_effects::LockImageHandle(h);
        image->baseWidth = like->baseWidth;
        image->baseHeight = like->baseHeight;
        image->libWord84 = like->libWord84;
        image->libWord88 = like->libWord88;
        image->libWord92 = like->libWord92;
        image->libWord96 = like->libWord96;
        image->libByte100 = like->libByte100;
        image->libByte101 = like->libByte101;
        image->libWord112 = like->libWord112;
        image->transparencyMode = like->transparencyMode;
        image->keyColor = like->keyColor;
        mem_unlock(h);
    }
    return h;
}

bool replace_pixels(MemHandle h, MemHandle dib) {
    auto *block = static_cast<unsigned char *>(mem_lock(dib));
    DibLayout l;
    ImageHandle *image = zarn_effects::LockImageHandle(h);
    // The new block is checked and its header copy made before the old data is touched, so a
    // failure leaves the handle as it was.
    if (!block || !image || !zarn_effects::describe_dib(block, mem_size(dib), l) || l.top_down) {
        if (image) mem_unlock(h);
        if (block) mem_unlock(dib);
        mem_free(dib);
        return false;
    }
    MemHandle head = mem_alloc(kMemMoveable | kMemZeroInit, l.head_size);
    void *head_copy = mem_lock(head);
    if (!head_copy) {
        mem_free(head);
        mem_unlock(h);
        mem_unlock(dib);
        mem_free(dib);
        return false;
    }
    std::memcpy(head_copy, block, l.head_size); // stays locked for the life of the handle
    mem_unlock(dib);
    // Whatever was prepared for display shows the old pixels and has to go with them.
    zarn_effects::release_display_bitmap(*image);
    forget_displayed_pictures(h);
    mem_free(image->header);
    // The block passed in may be the one the handle already holds; freeing it would destroy the
    // new pixels too.
    if (image->pixels != dib) mem_free(image->pixels);
    image->header = head;
    image->pixels = dib;
    image->width = l.width;
    image->height = l.height;
    mem_unlock(h);
    return true;
}

MemHandle copy_block(MemHandle block) {
    const std::size_t size = mem_size(block);
    const void *from = mem_lock(block);
    if (!from) return 0;
    MemHandle h = mem_alloc(kMemMoveable, size);
    void *to = mem_lock(h);
    if (to) {
        std::memcpy(to, from, size);
        mem_unlock(h);
    } else {
        mem_free(h);
        h = 0;
    }
    mem_unlock(block);
    return h;
}

void free_handle(MemHandle h) {
    ImageHandle *image = zarn_effects::LockImageHandle(h);
    if (!image) return;
    zarn_effects::release_display_bitmap(*image);
    mem_free(image->header);
    mem_free(image->pixels);
    mem_free(h);
    // Without this, a later handle with the same number would inherit the old source and offsets.
    forget_extra(h);
}

} // namespace zarn_img
