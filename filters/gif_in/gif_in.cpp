// zarnGif.in: the GIF reader's exports.
#include "filters/common/byte_order.h"
#include "filters/common/limits.h"
#include "filters/gif_in/gif_record.h"

#include <cstring>
#include <memory>
#include <new>

using namespace filters;
using gif_in::FrameEntry;
using gif_in::GifRecord;

const std::uint32_t filters::kRecordTag = 0x69464947; // "GIFi"

namespace {

using Record = LockedRecord<GifRecord>;
// More frames than any file of plausible size holds; bounds the frame table.
constexpr std::size_t kMaxFrames = 1 << 20;

// Expects the stream just behind the 6-byte signature. It reads the screen descriptor and any
// global colour table, which leaves the stream at the first block, where index_frames starts.
std::int32_t read_screen(GifRecord &r, CIOParent *s) {
    std::uint8_t screen[7];
    if (!read_exact(s, screen, 7)) return fail(kErrRead, kBadData);
    r.screenWidth = le16(screen);
    r.screenHeight = le16(screen + 2);
    r.colourResolution = ((screen[4] >> 4) & 7) + 1;
    // One play is the default; walk_frames replaces it when it meets a looping block.
    r.loopCount = 1;
    if (!(screen[4] & 0x80)) return kOk;
    // The table follows 6 signature bytes and 7 descriptor bytes. The position is absolute in the
    // stream, so it holds for a GIF that starts at an offset too.
    r.globalTable = r.startOffset + 13;
    r.globalBits = screen[4] & 7;
    // Size bits of 7 give 2 << 7 = 256 entries, exactly what the buffer below holds.
    const std::uint32_t entries = 2u << r.globalBits;
    std::uint8_t table[256 * 3];
    if (!read_exact(s, table, entries * 3)) return fail(kErrRead, kBadData);
    const std::uint8_t index = screen[5];
    // Index 0 stands for mid grey, not for the table's first colour. Other colours are packed with
    // red in the low byte, and an index past the table leaves the field as it was.
    if (index == 0)
        r.background = 0x808080;
    else if (index < entries)
        r.background =
            table[index * 3] | (table[index * 3 + 1] << 8) | (table[index * 3 + 2] << 16);
    return kOk;
}

std::int32_t index_frames(GifRecord &r, CIOParent *s) {
    std::vector<FrameEntry> frames;
    // The number of frames is known only after the walk, so they are gathered in a vector and then
    // copied to a block that the record can keep.
    if (!gif_in::walk_frames(s, r, frames, &r.loopCount, kMaxFrames))
        return fail(kErrRead, kBadData);
    if (frames.empty()) return fail(kErrMemory, kNoMemory);
    r.frameCount = static_cast<std::int32_t>(frames.size());
    // The extra zeroed entry belongs to the layout: select_frame locks frameCount + 1 entries.
    r.frames = mem_alloc(kMemMoveable | kMemZeroInit, sizeof(FrameEntry) * (frames.size() + 1));
    LockedBlock<FrameEntry> table(r.frames, sizeof(FrameEntry) * frames.size());
    if (!table) return fail(kErrMemory, kNoMemory);
    std::memcpy(table.get(), frames.data(), sizeof(FrameEntry) * frames.size());
    return kOk;
}

void free_record_blocks(GifRecord &r) {
    if (r.frames) mem_free(r.frames);
    if (r.decoder) mem_free(r.decoder);
    // Cleared handles keep a second call on the same record from freeing the blocks twice.
    r.frames = r.decoder = 0;
}

// Rewinds the current frame's data and its decoder.
bool rewind_frame(GifRecord &r) {
    LockedBlock<gif_in::LzwDecoder> d(r.decoder);
    r.rowsDecoded = r.rowsDelivered = 0;
    // The seek and the reset belong together. The decoder buffers input ahead, and without the
    // reset it would go on with old bytes and an old code table instead of the data at
    // dataPosition.
    return d && r.head.stream->Seek(kSeekBegin, r.current.dataPosition) &&
           gif_in::lzw_reset(*d, r.current.codeSize);
}

// Rows are delivered at 1, 4 or 8 bits per pixel only, so depths 2 and 3 widen to 4, and 5 to 7
// widen to 8.
unsigned output_bits(const GifRecord &r) {
    return r.bitsPerPixel == 1 ? 1 : r.bitsPerPixel > 4 ? 8 : 4;
}

// Packs `pixels` of the decoded row from pixel `first` into `bytes` bytes of dest.
void pack_row(const std::uint8_t *pixels, std::uint32_t width, std::uint64_t first, unsigned bits,
              std::uint8_t *dest, std::uint32_t bytes) {
    const unsigned per_byte = 8 / bits;
    for (std::uint32_t i = 0; i < bytes; ++i) {
        std::uint8_t v = 0;
        for (unsigned k = 0; k < per_byte; ++k) {
            // At 4 bits with first = 2, byte 1 takes pixels 4 and 5, the earlier one in the high
            // half. Pixels past the width become 0, and at 1 bit every non-zero index becomes 1.
            const std::uint64_t x = first + std::uint64_t(i) * per_byte + k;
            const unsigned p = x < width ? pixels[x] : 0;
            v = static_cast<std::uint8_t>(
                v | ((bits == 1 ? (p != 0) : (p & 0xF)) << (8 - bits * (k + 1))));
        }
        dest[i] = v;
    }
}

// Display row of the k-th row of an interlaced block of n rows.
std::int32_t display_row(std::int32_t k, std::int32_t n) {
    // Interlaced rows are stored in four passes: every 8th row from 0, every 8th from 4, every 4th
    // from 2, then every 2nd from 1.
    static const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
        const std::int32_t rows =
            n > start[pass] ? (n - start[pass] + step[pass] - 1) / step[pass] : 0;
        // For n = 10 the passes hold 2, 1, 2 and 5 rows. So k = 4 drops to 2, then to 1, and gives
        // 2 + 1 * 4 = 6 in the third pass.
        if (k < rows) return start[pass] + k * step[pass];
        k -= rows;
    }
    return 0;
}

