// zarnSfw.in: the Seattle FilmWorks reader's exports. Rows are delivered bottom-up like every
// other reader's, so that the picture comes out upright.
#include "filters/common/dib_header.h"
#include "filters/sfw_in/sfw_record.h"

#include <algorithm>
#include <cstring>

using namespace filters;
using sfw_in::SfwRecord;

const std::uint32_t filters::kRecordTag = 0x69574653; // "SFWi"

namespace {

using Record = LockedRecord<SfwRecord>;

// This is 8 or 16, since the frame header allows vertical factors of 1 and 2 only.
std::uint32_t rows_per_mcu(const SfwRecord &r) {
    return 8u * r.vMax;
}

// Finds the FF C8 start marker from the stream position and stands on it.
bool find_start(CIOParent *s) {
    // Keeping the last byte lets a marker be found after a run of FF: in FF FF C8 the second FF is
    // still the previous byte when C8 arrives. The step back of 2 is needed because read_header
    // reads the marker again itself.
    std::uint8_t previous = 0, b = 0;
    while (read_exact(s, &b, 1)) {
        if (previous == 0xFF && b == 0xC8) return s->Seek(kSeekCurrent, -2);
        previous = b;
    }
    return false;
}

// Makes MCU row m the one held in the buffers.
bool hold_mcu_row(SfwRecord &r, std::int32_t m, PVDLProgressRecord *progress,
                  std::int32_t bytes_per_row) {
    // The scan can only be decoded forwards. A later row is reached by decoding those between,
    // while asking for row 2 after row 5 starts again from the scan data, so reading upwards is
    // costly.
    if (r.heldMcuRow == m) return true;
    if (m < r.nextMcuRow && !sfw_in::rewind_scan(r)) return false;
    while (r.nextMcuRow <= m) {
        if (!sfw_in::decode_mcu_row(r)) return false;
        report_read(progress, std::int64_t(bytes_per_row) * rows_per_mcu(r));
    }
    return true;
}

// Copies one line of the held MCU row, where line counts from the top of that MCU row. If a plane
// cannot be locked it returns without writing, and the row stays as the caller cleared it.
void write_row(const SfwRecord &r, std::uint32_t line, std::uint8_t *dest,
               std::int32_t bytes_per_row, std::int32_t offset) {
    // The planes are as wide as the padded MCU grid, so this and not r.width is the step from line
    // to line.
    const std::size_t full_width = std::size_t(r.mcusPerRow) * 8 * r.hMax;
    LockedBlock<std::uint8_t> planes[3];
    for (int c = 0; c < r.components; ++c)
        if (!planes[c].lock(r.component[c].upsampled, 1)) return;
    if (r.components == 3) {
        // The offset is in bytes and is rounded down to a whole pixel: 4 starts at pixel 1.
        const std::uint32_t first = std::uint32_t(offset) / 3;
        // The clamp keeps the padding columns out of the picture. With width 100, first 90 and 300
        // bytes per row, min(100, 10) copies 10 pixels; a start at or past the width copies none.
        const std::uint32_t pixels =
            first < r.width ? std::min<std::uint32_t>(bytes_per_row / 3, r.width - first) : 0;
        for (std::uint32_t x = 0; x < pixels; ++x) {
            const std::size_t at = line * full_width + first + x;
            sfw_in::ycc_to_bgr(planes[0].get()[at], planes[1].get()[at], planes[2].get()[at],
                               dest + 3 * x);
        }
    } else {
        const std::uint32_t first = std::uint32_t(offset);
        const std::uint32_t n =
            first < r.width ? std::min<std::uint32_t>(bytes_per_row, r.width - first) : 0;
        std::memcpy(dest, planes[0].get() + line * full_width + first, n);
    }
}

} // namespace

// A header that is not null must hold at least 6 bytes.
PLUGIN_API std::int32_t PVDLnew_verify_img(const unsigned char *header, CIOParent *) {
    return header && std::memcmp(header, "SFW94A", 6) == 0;
}

PLUGIN_API std::int32_t PVDLnew_init_image(const char *name, MemHandle *out, CIOParent *stream,
                                           std::int32_t offset, std::int32_t) {
    return open_record<SfwRecord>(
        name, out, stream, kMemMoveable | kMemShare,
        [&](SfwRecord &r) {
            r.startOffset = offset;
            // Zero would claim that MCU row 0 is already decoded, and hold_mcu_row would then
            // return without decoding it.
            r.heldMcuRow = -1;
            // The signature stands before the JPEG-like data, so the start marker is searched for
            // from the offset on.
            if (!stream->Seek(kSeekBegin, offset) || !find_start(stream))
                return fail(kErrRead, kBadData);
            // The steps depend on each other: the buffers are sized from the frame's factors and
            // MCU counts, and the rewind needs the scan position. The first failure decides the
            // result.
            std::int32_t result = sfw_in::read_header(r, stream);
            if (result == kOk && !sfw_in::allocate_buffers(r)) result = fail(kErrMemory, kNoMemory);
            if (result == kOk && !sfw_in::rewind_scan(r)) result = fail(kErrRead, kBadData);
            return result;
        },
        sfw_in::free_buffers);
}

