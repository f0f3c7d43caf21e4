// The source rectangle of a bottom-up bitmap is measured from its bottom row, as callers of
// such copies expect. A bitmap inside a movable block is bounded by the block's size.
#include "platform/gui/display_hooks.h"

#include "platform/base/display_surface.h"
#include "platform/base/movable_memory.h"
#include "platform/gui/bitmap.h"
#include "platform/gui/draw_context.h"
#include "platform/gui/packed_dib.h"

#include <cstring>
#include <limits>

namespace {

// Bytes readable from bits up to the end of the block that holds info. Memory outside any known
// block has no known end and gets the largest value; bits outside the block get 0. In a block of
// 1064 bytes, bits at offset 40 leave 1024.
std::size_t bytes_after(const void *info, const void *bits) {
    const MemHandle block = mem_handle_of(info);
    if (!block) return std::numeric_limits<std::size_t>::max();
    const auto *start = static_cast<const unsigned char *>(info);
    const auto *at = static_cast<const unsigned char *>(bits);
    const std::size_t size = mem_size(block);
    if (at < start || std::size_t(at - start) > size) return 0;
    return size - std::size_t(at - start);
}

bool copy_dib_to_context(const DibCopyRequest &r) {
    DrawContext *context = DrawContext::fromId(r.device_context);
    if (!context) return false;
    // Passing the header as both arguments yields the room from the header itself to the block's
    // end.
    const QImage image = import_packed_dib(r.bitmap_info, bytes_after(r.bitmap_info, r.bitmap_info),
                                           r.bits, bytes_after(r.bitmap_info, r.bits));
    if (image.isNull()) return false;
    std::int32_t stored_height;
    // Offset 8 holds the height in a bitmap info header. It is copied out because the pointer need
    // not be aligned.
    std::memcpy(&stored_height, static_cast<const unsigned char *>(r.bitmap_info) + 8, 4);
    // A negative height means rows stored top-down, where src_y already counts from the top.
    // Otherwise it is turned over: in an image of 100 rows, src_y 10 with 20 rows starts at row
    // 70.
    const int top = stored_height < 0 ? r.src_y : image.height() - (r.src_y + r.src_height);
    const QRect source(r.src_x, top, r.src_width, r.src_height);
    return context->stretchImage(r.dest_x, r.dest_y, r.dest_width, r.dest_height, image, source,
                                 r.raster_op);
}

} // namespace

void install_display_hooks() {
    platform_set_dib_copier(copy_dib_to_context);
    platform_set_display_object_deleter(delete_bitmap_id);
}
