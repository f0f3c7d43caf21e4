/*
 * Decodes a JPEG at reduced size when the target box allows it. load_scaled_jpeg opens the file
 * with the plug-in, reads the header for the full size, works out the size fitted into the box,
 * and from both the shrink; only then are the rows read into a memory block, which is wrapped as
 * an imaging library handle. A step that fails or does not apply returns a result with handle 0.
 */
#include "builtins/images/scaled_jpeg.h"

#include "effects/pixel_block.h"
#include "filters/common/limits.h"
#include "filters/host/bitmap.h"
#include "filters/host/image_reader.h"
#include "filters/host/jpeg_reading.h"
#include "filters/host/plugin_module.h"
#include "imaging/imaging_calls.h"
#include "platform/base/movable_memory.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>

namespace {

// The plug-in is loaded once and stays, as the imaging library keeps its readers.
const filter_host::PluginModule *jpeg_module() {
    // The result of the first attempt is kept, even a failed one: a plug-in that did not load is
    // not tried again.
    static std::unique_ptr<filter_host::PluginModule> module =
        filter_host::PluginModule::load("zarnJpg.in", nullptr);
    return module.get();
}

// The rows read into a packed bitmap block after the head; 0 when the read fails.
MemHandle read_packed(filter_host::ImageReader &reader) {
    filter_host::Bitmap picture;
    MemHandle dib = 0;
    unsigned char *block = nullptr;
    // Called back by the reader with the bytes the rows need; returning null refuses them. It sets
    // dib and block, which show afterwards how far the allocation got.
    const auto storage = [&](std::size_t bytes) -> unsigned char * {
        const std::size_t head = picture.head.size();
        // The rows must start where the head says they do.
        if (bytes > filters::kMaxDecodedBytes || head < 40 ||
            zarn_effects::dib_head_size(zarn_effects::read_info(picture.head.data())) != head)
            return nullptr;
        dib = mem_alloc(kMemMoveable, head + bytes);
        block = static_cast<unsigned char *>(mem_lock(dib));
        return block ? block + head : nullptr;
    };
    const bool read = reader.read(picture, storage) == 1;
    if (block) {
        std::memcpy(block, picture.head.data(), picture.head.size());
        mem_unlock(dib);
    }
    if (read) return dib;
    // This also covers a block that was allocated but could not be locked.
    mem_free(dib);
    return 0;
}

} // namespace

PictureSize fitted_into_box(PictureSize picture, PictureSize box) {
    if (picture.width <= 0 || picture.height <= 0) return {};
    // A picture of 4000 by 3000 in a box of 500 by 500 has the scales 0.125 and 0.1667; the
    // smaller gives 500 by 375. A very flat picture can end with a side of 0, which callers have
    // to reject.
    const double scale =
        std::min(double(box.width) / picture.width, double(box.height) / picture.height);
    const double width = picture.width * scale, height = picture.height * scale;
    // A size no picture can have: nothing fits.
    constexpr double largest = std::numeric_limits<std::int32_t>::max();
    if (!(width < largest && height < largest)) return {};
    return {static_cast<std::int32_t>(width), static_cast<std::int32_t>(height)};
}

ScaledJpeg load_scaled_jpeg(const std::string &path, PictureSize box) {
    ScaledJpeg scaled;
    const filter_host::PluginModule *module = jpeg_module();
    if (!module) return scaled;
    filter_host::ImageReader reader(*module);
    std::int32_t opened = 0;
    if (!reader.open_if_recognised(path, opened) || opened != 1) return scaled;
    filter_host::Bitmap head;
    if (reader.read_header(head) != 1) return scaled;
    const PictureSize full{head.width, head.height};
    const PictureSize wanted = fitted_into_box(full, box);
    if (wanted.width <= 0 || wanted.height <= 0) return scaled;
    const int shrink =
        filter_host::decode_shrink(full.width, full.height, wanted.width, wanted.height);
    // The scale has to be set before the rows are read. A shrink of 1 would save nothing, so that
    // file is left to the ordinary load.
    if (shrink == 1 || reader.set_decode_scale(shrink) != 1 || !filter_host::jpeg_file_whole(path))
        return scaled;
    const MemHandle dib = read_packed(reader);
    if (!dib) return scaled;
    scaled.handle = Imaging().wrapDib(dib);
    // Once wrapped, the block belongs to the image handle; only when wrapping fails is it freed
    // here.
    if (!scaled.handle) {
        mem_free(dib);
        return scaled;
    }
    // Set only on success, so a width of 0 tells the caller that the picture was not decoded
    // scaled down.
    scaled.full = full;
    return scaled;
}
