/*
 * Reads pictures, headers and thumbnails through filter plug-ins. Each entry point hands a lambda
 * to WithReader, which takes the lock, loads the plug-in if needed, opens the file and runs the
 * lambda on the open reader. Lambdas that need full pictures choose the page first and then call
 * ReadFrame, which decodes the current page and turns it into a KitBitmap. The reader's page,
 * header and row calls answer 1 on success, so their results are compared with 1.
 */
#include "kit_readers.h"

#include "filters/host/image_reader.h"
#include "filters/host/jpeg_reading.h"
#include "filters/host/plugin_module.h"
#include "platform/base/large_block.h"
#include "platform/base/movable_memory.h"
#include "platform/gui/packed_dib.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

namespace {

// Rows are read in bands this high when someone is asked between them.
constexpr std::int32_t kAskedBand = 64;

// `raw` is filled along the way; callers use it afterwards for the page count and the depth.
bool ReadFrame(filter_host::ImageReader &reader, KitBitmap &bitmap, filter_host::Bitmap &raw,
               const std::function<bool()> &go_on = {}) {
    // The rows stay only until they are converted; cleared, as a reader may leave bytes out.
    LargeBlock rows;
    std::size_t rows_size = 0;
    // The reader calls this with the byte count it needs; null tells it that the allocation
    // failed. `rows_size` is set only once the block exists, so the import below gets the size
    // really allocated.
    const auto storage = [&rows, &rows_size](std::size_t bytes) {
        rows.reset(AllocateLargeBlock(bytes));
        if (!rows) return static_cast<unsigned char *>(nullptr);
        std::memset(rows.get(), 0, bytes);
        rows_size = bytes;
        return rows.get();
    };
    // Without `go_on` the band is the largest 32-bit height, so the rows are not split into bands.
    if (reader.read(raw, storage, go_on ? kAskedBand : 0x7FFFFFFF, go_on) != 1) return false;
    bitmap.image = import_packed_dib(raw.head.data(), raw.head.size(), rows.get(), rows_size);
    if (bitmap.image.isNull()) return false;
    bitmap.source_bits = int(raw.bits);
    std::int32_t left = 0, top = 0;
    reader.frame_position(left, top);
    bitmap.frame_offset = QPoint(left, top);
    bitmap.delay = int(raw.delayTime);
    bitmap.disposal = int(raw.disposalMethod);
    bitmap.wait_for_input = raw.userInput != 0;
    // A negative index means no transparent colour, and one past the table is ignored: with 16
    // colours, 15 is taken and 16 is not.
    if (raw.transparentIndex >= 0 && std::uint32_t(raw.transparentIndex) < raw.colours()) {
        const std::uint8_t *q = raw.colour(std::uint32_t(raw.transparentIndex));
        bitmap.has_transparent_colour = true;
        // Table entries are stored blue, green, red: the bytes 10, 20, 30 become qRgb(30, 20, 10).
        bitmap.transparent_colour = qRgb(q[2], q[1], q[0]);
    }
    bitmap.palette.clear();
    if (raw.bits <= 8)
        for (std::uint32_t i = 0; i < raw.colours() && i < 256; ++i) {
            const std::uint8_t *q = raw.colour(i);
            bitmap.palette.push_back(qRgb(q[2], q[1], q[0]));
        }
    return true;
}

// Runs `work` on a reader of `plugin` opened on the file, or on the picture at `offset` in it;
// false when the plug-in is missing or does not take the file. Each plug-in is loaded once and
// stays; one read at a time goes through them, as the build thread and the user-interface thread
// may both read.
bool WithReader(const char *plugin, const std::string &path,
                const std::function<bool(filter_host::ImageReader &)> &work,
                std::int64_t offset = 0) {
    static std::mutex reading;
    static std::map<std::string, std::unique_ptr<filter_host::PluginModule>> loaded;
    // Held while `work` runs, so `work` must not call WithReader again: the mutex is not
    // recursive. The reader is declared later and so is destroyed before the lock is released.
    const std::lock_guard<std::mutex> lock(reading);
    std::unique_ptr<filter_host::PluginModule> &module = loaded[plugin];
    // A failed load leaves a null entry in the map, so the next call tries again.
    if (!module) module = filter_host::PluginModule::load(plugin, nullptr);
    if (!module) return false;
    filter_host::ImageReader reader(*module);
    std::int32_t opened = 0;
    // A picture at an offset is opened directly; a whole file must first be recognised by the
    // plug-in.
    if (offset > 0 ? reader.open(path, offset) != 1
                   : !reader.open_if_recognised(path, opened) || opened != 1)
        return false;
    return work(reader);
}

} // namespace

