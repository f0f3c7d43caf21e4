// zarnPng.in: the PNG reader's exports.
#include "filters/common/byte_order.h"
#include "filters/common/dib_header.h"
#include "filters/png_in/png_record.h"

#include <cstring>
#include <memory>
#include <new>

using namespace filters;
using png_in::PngRecord;

const std::uint32_t filters::kRecordTag = 0x69474E50; // "PNGi"

namespace {

using Record = LockedRecord<PngRecord>;

bool has_signature(const unsigned char *p) {
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    return std::memcmp(p, sig, 8) == 0;
}

// Finds the first pixel of zero alpha in a grey-alpha image.
bool find_clear_grey(const PngRecord &r, const std::uint8_t *pixels, unsigned *grey) {
    const std::uint64_t n = std::uint64_t(r.width) * r.height;
    const unsigned step = r.depth == 16 ? 2 : 1;
    for (std::uint64_t i = 0; i < n; ++i) {
        const std::uint8_t *px = pixels + i * 2 * step;
        // A 16-bit alpha counts as clear only when both of its bytes are zero, so 0x0001 does not.
        const bool clear = step == 2 ? (px[2] | px[3]) == 0 : px[1] == 0;
        if (clear) {
            *grey = px[0];
            return true;
        }
    }
    return false;
}

// convert_row drops the alpha of grey-alpha pixels, so the grey of the first clear pixel is passed
// on as a key colour instead: 0x80 becomes 0x808080. Without a progress record or a clear pixel,
// nothing is changed.
void mark_grey_transparency(const PngRecord &r, const std::uint8_t *pixels,
                            PVDLProgressRecord *progress) {
    unsigned grey = 0;
    if (!progress || !find_clear_grey(r, pixels, &grey)) return;
    LockedBlock<ImageHandle> image(progress->imageHandle);
    if (!image) return;
    image->transparencyMode = 0;
    image->keyColor = grey * 0x010101u;
}

// Zeroing the handle makes a second call do nothing. Once this has run, PVDLread_rows fails until
// PVDLset_row decodes again.
void free_pixels(PngRecord &r) {
    if (r.pixels) mem_free(r.pixels);
    r.pixels = 0;
}

} // namespace

// Unless the signature is at the start, the test reads 8 bytes at offset 128, so header must then
// hold at least 136 bytes.
PLUGIN_API std::int32_t PVDLnew_verify_img(const unsigned char *header, CIOParent *) {
    return header && (has_signature(header) || has_signature(header + 128));
}

PLUGIN_API std::int32_t PVDLnew_init_image(const char *name, MemHandle *out, CIOParent *stream,
                                           std::int32_t offset, std::int32_t) {
    return open_record<PngRecord>(
        name, out, stream, kMemMoveable | kMemShare,
        [&](PngRecord &r) { return png_in::read_structure(r, stream, offset); }, free_pixels);
}

PLUGIN_API std::int32_t PVDLnew_open(MemHandle h) {
    Record r(h);
    if (!r) return fail(kErrHandle, kBadHandle);
    if (r->head.state != kStateOpen)
        return open_by_name(r->head, kFileShareRead | kFileShareWrite, kStateFailed);
    return kOk;
}

PLUGIN_API std::int32_t PVDLclose_keep(MemHandle h) {
    return close_keep_record<PngRecord>(h, free_pixels);
}

PLUGIN_API std::int32_t PVDLclose_image(MemHandle h) {
    return close_record<PngRecord>(h, free_pixels);
}

// Decodes the whole image on every call, whatever the row, and must succeed before PVDLread_rows
// can deliver anything. currentRow is already set if decoding then fails.
PLUGIN_API std::int32_t PVDLset_row(MemHandle h, std::int32_t row) {
    Record r(h);
    if (!r) return fail(kErrHandle, kBadHandle);
    if (row < 0 || std::uint32_t(row) >= r->height) return fail(kErrRead, kBadData);
    if (r->head.state != kStateOpen) return fail(kErrOpen, kCannotOpen);
    r->currentRow = row;
    return png_in::decode_image(*r);
}

