// Builds the raw PNG rows from bottom-up bitmap rows (BGR to RGB, BGRA to RGBA, indices as
// they are), filters them, plain or in the Adam7 passes, and compresses the whole.
#include "filters/common/byte_order.h"
#include "filters/common/png_rows.h"
#include "filters/png_out/filter_choice.h"
#include "filters/png_out/png_writer.h"

#include <cstring>
#include <new>
#include <zlib.h>

namespace png_out {

using namespace filters;

namespace {

// Turns a bottom-up bitmap into one zlib stream for IDAT, and frames chunks for the file.
// encode_image runs three stages, each over the whole image in memory: gather_rows flips and
// reorders the rows, filter_plain or filter_adam7 appends a filter byte and a filtered row at a
// time to one buffer, and compress_image deflates that buffer. A std::bad_alloc from any stage
// ends in encode_image as false.
unsigned bits_per_pixel(const PngWriteHandle &w) {
    return w.colourType == 2 ? 24 : w.colourType == 6 ? 32 : w.depth;
}

// The distance between rows in the raw buffer; gather_rows writes with it and both filter
// functions read with it, so they must agree.
std::size_t raw_row_bytes(const PngWriteHandle &w) {
    return static_cast<std::size_t>(packed_bytes(w.width, bits_per_pixel(w)));
}

// Top-down rows of PNG sample order, without filter bytes.
void gather_rows(const PngWriteHandle &w, const std::uint8_t *rows, std::uint32_t stride,
                 std::uint8_t *out) {
    const std::size_t n = raw_row_bytes(w);
    for (std::uint32_t y = 0; y < w.height; ++y, out += n) {
        // Counts from the end of the bitmap: with height 3, output rows 0, 1, 2 come from source
        // rows 2, 1, 0.
        const std::uint8_t *src = rows + std::size_t(w.height - 1 - y) * stride;
        if (w.colourType == 3) {
            // Copies n bytes rather than stride, which leaves the bitmap's row padding behind.
            std::memcpy(out, src, n);
            continue;
        }
        const unsigned channels = w.colourType == 2 ? 3 : 4;
        for (std::uint32_t x = 0; x < w.width; ++x) {
            const std::uint8_t *p = src + x * channels;
            std::uint8_t *q = out + x * channels;
            q[0] = p[2], q[1] = p[1], q[2] = p[0];
            if (channels == 4) q[3] = p[3];
        }
    }
}

// Appends the filter byte and the filtered row, choosing the filter for 5.
void append_filtered(int filter, const std::uint8_t *row, const std::uint8_t *prev, std::size_t n,
                     std::size_t bpp, std::vector<std::uint8_t> &out, FilterChooser &chooser) {
    // The place is kept as an index and line is taken after the resize, because growing the vector
    // may move its storage. The filter byte is written last, since for 5 it is known only once
    // choose returns.
    const std::size_t at = out.size();
    out.resize(at + 1 + n);
    std::uint8_t *line = out.data() + at + 1;
    if (filter == 5)
        filter = chooser.choose(row, prev, n, bpp, line);
    else
        filter_row(filter, row, prev, line, n, bpp);
    out[at] = static_cast<std::uint8_t>(filter);
}

void filter_plain(const PngWriteHandle &w, const std::uint8_t *raw,
                  std::vector<std::uint8_t> &out) {
    // PNG filters look back at least one byte: 24 bits give a bpp of 3, while 1-bit pixels give 0,
    // raised to 1.
    const std::size_t n = raw_row_bytes(w), bpp = std::max(1u, bits_per_pixel(w) / 8);
    FilterChooser chooser;
    for (std::uint32_t y = 0; y < w.height; ++y)
        append_filtered(w.filter, raw + y * n, y ? raw + (y - 1) * n : nullptr, n, bpp, out,
                        chooser);
}

// Filters each pass as a small image of its own, so its first row has no row above. One chooser
// serves all passes and carries its last choice from one to the next.
void filter_adam7(const PngWriteHandle &w, const std::uint8_t *raw,
                  std::vector<std::uint8_t> &out) {
    const unsigned bits = bits_per_pixel(w);
    const std::size_t n = raw_row_bytes(w), bpp = std::max(1u, bits / 8);
    FilterChooser chooser;
    for (const Adam7Pass &p : kAdam7) {
        const std::uint64_t pw = pass_extent(w.width, p.column, p.column_step);
        const std::uint64_t ph = pass_extent(w.height, p.row, p.row_step);
        // Small images leave passes empty: one 4 pixels wide has nothing in the second pass, which
        // starts at column 4. Such a pass adds no bytes, not even filter bytes.
        if (!pw || !ph) continue;
        const std::size_t pn = static_cast<std::size_t>(packed_bytes(pw, bits));
        std::vector<std::uint8_t> row(pn), prev(pn);
        for (std::uint64_t py = 0; py < ph; ++py) {
            const std::uint8_t *src = raw + (p.row + py * p.row_step) * n;
            // After the swap below, row still holds an older row; clearing it also fixes the value
            // of unused bits in the last byte.
            std::fill(row.begin(), row.end(), 0);
            for (std::uint64_t x = 0; x < pw; ++x) {
                // Maps a pass column to an image column: start 4, step 8 and x = 1 give 12.
                const std::uint64_t cx = p.column + x * p.column_step;
                if (bits < 8)
                    put_packed_pixel(row.data(), x, bits, packed_pixel(src, cx, bits));
                else
                    std::memcpy(row.data() + x * bpp, src + cx * bpp, bpp);
            }
            append_filtered(w.filter, row.data(), py ? prev.data() : nullptr, pn, bpp, out,
                            chooser);
            // The next row is filtered against this unfiltered one, so it becomes prev; swapping
            // saves a copy.
            row.swap(prev);
        }
    }
}

// zlib at its default level, window and memory, with the strategy made for filtered rows
// whenever a filter other than None may be used.
bool compress_image(const std::vector<std::uint8_t> &data, int filter,
                    std::vector<std::uint8_t> &idat) {
    z_stream z{};
    const int strategy = filter == 0 ? Z_DEFAULT_STRATEGY : Z_FILTERED;
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15, 8, strategy) != Z_OK) return false;
    // Sized for the worst case with this stream's settings, so a single deflate call can finish; a
    // result other than Z_STREAM_END counts as failure.
    idat.resize(deflateBound(&z, data.size()));
    z.next_in = const_cast<std::uint8_t *>(data.data());
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = idat.data();
    z.avail_out = static_cast<uInt>(idat.size());
    const bool ok = deflate(&z, Z_FINISH) == Z_STREAM_END;
    idat.resize(z.total_out);
    deflateEnd(&z);
    return ok;
}

} // namespace

