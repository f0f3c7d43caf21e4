// zarnJpg.in: the JPEG reader's exports, over libjpeg-turbo.
#include "filters/common/byte_order.h"
#include "filters/common/dib_header.h"
#include "filters/jpg_in/jpg_record.h"
#include "filters/jpg_in/tag_info.h"

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

using namespace filters;
using jpg_in::JpgRecord;

const std::uint32_t filters::kRecordTag = 0x6947504A; // "JPGi"

namespace {

using Record = LockedRecord<JpgRecord>;

constexpr std::uint8_t kJ6iSignature[8] = {0x80, 0x3E, 0x44, 0x53, 'C', 'I', 'M', 0};
constexpr double kInchesPerMetre = 39.37;

// Moves the decoder's blocks into the record. A restarted decoder captures its markers again, so a
// slot already filled keeps its block and the duplicate is freed.
void absorb_markers(JpgRecord &r) {
    const MemHandle taken[2] = {jpg_in::decoder_take_iptc(r.decoder),
                                jpg_in::decoder_take_exif(r.decoder)};
    MemHandle *slots[2] = {&r.iptc, &r.exif};
    for (int i = 0; i < 2; ++i) {
        if (taken[i] && !*slots[i])
            *slots[i] = taken[i];
        else if (taken[i])
            mem_free(taken[i]);
    }
}

// Cheap to repeat: the decoder keeps its header after the first read and has no blocks left to
// hand over. A failure leaves headerKnown as it was.
bool read_header(JpgRecord &r) {
    if (!jpg_in::decoder_header(r.decoder, &r.header)) return false;
    r.headerKnown = true;
    absorb_markers(r);
    return true;
}

// sourceRowsDone goes back to 0 because it counts rows of the dropped decoder; otherwise
// hold_source_row could take the old row for one of the next decoder's.
void drop_decoder(JpgRecord &r) {
    jpg_in::decoder_delete(r.decoder);
    r.decoder = nullptr;
    r.sourceRowsDone = 0;
}

// A new decoder at the JPEG data; false when the stream cannot be positioned or the codec fails.
bool restart(JpgRecord &r) {
    // The codec only moves forward, so reaching an earlier row means a new decoder at the first
    // JPEG byte.
    drop_decoder(r);
    if (!r.head.stream->Seek(kSeekBegin, r.startOffset + r.dataOffset)) return false;
    r.decoder = jpg_in::decoder_new(r.head.stream);
    // The scale has to be set now, as decoder_set_scale refuses a decoder that has read its
    // header.
    return r.decoder != nullptr && (r.scale <= 1 || jpg_in::decoder_set_scale(r.decoder, r.scale));
}

// Changes nothing on a decoder that is already started, so the exports can call it before each use
// of rows.
bool started(JpgRecord &r) {
    return read_header(r) && jpg_in::decoder_start(r.decoder);
}

std::uint32_t image_bits(const JpgRecord &r) {
    return r.header.components == 1 ? 8 : 24;
}

// A samsung picture reports 640 whatever width was decoded; deliver_widened makes up the
// difference.
std::int32_t reported_width(const JpgRecord &r) {
    return r.header.samsung ? 640 : std::int32_t(r.header.width);
}

// J6I pictures from a RICOH camera are read stretched by 6/5.
bool stretched(const JpgRecord &r) {
    return r.j6i && r.ricoh;
}

// 480 decoded rows are reported as 576.
std::int32_t reported_height(const JpgRecord &r) {
    return stretched(r) ? std::int32_t(r.header.height * 6 / 5) : std::int32_t(r.header.height);
}

// The decoded row that row `target` of a stretched picture shows.
std::uint32_t stretched_source(std::uint32_t target) {
    // Targets 0 to 6 show decoded rows 0, 0, 1, 2, 3, 4 and 5, so one row in five appears twice.
    return target * 5 / 6;
}

// The thumbnail's rows when the request is exactly its size.
bool deliver_thumbnail(const JpgRecord &r, std::uint8_t *dest, std::int32_t count,
                       std::int32_t bytes_per_row) {
    // The request must match the thumbnail's height and its row bytes without padding: a 150-pixel
    // thumbnail matches 450, not its stored stride of 452. On a mismatch the caller goes on to
    // read the picture itself.
    LockedBlock<std::uint8_t> t(r.thumbnail, 40);
    if (!t) return false;
    BitmapInfoHeader h;
    std::memcpy(&h, t.get(), 40);
    const std::uint64_t stride = dib_stride(h.biWidth, 24);
    if (h.biHeight != count || std::int64_t(h.biWidth) * 3 != bytes_per_row ||
        mem_size(r.thumbnail) < 40 + stride * h.biHeight)
        return false;
    // Both sides are bottom-up, so the rows keep their order.
    for (std::int32_t y = 0; y < count; ++y)
        std::memcpy(dest + std::size_t(y) * bytes_per_row, t.get() + 40 + y * stride,
                    bytes_per_row);
    return true;
}

// The record's block for one decoded row of n bytes; false without memory.
bool make_source_row(JpgRecord &r, std::uint32_t n) {
    // A block that is large enough is kept with its row. A replaced one holds no row yet, hence
    // the count of 0 below.
    if (mem_size(r.sourceRow) >= n) return true;
    if (r.sourceRow) mem_free(r.sourceRow);
    r.sourceRowsDone = 0;
    r.sourceRow = mem_alloc(kMemMoveable, n);
    return r.sourceRow != 0;
}

// Leaves decoded row `row` in `held`, `capacity` bytes: the row kept from the last call, or
// decoded forward from the decoder's position, or from a new decoder when it lies behind.
bool hold_source_row(JpgRecord &r, std::uint32_t row, std::uint8_t *held, std::size_t capacity) {
    // The two counts agree only while held still has the row decoded last. After target 0 both are
    // 1, so target 1, which also shows row 0, returns here without decoding.
    const std::uint32_t done = jpg_in::decoder_rows_done(r.decoder);
    if (r.sourceRowsDone == done && done == row + 1) return true;
    if (row < done && !(restart(r) && started(r))) return false;
    if (jpg_in::decoder_row_bytes(r.decoder) > capacity) return false; // the file changed
    // Each row overwrites the one before it in held, so the wanted row is what remains.
    while (jpg_in::decoder_rows_done(r.decoder) <= row)
        if (!jpg_in::decoder_row(r.decoder, held)) return false;
    r.sourceRowsDone = row + 1;
    return true;
}

// Rows of the picture stretched by 6/5, the first and last 12 bytes of each white. Target rows
// only move forward, so each source row is decoded once however the caller splits the read.
bool deliver_stretched(JpgRecord &r, std::uint8_t *dest, std::int32_t count,
                       std::int32_t bytes_per_row) {
    const std::uint32_t n = jpg_in::decoder_row_bytes(r.decoder);
    LockedBlock<std::uint8_t> held(r.sourceRow, n);
    if (!held) return false;
    const std::size_t take = std::min<std::size_t>(n, bytes_per_row);
    // 12 bytes are four pixels at 24 bits; a row shorter than that is whitened whole.
    const std::size_t edge = std::min<std::size_t>(12, bytes_per_row);
    for (std::int32_t i = 0; i < count; ++i) {
        const std::uint32_t target = std::uint32_t(r.currentRow + i);
        const std::uint32_t source = std::min(stretched_source(target), r.header.height - 1);
        if (!hold_source_row(r, source, held.get(), n)) return false;
        // The destination is filled bottom-up: of 10 rows, the first goes to slot 9.
        std::uint8_t *row = dest + std::size_t(count - 1 - i) * bytes_per_row;
        std::memcpy(row, held.get(), take);
        std::memset(row, 255, edge);
        std::memset(row + bytes_per_row - edge, 255, edge);
    }
    return true;
}

// Rows widened to the destination width by nearest neighbour.
bool deliver_widened(JpgRecord &r, std::uint8_t *dest, std::int32_t count,
                     std::int32_t bytes_per_row) {
    // The destination row sets the new width: 1920 bytes at 3 a pixel make w 640, and pixel 639
    // then comes from pixel 639 * 320 / 640 = 319 of a 320-pixel row.
    const std::uint32_t n = jpg_in::decoder_row_bytes(r.decoder), px = image_bits(r) / 8;
    const std::uint32_t w = std::uint32_t(bytes_per_row) / px;
    std::vector<std::uint8_t> row(n);
    for (std::int32_t i = 0; i < count; ++i) {
        if (!jpg_in::decoder_row(r.decoder, row.data())) return false;
        std::uint8_t *out = dest + std::size_t(count - 1 - i) * bytes_per_row;
        for (std::uint32_t x = 0; x < w; ++x)
            std::memcpy(out + x * px, row.data() + std::size_t(x) * r.header.width / w * px, px);
    }
    return true;
}

// Cuts bytes offset to offset + bytes_per_row out of each decoded row and fills with 0 what lies
// past its stride. A 101-pixel row at 24 bits has a stride of 304, so offset 300 with 100 bytes
// wanted gives 4 copied bytes and 96 zeros.
bool deliver_band(JpgRecord &r, std::uint8_t *dest, std::int32_t count, std::int32_t bytes_per_row,
                  std::int32_t offset) {
    const std::uint32_t n = jpg_in::decoder_row_bytes(r.decoder);
    std::vector<std::uint8_t> row(dib_stride(r.header.width, image_bits(r)));
    const std::size_t from = std::min<std::size_t>(offset, row.size());
    const std::size_t take = std::min<std::size_t>(bytes_per_row, row.size() - from);
    for (std::int32_t i = 0; i < count; ++i) {
        std::uint8_t *out = dest + std::size_t(count - 1 - i) * bytes_per_row;
        // When a destination row is exactly one stride, the codec writes into it directly and the
        // copy is saved.
        if (std::size_t(bytes_per_row) >= n && offset == 0 &&
            bytes_per_row == std::int32_t(row.size())) {
            if (!jpg_in::decoder_row(r.decoder, out)) return false;
            continue;
        }
        if (!jpg_in::decoder_row(r.decoder, row.data())) return false;
        std::memcpy(out, row.data() + from, take);
        std::memset(out + take, 0, bytes_per_row - take);
    }
    return true;
}

// Each slot is cleared once its block is freed, so a second call frees nothing twice.
void release_blocks(JpgRecord &r) {
    drop_decoder(r);
    for (MemHandle *b : {&r.iptc, &r.exif, &r.thumbnail, &r.sourceRow}) {
        if (*b) mem_free(*b);
        *b = 0;
    }
}

// Ignores case. p needs 5 readable bytes; the caller passes offset 77 only after at least 83 bytes
// were read.
bool matches_ricoh(const std::uint8_t *p) {
    const char *maker = "RICOH";
    for (int i = 0; i < 5; ++i)
        if (std::toupper(p[i]) != maker[i]) return false;
    return true;
}

} // namespace

