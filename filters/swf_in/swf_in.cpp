// zarnSwf.in: the first frame of a Flash movie as a 24-bit picture, through the SWF engine.
// The whole file is read into a block at open; the engine's exceptions stop at each export.
#include "filters/common/dib_header.h"
#include "filters/common/input_plugin.h"
#include "swf/movie.h"
#include "swf/swf_parser.h"

#include <cstring>
#include <new>

using namespace filters;

const std::uint32_t filters::kRecordTag = 0x69465753; // "SWFi"

namespace {

// The same number as the id of the invalid header text in this filter's strings.
constexpr std::int32_t kErrHeader = 6;

// The movie works on data inside bytes, so the block has to stay allocated and locked for as long
// as movie is set.
struct SwfRecord {
    RecordHead head;
    std::int32_t currentRow;
    swf::FlashMovie *movie;
    MemHandle bytes; // the file from the start offset, locked while the movie lives
};

using Record = LockedRecord<SwfRecord>;

// The movie goes first because it may still refer to the block. Clearing both fields makes a
// second call do nothing, and a record whose loading stopped halfway can be released too.
void release_movie(SwfRecord &r) {
    delete r.movie;
    r.movie = nullptr;
    if (r.bytes) mem_free(r.bytes);
    r.bytes = 0;
}

// Reads the file and parses it; an export result.
std::int32_t load_movie(SwfRecord &r, CIOParent *s, std::int32_t offset) {
    std::uint64_t size = 0;
    // Refusing an offset past the end here keeps the subtraction below from wrapping.
    if (!s->GetSize(&size) || offset < 0 || size < std::uint64_t(offset))
        return fail(kErrRead, kBadData);
    const std::uint64_t n = size - std::uint64_t(offset);
    if (n > swf::kMaxMovieBytes) return fail(kErrMemory, kNoMemory);
    // The handle goes into the record at once, so release_movie can free it after any later
    // failure. An empty file still asks for one byte, to have a block to lock.
    r.bytes = mem_alloc(kMemMoveable | kMemZeroInit, n ? n : 1);
    auto *data = static_cast<std::uint8_t *>(mem_lock(r.bytes));
    if (!data) return fail(kErrMemory, kNoMemory);
    if (!s->Seek(kSeekBegin, offset) || !read_exact(s, data, std::uint32_t(n)))
        return fail(kErrRead, kBadData);
    // From here on everything comes from memory, so the stream is no longer needed.
    s->Close();
    try {
        r.movie = swf::CreateMovie().release();
        if (!r.movie) return fail(kErrMemory, kNoMemory);
        // The block is not unlocked after this call, since the movie keeps using data when frames
        // are run.
        const int status = swf::FeedMovieData(*r.movie, 0, data, n);
        // The status is a set of bits. Without the header bit the data did not yield a usable
        // movie header, even though nothing was thrown.
        if (!(status & swf::kFeedHeader)) return fail(kErrHeader, kBadData);
    } catch (const std::bad_alloc &) {
        return fail(kErrMemory, kNoMemory);
    } catch (...) {
        return fail(kErrHeader, kBadData);
    }
    return kOk;
}

// Flash measures in twentieths of a pixel, so a rectangle from 0 to 400 is 20 pixels wide; a
// remainder is dropped. The difference is taken in 64 bits because two extreme 32-bit edges could
// overflow.
bool frame_size(SwfRecord &r, std::int32_t *w, std::int32_t *h) {
    swf::SwfParser *p = r.movie ? swf::level_parser(*r.movie, 0) : nullptr;
    if (!p) return false;
    *w = std::int32_t((std::int64_t(p->frame_rect.xmax) - p->frame_rect.xmin) / 20);
    *h = std::int32_t((std::int64_t(p->frame_rect.ymax) - p->frame_rect.ymin) / 20);
    return true;
}

// Renders frame 0 into block (rows of bytes_per_row, top first); false when no device fits.
bool render(SwfRecord &r, std::uint8_t *block, std::int32_t count, std::int32_t bytes_per_row) {
    swf::SnapshotTarget target;
    target.pixels = block;
    // The target takes its size from the caller's request, not from the frame rectangle: 60 bytes
    // per row make it 20 pixels wide, and bytes left over after whole pixels are only part of the
    // line step.
    target.width = bytes_per_row / 3;
    target.height = count;
    target.bytes_per_pixel = 3;
    target.bytes_per_line = bytes_per_row;
    try {
        if (swf::CreateGraphicDevice(*r.movie, target) != swf::kDeviceOk) {
            // The device is dropped on each way out, as it would otherwise keep pointing at a
            // block that PVDLread_rows frees right after.
            r.movie->device.reset();
            return false;
        }
        swf::RunFrameCommand(*r.movie, swf::kCmdGotoFrame, 0);
    } catch (...) {
        r.movie->device.reset();
        return false;
    }
    r.movie->device.reset(); // the target goes with this call
    return true;
}

} // namespace