// The 12 extra bytes are length, type and CRC, so an empty chunk is 12 bytes long. Memory failure
// is caught here because the callers that write header chunks have no handler.
bool write_chunk(CIOParent *s, const char *type, const std::uint8_t *data, std::uint32_t length) {
    std::vector<std::uint8_t> chunk;
    try {
        chunk.resize(std::size_t(length) + 12);
    } catch (const std::bad_alloc &) {
        return false;
    }
    put_be32(chunk.data(), length);
    std::memcpy(chunk.data() + 4, type, 4);
    // IEND passes a null pointer, which must not reach memcpy even with a length of 0.
    if (length) std::memcpy(chunk.data() + 8, data, length);
    put_be32(chunk.data() + 8 + length, crc32(0, chunk.data() + 4, length + 4));
    return write_all(s, chunk.data(), static_cast<std::uint32_t>(chunk.size()));
}

bool encode_image(const PngWriteHandle &w, const std::uint8_t *rows, std::uint32_t stride,
                  std::vector<std::uint8_t> &idat) {
    try {
        std::vector<std::uint8_t> raw(raw_row_bytes(w) * w.height);
        gather_rows(w, rows, stride, raw.data());
        std::vector<std::uint8_t> filtered;
        // Exact for plain rows. Interlacing has more filter bytes, 15 instead of 8 for an 8 by 8
        // image, and then the vector grows.
        filtered.reserve(raw.size() + w.height);
        if (w.interlace)
            filter_adam7(w, raw.data(), filtered);
        else
            filter_plain(w, raw.data(), filtered);
        return compress_image(filtered, w.filter, idat);
    } catch (const std::bad_alloc &) {
        return false;
    }
}

} // namespace png_out