// header must hold 8 bytes unless it begins with FF D8. Failing both signatures, the stream is
// searched for FF D8 from 100 bytes before its position to 30 after: at position 128 that covers
// bytes 28 to 157, so a picture behind a 128-byte prefix is found. The position is put back after
// the search.
PLUGIN_API std::int32_t PVDLnew_verify_img(const unsigned char *header, CIOParent *stream) {
    if (!header) return 0;
    if ((header[0] == 0xFF && header[1] == 0xD8) || std::memcmp(header, kJ6iSignature, 8) == 0)
        return 1;
    if (!stream || !stream->IsValid()) return 0;
    const std::int64_t at = stream->Tell();
    if (at < 100 || !stream->Seek(kSeekBegin, at - 100)) return 0;
    std::uint8_t look[130] = {};
    std::uint32_t got = 0;
    stream->Read(look, sizeof look, &got);
    stream->Seek(kSeekBegin, at);
    for (std::uint32_t i = 0; i + 1 < got; ++i)
        if (look[i] == 0xFF && look[i + 1] == 0xD8) return 1;
    return 0;
}

PLUGIN_API std::int32_t PVDLnew_init_image(const char *name, MemHandle *out, CIOParent *stream,
                                           std::int32_t offset, std::int32_t) {
    return open_record<JpgRecord>(
        name, out, stream, kMemMoveable | kMemShare,
        [&](JpgRecord &r) {
            // Long enough to reach the two bytes at 128 that are tested below.
            std::uint8_t head[136] = {};
            std::uint32_t got = 0;
            if (!stream->Seek(kSeekBegin, offset) || !stream->Read(head, sizeof head, &got) ||
                got < 2)
                return fail(kErrRead, kBadData);
            r.startOffset = offset;
            if (got >= 83 && std::memcmp(head, kJ6iSignature, 8) == 0) {
                r.j6i = true;
                // This offset counts from startOffset; restart adds the two.
                r.dataOffset = be32(head + 56);
                r.ricoh = matches_ricoh(head + 77);
            } else if (!(head[0] == 0xFF && head[1] == 0xD8) && got >= 130 && head[128] == 0xFF &&
                       head[129] == 0xD8) {
                r.dataOffset = 128;
            }
            // This only makes the decoder. Data that is not JPEG passes here and fails when the
            // header is first read.
            return restart(r) ? kOk : fail(kErrRead, kBadData);
        },
        release_blocks);
}

