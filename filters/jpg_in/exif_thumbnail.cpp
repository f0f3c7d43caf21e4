// The EXIF thumbnail: the JPEG of IFD1, decoded into a packed 24-bit bitmap.
#include "filters/common/dib_header.h"
#include "filters/common/limits.h"
#include "filters/jpg_in/jpg_record.h"
#include "filters/jpg_in/tag_info.h"

#include <cstring>
#include <vector>

namespace jpg_in {

using namespace filters;

namespace {

// Decodes a whole JPEG into one block: a 40-byte header, then rows padded to the DIB stride. It
// returns 0 and leaves no block behind when the header, the memory or a row fails. The decoder
// stays the caller's to delete.
MemHandle decode_to_dib(JpegDecoder *d) {
    JpegHeader h;
    if (!decoder_header(d, &h) || !decoder_start(d)) return 0;
    const std::uint64_t stride = dib_stride(h.width, 24);
    if (stride * h.height > kMaxDecodedBytes) return 0;
    MemHandle block = mem_alloc(kMemMoveable | kMemZeroInit, 40 + stride * h.height);
    LockedBlock<std::uint8_t> p(block, 40);
    if (!p) {
        mem_free(block);
        return 0;
    }
    BitmapInfoHeader bih{40,
                         std::int32_t(h.width),
                         std::int32_t(h.height),
                         1,
                         24,
                         0,
                         std::uint32_t(stride * h.height),
                         0,
                         0,
                         0,
                         0};
    std::memcpy(p.get(), &bih, 40);
    std::vector<std::uint8_t> row(std::size_t(h.width) * 3);
    const bool grey = decoder_row_bytes(d) == h.width;
    for (std::uint32_t y = 0; y < h.height; ++y) {
        if (!decoder_row(d, row.data())) {
            // The lock is given up before the block under it is freed.
            p.release();
            mem_free(block);
            return 0;
        }
        // A positive biHeight means bottom-up rows: row 0 of a 120-row picture goes to slot 119.
        std::uint8_t *dest = p.get() + 40 + (h.height - 1 - y) * stride;
        // A grey row has one byte a pixel, repeated here as blue, green and red.
        if (grey)
            for (std::uint32_t x = 0; x < h.width; ++x)
                std::memset(dest + 3 * x, row[x], 3);
        else
            std::memcpy(dest, row.data(), row.size());
    }
    return block;
}

} // namespace

MemHandle thumbnail_from_exif(MemHandle exif) {
    LockedBlock<std::uint8_t> block(exif, 4);
    if (!block) return 0;
    const std::size_t size = mem_size(exif) - 4;
    std::size_t offset = 0, length = 0;
    if (!exif_thumbnail(block.get() + 4, size, &offset, &length)) return 0;
    // The decoder reads straight from the locked EXIF block, so it must be deleted before the lock
    // ends.
    JpegDecoder *d = decoder_new_memory(block.get() + 4 + offset, length);
    const MemHandle dib = d ? decode_to_dib(d) : 0;
    decoder_delete(d);
    return dib;
}

} // namespace jpg_in