void deinterlace(std::uint8_t *dest, std::int32_t n, std::int32_t bytes_per_row) {
    std::unique_ptr<std::uint8_t[]> copy(new (std::nothrow)
                                             std::uint8_t[std::size_t(n) * bytes_per_row]);
    if (!copy) return;
    std::memcpy(copy.get(), dest, std::size_t(n) * bytes_per_row);
    // Rows lie bottom up, hence the n - 1 - on both sides: with n = 10, k = 1 is display row 8 and
    // moves from slot 8 to slot 1. Reading from the copy matters because a target slot may hold a
    // row that is still to be moved.
    for (std::int32_t k = 0; k < n; ++k)
        std::memcpy(dest + std::size_t(n - 1 - display_row(k, n)) * bytes_per_row,
                    copy.get() + std::size_t(n - 1 - k) * bytes_per_row, bytes_per_row);
}

} // namespace

PLUGIN_API std::int32_t PVDLnew_verify_img(const unsigned char *header, CIOParent *) {
    // Only the three letters are compared, so the version digits after them do not matter. The
    // header must hold at least 3 bytes.
    return header && std::memcmp(header, "GIF", 3) == 0;
}

PLUGIN_API std::int32_t PVDLnew_init_image(const char *name, MemHandle *out, CIOParent *stream,
                                           std::int32_t offset, std::int32_t) {
    // The steps run in stream order: signature, screen descriptor, then the walk over the blocks.
    // select_frame comes last because it needs the frame table, and it makes frame 0 the current
    // one.
    return open_record<GifRecord>(
        name, out, stream, kMemMoveable,
        [&](GifRecord &r) {
            std::uint8_t signature[6];
            if (!stream->Seek(kSeekBegin, offset) || !read_exact(stream, signature, 6))
                return fail(kErrRead, kBadData);
            if (std::memcmp(signature, "GIF", 3) != 0) return fail(gif_in::kErrSignature, kBadData);
            r.startOffset = offset;
            std::int32_t result = read_screen(r, stream);
            if (result == kOk) result = index_frames(r, stream);
            if (result == kOk && !gif_in::select_frame(r, 0)) result = fail(kErrMemory, kNoMemory);
            return result;
        },
        free_record_blocks);
}

PLUGIN_API std::int32_t PVDLnew_open(MemHandle h) {
    Record r(h);
    if (!r) return fail(kErrHandle, kBadHandle);
    // A closed record gets its stream back by name before the rewind below, which needs an open
    // stream. The current frame stays the one chosen before.
    if (r->head.state == kStateClosed) {
        const std::int32_t result =
            open_by_name(r->head, kFileShareRead | kFileShareWrite, kStateFailed);
        if (result != kOk) return result;
    }
    if (r->head.state != kStateOpen) return fail(kErrOpen, kCannotOpen);
    rewind_frame(*r);
    return kOk;
}

PLUGIN_API std::int32_t PVDLclose_keep(MemHandle h) {
    return close_keep_record<GifRecord>(h);
}