// Also rewinds: a record already open keeps its stream but gets a new decoder, so reading starts
// again at row 0.
PLUGIN_API std::int32_t PVDLnew_open(MemHandle h) {
    Record r(h);
    if (!r) return fail(kErrHandle, kBadHandle);
    if (r->head.state != kStateOpen) {
        const std::int32_t result =
            open_by_name(r->head, kFileShareRead | kFileShareWrite, kStateClosed);
        if (result != kOk) return result;
    }
    if (!restart(*r) || !started(*r)) {
        close_stream(r->head);
        return fail(kErrRead, kBadData);
    }
    r->currentRow = 0;
    return kOk;
}

PLUGIN_API std::int32_t PVDLclose_keep(MemHandle h) {
    // Hands over drop_decoder, not release_blocks: the decoder depends on the stream, while the
    // IPTC, EXIF and thumbnail blocks can still answer requests without it.
    return close_keep_record<JpgRecord>(h, drop_decoder);
}

PLUGIN_API std::int32_t PVDLclose_image(MemHandle h) {
    return close_record<JpgRecord>(h, release_blocks);
}

PLUGIN_API std::int32_t PVDLbuildDIBhead(MemHandle h, ImageHandle *image) {
    Record r(h);
    if (!r || !image) return fail(kErrHandle, kBadHandle);
    if (!r->decoder || !read_header(*r)) return fail(kErrRead, kBadData);
    const std::uint32_t bits = image_bits(*r);
    const std::int32_t width = reported_width(*r), height = reported_height(*r);
    HeaderBlock block = make_header_block(width, height, bits, bits == 8 ? 256 : 0);
    if (!block.header) return fail(kErrMemory, kNoMemory);
    // 0 stands for the full palette of the bit depth, 256 entries at 8 bits.
    block.header->biClrUsed = block.header->biClrImportant = 0;
    // A grey ramp: entry i gets i as blue, green and red, and its fourth byte is left alone.
    for (std::uint32_t i = 0; bits == 8 && i < 256; ++i)
        std::memset(block.colours + i * 4, int(i), 3);
    // 72 dots an inch become 72 * 39.37 = 2834.64, cut to 2834 pixels a metre. A density without a
    // unit is only an aspect ratio and gives 0.
    const double scale = r->header.densityUnit == 1   ? kInchesPerMetre
                         : r->header.densityUnit == 2 ? 100.0
                                                      : 0.0;
    block.header->biXPelsPerMeter = std::int32_t(r->header.xDensity * scale);
    block.header->biYPelsPerMeter = std::int32_t(r->header.yDensity * scale);
    // Starting here brings out codec errors before the image is given its header. On failure the
    // block still belongs to this function, which frees it.
    if (!jpg_in::decoder_start(r->decoder)) {
        mem_free(block.handle);
        image->header = 0;
        return fail(kErrRead, kBadData);
    }
    write_image_fields(*image, block.handle, still_image(width, height));
    return kOk;
}