// Reopens the file by name if it was closed, then starts again at row 0. The buffers are not
// allocated here, so they must outlive PVDLclose_keep, which is given no free_buffers.
PLUGIN_API std::int32_t PVDLnew_open(MemHandle h) {
    Record r(h);
    if (!r) return fail(kErrHandle, kBadHandle);
    if (r->head.state != kStateOpen) {
        const std::int32_t result = open_by_name(r->head, 0, kStateFailed);
        if (result != kOk) return result;
    }
    if (!sfw_in::rewind_scan(*r)) return fail(kErrRead, kBadData);
    r->currentRow = 0;
    return kOk;
}

PLUGIN_API std::int32_t PVDLclose_keep(MemHandle h) {
    return close_keep_record<SfwRecord>(h);
}

PLUGIN_API std::int32_t PVDLclose_image(MemHandle h) {
    return close_record<SfwRecord>(h, sfw_in::free_buffers);
}

PLUGIN_API std::int32_t PVDLset_row(MemHandle h, std::int32_t row) {
    Record r(h);
    if (!r) return fail(kErrHandle, kBadHandle);
    // A row equal to the height is accepted as the position after the last row; only a count of 0
    // can be read from there.
    if (row < 0 || row > r->height) return fail(kErrRead, kBadData);
    if (r->head.state != kStateOpen) return fail(kErrOpen, kCannotOpen);
    r->currentRow = row;
    return kOk;
}

PLUGIN_API std::int32_t PVDLread_rows(MemHandle h, unsigned char *destination, std::int32_t count,
                                      std::int32_t bytes_per_row, std::int32_t offset,
                                      PVDLProgressRecord *progress) {
    Record r(h);
    if (!r) return fail(kErrHandle, kBadHandle);
    if (r->head.state != kStateOpen) return fail(kErrOpen, kCannotOpen);
    // The sum is made in 64 bits so that a huge count cannot overflow and pass the check.
    if (!destination || count < 0 || bytes_per_row < 0 || offset < 0 ||
        std::int64_t(r->currentRow) + count > r->height)
        return fail(kErrRead, kBadData);
    for (std::int32_t i = 0; i < count; ++i) {
        const std::uint32_t y = std::uint32_t(r->currentRow + i);
        if (!hold_mcu_row(*r, std::int32_t(y / rows_per_mcu(*r)), progress, bytes_per_row))
            return fail(kErrMemory, kNoMemory);
        // Rows are decoded top first but stored from the end of the block: with a count of 3, the
        // first one goes to position 2.
        std::uint8_t *dest = destination + std::size_t(count - 1 - i) * bytes_per_row;
        // Clearing first gives zeros to the alignment bytes and to whatever write_row leaves
        // untouched.
        std::memset(dest, 0, bytes_per_row);
        write_row(*r, y % rows_per_mcu(*r), dest, bytes_per_row, offset);
    }
    // The position moves only after the whole block succeeded, so a failed call leaves it where it
    // was.
    r->currentRow += count;
    return kOk;
}

PLUGIN_API std::int32_t PVDLbuildDIBhead(MemHandle h, ImageHandle *image) {
    Record r(h);
    if (!r || !image) return fail(kErrHandle, kBadHandle);
    const bool grey = r->components == 1;
    HeaderBlock block = make_header_block(r->width, r->height, grey ? 8 : 24, grey ? 256 : 0);
    if (!block.header) return fail(kErrMemory, kNoMemory);
    // In a DIB header, zero colours used means the full palette for the bit depth, here all 256
    // greys.
    block.header->biClrUsed = block.header->biClrImportant = 0;
    // Entry i gets i as its blue, green and red, so a sample serves directly as its palette index;
    // the fourth byte is not touched.
    for (int i = 0; grey && i < 256; ++i)
        std::memset(block.colours + i * 4, i, 3);
    write_image_fields(*image, block.handle, still_image(r->width, r->height));
    return kOk;
}

PLUGIN_API std::int32_t PVDLprint() {
    return 0;
}
