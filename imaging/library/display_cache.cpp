/*
 * Keeps recently drawn pictures in one list shared by all callers and hands them out again while
 * their handle is unchanged. A lookup takes write stamps of the handle and its pixel block and
 * compares them with those stored beside each picture. On a miss the picture is made anew, and it
 * is stored only if the stamps are the same before and after. Pictures leave the list when they
 * are replaced, when the limits are passed or when their handle is forgotten.
 */
#include "imaging/library/display_cache.h"

#include "effects/image_handle.h"
#include "imaging/library/picture.h"
#include "platform/base/movable_memory.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zarn_img {

namespace {

constexpr std::size_t kMaxPictures = 16;
constexpr std::size_t kMaxBytes = std::size_t(128) << 20;

// Includes the pixel handle itself, so a record that points to another block no longer matches,
// whatever that block's stamp is.
struct Stamps {
    MemHandle pixels = 0;
    std::uint64_t record = 0, block = 0;
    bool operator==(const Stamps &) const = default;
};

struct Entry {
    MemHandle handle;
    // Tells a whole picture from a cropped one; crop has a meaning only when this is true.
    bool cropped;
    ImgRect crop;
    Stamps stamps;
    QImage picture;
};

std::vector<Entry> &entries() {
    static std::vector<Entry> all; // newest last
    return all;
}

std::size_t bytes_of(const std::vector<Entry> &all) {
    std::size_t total = 0;
    for (const Entry &e : all)
        total += std::size_t(e.picture.sizeInBytes());
    return total;
}

bool same_crop(const Entry &e, const ImgRect *crop) {
    if (!crop) return !e.cropped;
    return e.cropped && e.crop.left == crop->left && e.crop.top == crop->top &&
           e.crop.right == crop->right && e.crop.bottom == crop->bottom;
}

// The stamps of an unlocked handle and its unlocked pixel block; false when either is locked
// (a holder of the lock may still write) or missing.
bool stamps_of(MemHandle h, Stamps &out) {
    if (mem_lock_count(h) != 0) return false;
    const auto *record = static_cast<const zarn_effects::ImageHandle *>(mem_lock_for_reading(h));
    if (!record) return false;
    // A block too small for the record is never read as one. The result is kept until after the
    // unlock, so this path releases the lock too.
    const bool sized = mem_size(h) >= sizeof(zarn_effects::ImageHandle);
    out.pixels = sized ? record->pixels : 0;
    mem_unlock(h);
    if (!sized || !mem_is_valid(out.pixels) || mem_lock_count(out.pixels) != 0) return false;
    out.record = mem_write_stamp(h);
    out.block = mem_write_stamp(out.pixels);
    return true;
}

} // namespace

QImage displayed_picture_of(MemHandle h, const ImgRect *crop) {
    std::vector<Entry> &all = entries();
    Stamps before;
    const bool stamped = stamps_of(h, before);
    if (stamped) {
        auto found = std::find_if(all.begin(), all.end(), [&](const Entry &e) {
            return e.handle == h && same_crop(e, crop) && e.stamps == before;
        });
        // A hit does not move the entry, so age counts from when a picture was made, not from when
        // it was last drawn.
        if (found != all.end()) return found->picture;
    }
    QImage picture = picture_of(h, crop);
    // Kept only when nothing wrote the handle or its pixels, or read them again, meanwhile.
    Stamps after;
    // Removes the outdated entry even if the new picture is not kept, so a handle and crop have at
    // most one entry.
    std::erase_if(all, [&](const Entry &e) { return e.handle == h && same_crop(e, crop); });
    if (picture.isNull() || !stamped || !stamps_of(h, after) || !(after == before)) return picture;
    all.push_back(Entry{h, crop != nullptr, crop ? *crop : ImgRect{}, after, picture});
    // The oldest go first: three pictures of 50 MiB exceed the 128 MiB limit, and dropping one
    // leaves 100. A single picture above the limit stays, as the byte rule needs more than one
    // entry.
    while (all.size() > kMaxPictures || (all.size() > 1 && bytes_of(all) > kMaxBytes))
        all.erase(all.begin());
    return picture;
}

void forget_displayed_pictures(MemHandle h) {
    std::erase_if(entries(), [h](const Entry &e) { return e.handle == h; });
}

} // namespace zarn_img