PLUGIN_API std::int32_t PVDLset_row(MemHandle h, std::int32_t row) {
    Record r(h);
    if (!r) return fail(kErrHandle, kBadHandle);
    if (r->head.state != kStateOpen || !r->decoder) return fail(kErrOpen, kCannotOpen);
    // A row equal to the height is accepted and places the reader after the last row. Before the
    // header is known only negative rows are refused here; one too large then fails in the
    // skipping loop.
    if (row < 0 || (r->headerKnown && row > reported_height(*r))) return fail(kErrRead, kBadData);
    // The row is a row of the picture as reported; the decoder stops before the decoded row
    // that it shows.
    const std::uint32_t skip = stretched(*r) ? stretched_source(row) : std::uint32_t(row);
    // Row 7 of a stretched picture shows decoded row 5, so five rows are decoded and thrown away
    // first. Going back costs a decode from the top.
    if (skip < jpg_in::decoder_rows_done(r->decoder) && !restart(*r))
        return fail(kErrRead, kBadData);
    if (!started(*r)) return fail(kErrRead, kBadData);
    std::vector<std::uint8_t> scratch(jpg_in::decoder_row_bytes(r->decoder));
    while (jpg_in::decoder_rows_done(r->decoder) < skip)
        if (!jpg_in::decoder_row(r->decoder, scratch.data())) return fail(kErrRead, kBadData);
    r->currentRow = row;
    return kOk;
}