// `page` counts from 0; a negative one reads all pages. On failure `read` may already hold some
// pages.
bool ReadWithFilterPlugin(const char *plugin, const std::string &path, int page, KitRead &read,
                          const std::function<bool()> &go_on) {
    return WithReader(plugin, path, [&](filter_host::ImageReader &reader) {
        KitBitmap first;
        filter_host::Bitmap raw;
        if (page > 0 && reader.set_page(page) != 1) return false;
        if (!ReadFrame(reader, first, raw, go_on)) return false;
        read.page_count = raw.frameCount > 1 ? raw.frameCount : 1;
        read.bits = int(raw.bits);
        // The count is known only after a decode, so this check comes late: page 3 of a three-page
        // file fails here.
        if (page > 0 && page >= read.page_count) return false;
        read.pages.push_back(first);
        // Page 0 was read above, so the rest start at 1.
        for (int i = 1; page < 0 && i < read.page_count; ++i) {
            KitBitmap frame;
            filter_host::Bitmap more;
            if (reader.set_page(i) != 1 || !ReadFrame(reader, frame, more, go_on)) return false;
            read.pages.push_back(frame);
        }
        return true;
    });
}

bool ReadFilterPluginAt(const char *plugin, const std::string &path, std::int64_t offset,
                        KitBitmap &bitmap) {
    return WithReader(
        plugin, path,
        [&](filter_host::ImageReader &reader) {
            filter_host::Bitmap raw;
            return ReadFrame(reader, bitmap, raw);
        },
        offset);
}

bool ReadFilterPluginHeader(const char *plugin, const std::string &path, KitHeader &header) {
    return WithReader(plugin, path, [&](filter_host::ImageReader &reader) {
        filter_host::Bitmap raw;
        if (reader.read_header(raw) != 1) return false;
        header.width = raw.width;
        header.height = raw.height;
        header.bits = int(raw.bits);
        header.pages = raw.frameCount > 1 ? int(raw.frameCount) : 1;
        // Without a screen size the picture's own size stands for the full one.
        header.full_width = raw.screenWidth > 0 ? raw.screenWidth : raw.width;
        header.full_height = raw.screenHeight > 0 ? raw.screenHeight : raw.height;
        // Fetched only to learn whether there is one; the handle belongs to this code and must be
        // freed.
        const MemHandle thumbnail = reader.embedded_thumbnail();
        header.has_thumbnail = thumbnail != 0;
        if (thumbnail) mem_free(thumbnail);
        return true;
    });
}

bool ReadFilterPluginAtSize(const char *plugin, const std::string &path, int page, const QSize &box,
                            KitBitmap &bitmap) {
    return WithReader(plugin, path, [&](filter_host::ImageReader &reader) {
        filter_host::Bitmap head, raw;
        if (page > 0 && reader.set_page(page) != 1) return false;
        if (reader.read_header(head) != 1) return false;
        // The header gives the full size, from which the decoder's shrink factor is worked out
        // before any rows are read.
        const QSize fitted = FitInto(QSize(head.width, head.height), box);
        const int shrink =
            filter_host::decode_shrink(head.width, head.height, fitted.width(), fitted.height());
        if (shrink > 1) {
            // 0: a plug-in that reads whole pictures only.
            const std::int32_t scaled = reader.set_decode_scale(shrink);
            if (scaled != 1 && scaled != 0) return false;
        }
        if (!ReadFrame(reader, bitmap, raw)) return false;
        // ReadFrame has stored the depth of the decoded rows; the header's depth, read before the
        // scale was set, replaces it.
        bitmap.source_bits = int(head.bits);
        // Decoder shrinking is by whole factors and may miss the wanted size; this step makes it
        // exact.
        if (bitmap.image.size() != fitted)
            bitmap.image =
                bitmap.image.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        return !bitmap.image.isNull();
    });
}

bool ReadFilterPluginThumbnail(const char *plugin, const std::string &path, KitBitmap &bitmap) {
    return WithReader(plugin, path, [&](filter_host::ImageReader &reader) {
        const MemHandle dib = reader.embedded_thumbnail();
        if (!dib) return false;
        // The pointer holds only while the block is locked, so the import comes before the unlock,
        // and the unlock before the free.
        const auto *p = static_cast<const std::uint8_t *>(mem_lock_for_reading(dib));
        const std::size_t size = mem_size(dib);
        constexpr std::size_t kHeader = 40;
        // The block is split into a 40-byte header and the pixels after it; one of 40 bytes or
        // less has no pixels to import.
        if (p && size > kHeader)
            bitmap.image = import_packed_dib(p, kHeader, p + kHeader, size - kHeader);
        if (p) mem_unlock(dib);
        mem_free(dib);
        bitmap.source_bits = 24;
        return !bitmap.image.isNull();
    });
}