PLUGIN_API std::int32_t PVDLclose_image(MemHandle h) {
    return close_record<GifRecord>(h, free_record_blocks);
}

PLUGIN_API std::int32_t PVDLset_page(MemHandle h, std::int32_t index) {
    Record r(h);
    if (!r) return fail(kErrHandle, kBadHandle);
    if (index < 0 || index >= r->frameCount) return fail(kErrRead, kBadData);
    // This gives the frame a fresh decoder but does not move the stream, so PVDLnew_open or
    // PVDLset_row has to come before the first PVDLread_rows.
    if (!gif_in::select_frame(*r, index)) return fail(kErrMemory, kNoMemory);
    return kOk;
}

PLUGIN_API std::int32_t PVDLset_row(MemHandle h, std::int32_t row) {
    Record r(h);
    if (!r) return fail(kErrHandle, kBadHandle);
    if (r->head.state != kStateOpen) return fail(kErrOpen, kCannotOpen);
    // A row equal to the height is allowed and means that nothing is left to read.
    if (row < 0 || row > r->height) return fail(kErrRead, kBadData);
    if (!rewind_frame(*r)) return fail(gif_in::kErrLines, kBadData);
    LockedBlock<gif_in::LzwDecoder> d(r->decoder);
    std::unique_ptr<std::uint8_t[]> line(new (std::nothrow) std::uint8_t[r->width + 8u]);
    if (!line) return fail(kErrMemory, kNoMemory);
    // LZW data cannot be entered in the middle, since each code depends on the table built so far.
    // The rows before the wanted one are therefore decoded from the frame's start and thrown away.
    // For an interlaced frame they count in stored order.
    for (std::int32_t y = 0; y < row; ++y)
        if (!gif_in::lzw_row(*d, r->head.stream, line.get(), r->width))
            return fail(gif_in::kErrLines, kBadData);
    r->rowsDecoded = r->rowsDelivered = row;
    return kOk;
}

PLUGIN_API std::int32_t PVDLread_rows(MemHandle h, unsigned char *destination, std::int32_t count,
                                      std::int32_t bytes_per_row, std::int32_t offset,
                                      PVDLProgressRecord *progress) {
    Record r(h);
    if (!r) return fail(kErrHandle, kBadHandle);
    LockedBlock<gif_in::LzwDecoder> d(r->decoder);
    if (!d || r->head.state != kStateOpen) return fail(kErrOpen, kCannotOpen);
    // The sum is made in 64 bits so that a huge count cannot wrap round and pass the height check.
    if (!destination || count < 0 || bytes_per_row < 0 || offset < 0 ||
        std::int64_t(r->rowsDecoded) + count > r->height)
        return fail(kErrRead, kBadData);
    const unsigned bits = output_bits(*r);
    std::unique_ptr<std::uint8_t[]> line(new (std::nothrow) std::uint8_t[r->width + 8u]());
    if (!line) return fail(kErrMemory, kNoMemory);
    // The offset counts packed bytes, not pixels: 3 bytes at 4 bits per pixel skip 6 pixels.
    const std::uint64_t first = std::uint64_t(offset) * (8 / bits);
    const std::uint64_t pixels_left = first < r->width ? r->width - first : 0;
    // Limits the copy to what the row still has. Width 10 at 4 bits with offset 3 leaves 4 pixels,
    // so take is 2 bytes, and the rest of the destination row stays at the zeros set below.
    const auto take = static_cast<std::uint32_t>(
        std::min<std::uint64_t>(bytes_per_row, (pixels_left * bits + 7) / 8));
    std::int32_t result = kOk;
    std::int32_t done = 0;
    for (; done < count; ++done) {
        // Rows are stored bottom up within this call's buffer: with count 3, the first decoded row
        // goes to slot 2 and the last to slot 0.
        unsigned char *dest = destination + std::size_t(count - 1 - done) * bytes_per_row;
        if (!gif_in::lzw_row(*d, r->head.stream, line.get(), r->width)) {
            result = fail(gif_in::kErrLines, gif_in::kErrLines);
            // Leaving the loop instead of returning lets the rows decoded before the bad one still
            // be added to the counts.
            break;
        }
        std::memset(dest, 0, bytes_per_row);
        if (bits == 8)
            std::memcpy(dest, line.get() + first, take);
        else
            pack_row(line.get(), r->width, first, bits, dest, take);
        // Progress is measured in destination bytes, not in bytes read from the file.
        report_read(progress, bytes_per_row);
    }
    r->rowsDecoded += done;
    r->rowsDelivered += done;
    // Bit 0x40 of the descriptor's packed byte marks an interlaced frame.
    if (r->packed & 0x40) deinterlace(destination, count, bytes_per_row);
    return result;
}