PLUGIN_API std::int32_t PVDLread_rows(MemHandle h, unsigned char *destination, std::int32_t count,
                                      std::int32_t bytes_per_row, std::int32_t offset,
                                      PVDLProgressRecord *progress) {
    Record r(h);
    if (!r) return fail(kErrHandle, kBadHandle);
    LockedBlock<std::uint8_t> pixels(r->pixels, 1);
    if (!pixels) return fail(kErrHandle, 0);
    // The sum is made in 64 bits, after negative counts are ruled out, so it cannot wrap. A count
    // of 0 is accepted and delivers no rows.
    if (count < 0 || bytes_per_row < 0 || offset < 0 || !destination ||
        std::uint64_t(r->currentRow) + count > r->height)
        return fail(kErrRead, kBadData);
    if (r->colourType == 4) mark_grey_transparency(*r, pixels.get(), progress);
    const std::uint64_t stride = dib_stride(r->width, png_in::output_bits(*r));
    const std::uint64_t src_bytes = png_in::row_bytes(*r);
    // Rows that take the whole bitmap row are converted in place; others go through a line.
    const bool direct = offset == 0 && std::uint64_t(bytes_per_row) >= stride;
    std::unique_ptr<std::uint8_t[]> line;
    if (!direct) {
        // Zero-filled once: convert_row writes only pixel bytes, so the padding stays zero from
        // row to row.
        line.reset(new (std::nothrow) std::uint8_t[stride]());
        if (!line) return fail(kErrMemory, kNoMemory);
    }
    // Clamping lets the offset lie past the row. With a stride of 16, offset 12 and 10 bytes per
    // row, 4 bytes are copied and 6 zeroed; from offset 16 on, the row is all zeros.
    const std::uint64_t from = std::min<std::uint64_t>(offset, stride);
    const std::uint64_t take = std::min<std::uint64_t>(bytes_per_row, stride - from);
    // Counts only full bytes: 5 pixels of 4 bits give 20 / 8 = 2. The clearing below therefore
    // also covers the byte of the fifth pixel and must come before convert_row.
    const std::uint64_t whole = std::uint64_t(r->width) * png_in::output_bits(*r) / 8;
    for (std::int32_t i = 0; i < count; ++i) {
        // Bitmap rows run bottom-up, so the block is filled from its last image row: with
        // currentRow 0 and count 4, the first row written is image row 3.
        const std::uint64_t y = std::uint64_t(r->currentRow) + count - 1 - i;
        const std::uint8_t *src = pixels.get() + y * src_bytes;
        unsigned char *dest = destination + std::uint64_t(i) * bytes_per_row;
        if (direct) {
            // The padding and the unused bits of a last partial byte read as zero.
            std::memset(dest + whole, 0, bytes_per_row - whole);
            png_in::convert_row(*r, src, dest);
            continue;
        }
        png_in::convert_row(*r, src, line.get());
        std::memcpy(dest, line.get() + from, take);
        std::memset(dest + take, 0, bytes_per_row - take);
    }
    // The next call continues below this block without another PVDLset_row.
    r->currentRow += count;
    return kOk;
}

// Only palette images need the stream open here; the grey ramp is computed.
PLUGIN_API std::int32_t PVDLbuildDIBhead(MemHandle h, ImageHandle *image) {
    Record r(h);
    if (!r) return fail(kErrHandle, kBadHandle);
    if (!image) return fail(kErrHandle, kBadHandle);
    std::uint32_t entries = 0;
    unsigned char palette[256 * 3];
    if (r->colourType == 3) {
        unsigned char head[8];
        CIOParent *s = r->head.stream;
        if (r->head.state != kStateOpen || !s->Seek(kSeekBegin, r->paletteOffset) ||
            !read_exact(s, head, 8))
            return fail(kErrHandle, kBadHandle);
        const std::uint32_t length = be32(head);
        // Entries beyond what the depth can address are ignored: 768 bytes at depth 4 hold 256
        // colours, of which 16 are used. This also keeps the read within palette.
        entries = std::min<std::uint32_t>(length / 3, 1u << r->depth);
        if (!entries || !read_exact(s, palette, entries * 3)) return fail(kErrHandle, kBadHandle);
    } else if (r->colourType == 0 || r->colourType == 4) {
        // 16-bit grey is delivered as its high byte and so needs 256 entries. Depth 2 gives the
        // four greys 0, 85, 170 and 255; its pixels are widened to 4 bits but keep the values 0 to
        // 3.
        entries = r->depth == 16 ? 256 : 1u << r->depth;
        for (std::uint32_t i = 0; i < entries; ++i)
            std::memset(palette + i * 3, int(i * 255 / (entries - 1)), 3);
    }
    const unsigned bits = png_in::output_bits(*r);
    HeaderBlock block = make_header_block(r->width, r->height, bits, entries);
    if (!block.header) return fail(kErrMemory, kNoMemory);
    set_colour_table(block, palette, entries);
    if (r->physicalInMetres) {
        // The header fields are signed, so the top bit is masked off to keep them from going
        // negative.
        block.header->biXPelsPerMeter = std::int32_t(r->pixelsPerMetreX & 0x7FFFFFFF);
        block.header->biYPelsPerMeter = std::int32_t(r->pixelsPerMetreY & 0x7FFFFFFF);
    }
    ImageFields f = still_image(r->width, r->height);
    // The values already in image stand unless a case below replaces them.
    f.transparentIndex = image->transparencyMode;
    f.transparentColor = image->keyColor;
    // Transparency given by the record comes before the alpha marker. A palette index outside the
    // table is passed over.
    if (r->transparencyKind == 1 && r->transparencyValue < entries) {
        const unsigned char *c = palette + r->transparencyValue * 3;
        f.transparentIndex = 0;
        // Red goes in the low byte: red 255, green 128 and blue 0 give 0x0080FF.
        f.transparentColor = c[0] | (c[1] << 8) | (c[2] << 16);
    } else if (r->transparencyKind == 2) {
        f.transparentIndex = 0;
        f.transparentColor = r->transparencyValue;
    } else if (bits == 32) {
        f.transparentIndex = 0;
        f.transparentColor = zarn_effects::kAlphaTransparency;
    }
    // image is written only here, so a failure above leaves it as it was.
    write_image_fields(*image, block.handle, f);
    return kOk;
}

PLUGIN_API std::int32_t PVDLprint() {
    return 5;
}