// FWS marks a plain movie and CWS one with a zlib-compressed body. A header that is not null must
// hold at least 3 bytes.
PLUGIN_API std::int32_t PVDLnew_verify_img(const unsigned char *header, CIOParent *) {
    return header && (std::memcmp(header, "FWS", 3) == 0 || std::memcmp(header, "CWS", 3) == 0);
}

PLUGIN_API std::int32_t PVDLnew_init_image(const char *name, MemHandle *out, CIOParent *stream,
                                           std::int32_t offset, std::int32_t) {
    return open_record<SwfRecord>(
        name, out, stream, kMemMoveable | kMemShare,
        [&](SwfRecord &r) { return load_movie(r, stream, offset); }, release_movie);
}

PLUGIN_API std::int32_t PVDLnew_open(MemHandle h) {
    Record r(h);
    if (!r) return fail(kErrHandle, kBadHandle);
    r->head.state = kStateOpen; // the movie is in memory
    return kOk;
}

// Only the state changes. The movie and its bytes stay loaded, which is why PVDLnew_open can open
// the record again without reading the file.
PLUGIN_API std::int32_t PVDLclose_keep(MemHandle h) {
    Record r(h);
    if (!r) return fail(kErrHandle, kBadHandle);
    r->head.state = kStateClosed;
    return kOk;
}

PLUGIN_API std::int32_t PVDLclose_image(MemHandle h) {
    return close_record<SwfRecord>(h, release_movie);
}

PLUGIN_API std::int32_t PVDLset_row(MemHandle h, std::int32_t row) {
    Record r(h);
    if (!r) return fail(kErrHandle, kBadHandle);
    r->currentRow = row;
    return kOk;
}

// Renders frame 0 anew on each call into a temporary block, then copies it to the destination in
// reverse row order.
PLUGIN_API std::int32_t PVDLread_rows(MemHandle h, unsigned char *destination, std::int32_t count,
                                      std::int32_t bytes_per_row, std::int32_t offset,
                                      PVDLProgressRecord *progress) {
    Record r(h);
    if (!r || !r->movie) return fail(kErrHandle, kBadHandle);
    // Fewer than 3 bytes per row would give a target with a width of zero.
    if (!destination || count <= 0 || bytes_per_row < 3 || offset < 0)
        return fail(kErrRead, kBadData);
    // Both factors are widened first, as their product can pass 32 bits.
    const std::uint64_t size = std::uint64_t(count) * std::uint64_t(bytes_per_row);
    MemHandle block = mem_alloc(kMemMoveable | kMemZeroInit, size);
    LockedBlock<std::uint8_t> pixels(block, size);
    if (!pixels) {
        mem_free(block);
        return fail(kErrMemory, kNoMemory);
    }
    if (!render(*r, pixels.get(), count, bytes_per_row)) {
        // The lock is given up before the block is freed, here and at the end.
        pixels.release();
        mem_free(block);
        return fail(kErrHandle, kBadHandle);
    }
    // An offset past the row is cut to the row length, which gives a row of zeros. With 60 bytes
    // per row and an offset of 6, 54 bytes are copied to the front and the last 6 are cleared.
    const std::size_t from = std::min<std::size_t>(offset, bytes_per_row);
    for (std::int32_t i = 0; i < count; ++i) {
        unsigned char *dest = destination + std::size_t(i) * bytes_per_row;
        // The engine draws top first and the export delivers bottom-up: with a count of 10, row 0
        // of the destination takes row 9 of the block.
        const std::uint8_t *src = pixels.get() + std::size_t(count - 1 - i) * bytes_per_row;
        std::memcpy(dest, src + from, bytes_per_row - from);
        std::memset(dest + bytes_per_row - from, 0, from);
        report_read(progress, bytes_per_row);
    }
    pixels.release();
    mem_free(block);
    return kOk;
}

PLUGIN_API std::int32_t PVDLbuildDIBhead(MemHandle h, ImageHandle *image) {
    Record r(h);
    if (!r || !image) return fail(kErrHandle, kBadHandle);
    std::int32_t width = 0, height = 0;
    // This also fails when there is no movie, so the size is never used unset.
    if (!frame_size(*r, &width, &height)) return fail(kErrHeader, kBadData);
    HeaderBlock block = make_header_block(width, height, 24, 0);
    if (!block.header) return fail(kErrMemory, kNoMemory);
    block.header->biSizeImage = 0; // every further field 0
    ImageFields f = still_image(width, height);
    f.imageFlags = kFlagFromFlash;
    write_image_fields(*image, block.handle, f);
    return kOk;
}

PLUGIN_API std::int32_t PVDLprint() {
    // The id of this filter's text about printing a Flash file.
    return 5;
}