// Delivers count rows, bottom-up. Plain and widened rows come from wherever the decoder stands,
// not from currentRow, so the two must be moved together, as PVDLset_row and PVDLnew_open do.
PLUGIN_API std::int32_t PVDLread_rows(MemHandle h, unsigned char *destination, std::int32_t count,
                                      std::int32_t bytes_per_row, std::int32_t offset,
                                      PVDLProgressRecord *) {
    Record r(h);
    if (!r) return fail(kErrHandle, kBadHandle);
    if (!destination || count < 0 || bytes_per_row <= 0 || offset < 0)
        return fail(kErrRead, kBadData);
    // Tried before the check for an open stream, because the thumbnail needs neither stream nor
    // decoder. currentRow does not move.
    if (r->thumbnail && deliver_thumbnail(*r, destination, count, bytes_per_row)) return kOk;
    if (r->head.state != kStateOpen || !r->decoder) return fail(kErrOpen, kCannotOpen);
    // The sum is made in 64 bits so that a large count cannot overflow it.
    if (!started(*r) || std::int64_t(r->currentRow) + count > reported_height(*r))
        return fail(kErrRead, kBadData);
    bool ok;
    // Tested first, so a picture that is both stretched and samsung is stretched and not widened.
    if (stretched(*r) && offset == 0) {
        if (!make_source_row(*r, jpg_in::decoder_row_bytes(r->decoder)))
            return fail(kErrMemory, kNoMemory);
        ok = deliver_stretched(*r, destination, count, bytes_per_row);
    } else if (r->header.samsung && offset == 0)
        ok = deliver_widened(*r, destination, count, bytes_per_row);
    else
        ok = deliver_band(*r, destination, count, bytes_per_row, offset);
    if (!ok) return fail(kErrRead, kBadData);
    // Moves only after the whole request was delivered.
    r->currentRow += count;
    return kOk;
}

