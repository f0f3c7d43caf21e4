// What the library keeps about each of its handles beyond the ImageHandle record: where the
// pixels came from (so that dropped pixels and other pages can be read again), the current
// frame's offset and the media and target-size facts. The record's own fields hold the frame
// count, current page, delay, disposal, loops and logical screen, as the readers fill them.
#pragma once

#include "effects/image_handle.h"
#include "effects/pixel_block.h"
#include "imaging/library/pixels.h"
#include "imaging/zarn_img.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zarn_img {

using zarn_effects::DibLayout;
using zarn_effects::ImageHandle;

struct ImageSource {
    std::string path;                // the file read, or "" for a decoded block
    std::vector<std::uint8_t> bytes; // the block's bytes when there is no file
    std::string hint;                // three-letter type given with a block
};

struct ImageExtra {
    std::shared_ptr<const ImageSource> source; // null for handles made from pixels
    std::int32_t offsetX = 0, offsetY = 0;     // current frame in the logical screen
    bool mediaClip = false;
    ImgRect target{};
};

// The extra facts of a handle (a default entry is made on first use).
ImageExtra &extra_of(MemHandle h);
void forget_extra(MemHandle h);
// Frees every extra entry (library shut-down).
void forget_all_extras();

// The handle locked with its pixels, read again when they were dropped; everything it locked
// is unlocked when it goes out of scope.
class LockedPixels {
public:
    explicit LockedPixels(MemHandle h);
    // Locked only to read: the handle's write stamps stay, so nothing may be written.
    struct Reading {};
    LockedPixels(MemHandle h, Reading);
    ~LockedPixels();
    LockedPixels(const LockedPixels &) = delete;
    LockedPixels &operator=(const LockedPixels &) = delete;
    bool valid() const { return block_ != nullptr; }
    ImageHandle &record() const { return *image_; }
    unsigned char *block() const { return block_; }
    const DibLayout &layout() const { return layout_; }
    // Row y counted from the top.
    unsigned char *row(int y) const {
        return block_ + layout_.head_size + std::size_t(layout_.height - 1 - y) * layout_.stride;
    }
    const unsigned char *colour(std::uint32_t i) const { return block_ + 40 + 4 * i; }
    MemHandle pixels() const { return image_->pixels; }
    DibRef dib() const { return {block_, layout_}; }

private:
    void lock(bool reading);
    MemHandle handle_;
    ImageHandle *image_ = nullptr;
    unsigned char *block_ = nullptr;
    DibLayout layout_;
};

// Makes sure the handle holds its pixels, reading the current page again when they were
// dropped; false when there are none to be had.
bool restore_pixels(MemHandle h);
// A new handle owning `dib` (freed on failure), with the transparency and frame fields of
// `like` when given; 0 on failure.
MemHandle new_handle_like(MemHandle dib, const ImageHandle *like);
// Replaces a handle's pixel block by `dib` (which it then owns), keeping the header copy
// equal; false (and `dib` freed) on failure.
bool replace_pixels(MemHandle h, MemHandle dib);
// A new block holding the same bytes as `block`, or 0.
MemHandle copy_block(MemHandle block);
// Releases the handle's pixels, header copy, display object and record.
void free_handle(MemHandle h);

} // namespace zarn_img