PLUGIN_API std::int32_t PVDLbuildDIBhead(MemHandle h, ImageHandle *image) {
    Record r(h);
    if (!r || !image) return fail(kErrHandle, kBadHandle);
    // The product is made in 64 bits and checked before any block is allocated.
    if (std::uint64_t(r->width) * r->height > kMaxDecodedBytes) return fail(kErrMemory, kNoMemory);
    const unsigned bits = output_bits(*r);
    const std::uint32_t entries = 1u << bits;
    std::uint8_t table[256 * 3] = {};
    if (r->current.tablePosition && r->head.state == kStateOpen) {
        CIOParent *s = r->head.stream;
        // The decoder reads on from the stream's present position, so the palette read has to put
        // it back afterwards.
        const std::int64_t back = s->Tell();
        // The file's table and the output's may differ in size. Table bits of 1 give 4 entries,
        // and a 16-colour output then keeps its other 12 black; a larger table is cut to the
        // output's entries.
        const std::uint32_t in_file = std::min(entries, 2u << r->current.tableBits);
        if (!s->Seek(kSeekBegin, r->current.tablePosition) || !read_exact(s, table, in_file * 3))
            return fail(kErrRead, kBadData);
        s->Seek(kSeekBegin, back);
    }
    const std::int32_t t = r->current.transparent;
    if (t >= 0 && std::uint32_t(t) < entries) {
        std::uint8_t *c = table + t * 3;
        const std::uint8_t red = c[0];
        // Makes the transparent entry's colour unique, so that transparentColor below matches one
        // entry only. Red goes down by one per clash, 10 to 9, and wraps from 0 to 255. At most
        // 255 other entries can clash, so one of the 256 reds is free.
        for (int tries = 0; tries < 256; ++tries) {
            bool clash = false;
            for (std::uint32_t j = 0; j < entries && !clash; ++j)
                clash = j != std::uint32_t(t) && std::memcmp(table + j * 3, c, 3) == 0;
            if (!clash) break;
            c[0] = static_cast<std::uint8_t>(c[0] - 1);
            if (tries == 255) c[0] = red;
        }
    }
    HeaderBlock block = make_header_block(r->width, r->height, bits, entries);
    if (!block.header) return fail(kErrMemory, kNoMemory);
    set_colour_table(block, table, entries);
    ImageFields f;
    f.width = r->width, f.height = r->height;
    f.screenWidth = r->screenWidth, f.screenHeight = r->screenHeight;
    f.frameCount = r->frameCount, f.loopCount = r->loopCount;
    f.delayTime = r->current.delay;
    f.disposalMethod = r->current.disposal, f.userInput = r->current.userInput;
    f.transparentIndex = t;
    if (t >= 0 && std::uint32_t(t) < entries)
        f.transparentColor = table[t * 3] | (table[t * 3 + 1] << 8) | (table[t * 3 + 2] << 16);
    // walk_frames gives a frame without its own table the global position, so a differing position
    // marks a local palette.
    f.imageFlags = (r->frameCount > 1 ? kFlagSeveralFrames : 0) |
                   (r->globalTable ? kFlagGlobalPalette : 0) |
                   (r->current.tablePosition != r->globalTable ? kFlagLocalPalette : 0);
    write_image_fields(*image, block.handle, f);
    return kOk;
}

PLUGIN_API void PVDLGet_Position(MemHandle h, std::int32_t *left, std::int32_t *top) {
    // The outputs are cleared before the handle is checked, so a bad handle leaves 0, 0 and not
    // stale values.
    if (left) *left = 0;
    if (top) *top = 0;
    Record r(h);
    if (!r) {
        lastError = kErrHandle;
        return;
    }
    if (left) *left = r->left;
    if (top) *top = r->top;
}

PLUGIN_API std::int32_t PVDLIsAnimated(MemHandle h) {
    Record r(h);
    if (!r) return fail(kErrHandle, 0);
    return r->frameCount > 1;
}

PLUGIN_API std::int32_t PVDLGetBkColor(MemHandle h, std::uint32_t *colour) {
    Record r(h);
    if (!r) return fail(kErrHandle, 0);
    if (colour) *colour = r->background;
    // The result tells whether the file has a global table; the colour is written either way.
    return r->globalTable != 0;
}

PLUGIN_API std::int32_t PVDLprint() {
    return fail(gif_in::kErrPrint, 5);
}