// Turns rect into the last column and row of what suits the request: the EXIF thumbnail when
// bottom is at most 128 and right at most 150, otherwise the picture. A 160 by 120 thumbnail gives
// right 159 and bottom 119, and PVDLread_rows then serves a request of just that size from it.
PLUGIN_API std::int32_t PVDLBestFit(MemHandle h, std::int32_t *rect) {
    Record r(h);
    if (!r || !rect) return fail(kErrHandle, kBadHandle);
    if (!r->headerKnown && (!r->decoder || !read_header(*r))) return fail(kErrRead, kBadData);
    const std::int32_t width = reported_width(*r), height = reported_height(*r);
    std::int32_t &left = rect[0], &top = rect[1], &right = rect[2], &bottom = rect[3];
    // An origin outside the picture is moved to 0 and the far edge with it: top 500 and bottom 600
    // on 480 rows become 0 and 100.
    if (top >= height) bottom -= top, top = 0;
    if (left >= width) right -= left, left = 0;
    if (bottom <= 128 && right <= 150) {
        // Decoded once, then kept in the record until release_blocks.
        if (!r->thumbnail && r->exif) r->thumbnail = jpg_in::thumbnail_from_exif(r->exif);
        if (r->thumbnail) {
            LockedBlock<BitmapInfoHeader> t(r->thumbnail);
            if (!t) return fail(kErrHandle, kBadHandle);
            right = t->biWidth - 1;
            bottom = t->biHeight - 1;
            return kOk;
        }
    }
    right = width - 1;
    bottom = height - 1;
    return kOk;
}

// From here on the picture is read at 1/denominator (1, 2, 4 or 8) of its size, which the
// bitmap header then reports: a large photograph shown small is never decoded whole.
PLUGIN_API std::int32_t PVDLSetDecodeScale(MemHandle h, std::int32_t denominator) {
    Record r(h);
    if (!r) return fail(kErrHandle, kBadHandle);
    if (denominator != 1 && denominator != 2 && denominator != 4 && denominator != 8)
        return fail(kErrRead, kBadData);
    // Stored first because restart takes the scale from the record. The header counts as unknown
    // until it is read again, since its size belonged to the old scale.
    r->scale = denominator;
    r->headerKnown = false;
    if (!restart(*r) || !read_header(*r)) return fail(kErrRead, kBadData);
    r->currentRow = 0;
    return kOk;
}

// The EXIF thumbnail as a new packed 24-bit bitmap the caller frees, or 0 when the file has
// none.
PLUGIN_API MemHandle PVDLGetExifThumbnail(MemHandle h) {
    Record r(h);
    if (!r) return 0;
    // Once the header is known the record's EXIF block is enough, even with no decoder.
    if (!r->headerKnown && (!r->decoder || !read_header(*r))) return 0;
    // Decoded anew on each call and kept apart from r.thumbnail, so freeing the result leaves the
    // record's own bitmap alone.
    return r->exif ? jpg_in::thumbnail_from_exif(r->exif) : 0;
}

PLUGIN_API std::int32_t PVDLHasMultipleResolutions() {
    return 1;
}

// size is the room in buffer on entry and the bytes needed, with the NUL, on return, or 0 for no
// text. A null buffer only asks for that size and gets 1.
PLUGIN_API std::int32_t PVDLGetTagInfo(MemHandle h, char *buffer, std::int32_t *size) {
    Record r(h);
    if (!r || !size) return 0;
    if (!r->headerKnown && r->decoder) read_header(*r);
    std::string text;
    // IPTC text comes first; the EXIF block is read only when there is no IPTC block to lock.
    if (LockedBlock<std::uint8_t> iptc(r->iptc, 4); iptc) {
        text = jpg_in::iptc_text(iptc.get() + 4, mem_size(r->iptc) - 4);
    } else if (LockedBlock<std::uint8_t> exif(r->exif, 4); exif) {
        // This return leaves size as the caller set it.
        if (!jpg_in::exif_text(exif.get() + 4, mem_size(r->exif) - 4, text)) return 0;
    }
    // Strictly less, to leave room for the NUL: 10 characters need a size of 11. Text that does
    // not fit is not copied in part.
    const bool fits = !buffer || std::int64_t(text.size()) < *size;
    if (buffer && fits) std::memcpy(buffer, text.c_str(), text.size() + 1);
    *size = text.empty() ? 0 : std::int32_t(text.size() + 1);
    return fits ? 1 : 0;
}

PLUGIN_API std::int32_t PVDLprint() {
    return 0;
}
