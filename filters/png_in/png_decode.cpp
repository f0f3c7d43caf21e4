// Decoding at row selection: the IDAT data is gathered (CRC checked), inflated into a buffer
// of exactly the size the image needs, and reconstructed into a top-down pixel block. The
// joined IDAT data is inflated in one call; a stream that call does not take whole (damaged,
// cut short, too long) goes through zlib, whose results on such data stay as they were.
#include "filters/common/byte_order.h"
#include "filters/common/png_rows.h"
#include "filters/png_in/png_record.h"

#include <atomic>
#include <cstring>
#include <libdeflate.h>
#include <memory>
#include <new>
#include <zlib.h>

namespace png_in {

using namespace filters;

namespace {

using Buffer = std::unique_ptr<std::uint8_t[]>;

// Not zero-filled: every byte is written before it is read.
Buffer allocate(std::uint64_t n) {
    return Buffer(new (std::nothrow) std::uint8_t[n ? n : 1]);
}

// The data of the consecutive IDAT chunks from the first one.
std::int32_t gather_idat(const PngRecord &r, std::uint8_t *data) {
    CIOParent *s = r.head.stream;
    unsigned char head[8];
    if (!s->Seek(kSeekBegin, r.firstIdat) || !read_exact(s, head, 8))
        return fail(kErrInvalid, kBadData);
    std::uint64_t at = 0;
    while (std::memcmp(head + 4, "IDAT", 4) == 0) {
        const std::uint32_t length = be32(head);
        unsigned char crc[4];
        if (length > r.idatTotal - at || !read_exact(s, data + at, length) ||
            !read_exact(s, crc, 4))
            return fail(kErrInvalid, kBadData);
        if (libdeflate_crc32(libdeflate_crc32(0, head + 4, 4), data + at, length) != be32(crc))
            return fail(kErrInvalid, kBadData);
        at += length;
        if (!read_exact(s, head, 8)) return fail(kErrInvalid, kBadData);
    }
    return at == r.idatTotal ? kOk : fail(kErrInvalid, kBadData);
}

// Inflates all of in into exactly `expected` bytes of out with zlib.
bool inflate_stream(const std::uint8_t *in, std::uint64_t in_size, std::uint8_t *out,
                    std::uint64_t expected) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return false;
    z.next_in = const_cast<std::uint8_t *>(in);
    z.avail_in = static_cast<uInt>(in_size);
    z.next_out = out;
    z.avail_out = static_cast<uInt>(expected);
    int rc;
    do {
        rc = inflate(&z, Z_NO_FLUSH);
    } while (rc == Z_OK && z.avail_out > 0 && z.avail_in > 0);
    const bool complete = z.total_out == expected && (rc == Z_STREAM_END || rc == Z_OK ||
                                                      (rc == Z_BUF_ERROR && z.avail_out == 0));
    inflateEnd(&z);
    return complete;
}

// A spare decompressor kept from image to image: making one clears its several kilobytes of
// tables, and each call sets up all the state it reads. A decode takes the spare or makes
// one, and gives it back after. Not thread-local: the plug-in can be unloaded while threads
// that decoded still run.
std::atomic<libdeflate_decompressor *> spare_decompressor{nullptr};

struct SpareDecompressorRelease {
    ~SpareDecompressorRelease() {
        if (libdeflate_decompressor *d = spare_decompressor.exchange(nullptr))
            libdeflate_free_decompressor(d);
    }
} spare_decompressor_release;

bool inflate_exact(const std::uint8_t *in, std::uint64_t in_size, std::uint8_t *out,
                   std::uint64_t expected) {
    libdeflate_decompressor *d = spare_decompressor.exchange(nullptr);
    if (!d) d = libdeflate_alloc_decompressor();
    if (d) {
        std::size_t got = 0;
        const libdeflate_result rc =
            libdeflate_zlib_decompress(d, in, in_size, out, expected, &got);
        if (libdeflate_decompressor *other = spare_decompressor.exchange(d))
            libdeflate_free_decompressor(other);
        if (rc == LIBDEFLATE_SUCCESS && got == expected) return true;
    }
    return inflate_stream(in, in_size, out, expected);
}

std::uint64_t bytes_per_pixel(const PngRecord &r) {
    const std::uint64_t bits = std::uint64_t(samples_of(r.colourType)) * r.depth;
    return bits < 8 ? 1 : bits / 8;
}

std::uint64_t inflated_size(const PngRecord &r) {
    const unsigned bits = samples_of(r.colourType) * r.depth;
    if (!r.interlace) return (row_bytes(r) + 1) * r.height;
    std::uint64_t total = 0;
    for (const Adam7Pass &p : kAdam7) {
        const std::uint64_t w = pass_extent(r.width, p.column, p.column_step);
        const std::uint64_t h = pass_extent(r.height, p.row, p.row_step);
        if (w) total += h * (packed_bytes(w, bits) + 1);
    }
    return total;
}

void reconstruct_plain(const PngRecord &r, std::uint8_t *data, std::uint8_t *pixels) {
    const std::uint64_t n = row_bytes(r), bpp = bytes_per_pixel(r);
    for (std::uint32_t y = 0; y < r.height; ++y) {
        std::uint8_t *row = pixels + y * n;
        const std::uint8_t *src = data + y * (n + 1);
        unfilter_row(src[0], src + 1, row, y ? row - n : nullptr, n, bpp);
    }
}

// Places pixel x of a pass row at column cx of a full row.
void place_pixel(const std::uint8_t *pass_row, std::uint64_t x, std::uint8_t *full_row,
                 std::uint64_t cx, unsigned bits) {
    if (bits < 8) {
        put_packed_pixel(full_row, cx, bits, packed_pixel(pass_row, x, bits));
    } else {
        const unsigned bytes = bits / 8;
        std::memcpy(full_row + cx * bytes, pass_row + x * bytes, bytes);
    }
}

void reconstruct_adam7(const PngRecord &r, std::uint8_t *data, std::uint8_t *pixels) {
    const unsigned bits = samples_of(r.colourType) * r.depth;
    const std::uint64_t n = row_bytes(r), bpp = bytes_per_pixel(r);
    for (const Adam7Pass &p : kAdam7) {
        const std::uint64_t w = pass_extent(r.width, p.column, p.column_step);
        const std::uint64_t h = pass_extent(r.height, p.row, p.row_step);
        if (!w) continue;
        const std::uint64_t pn = packed_bytes(w, bits);
        for (std::uint64_t py = 0; py < h; ++py) {
            std::uint8_t *row = data + 1;
            unfilter_row(data[0], row, row, py ? row - pn - 1 : nullptr, pn, bpp);
            std::uint8_t *full = pixels + (p.row + py * p.row_step) * n;
            for (std::uint64_t x = 0; x < w; ++x)
                place_pixel(row, x, full, p.column + x * p.column_step, bits);
            data += pn + 1;
        }
    }
}

} // namespace

std::int32_t decode_image(PngRecord &r) {
    Buffer idat = allocate(r.idatTotal);
    if (!idat) return fail(kErrMemory, 0);
    std::int32_t result = gather_idat(r, idat.get());
    if (result != kOk) return result;
    const std::uint64_t expected = inflated_size(r);
    Buffer data = allocate(expected);
    if (!data) return fail(kErrMemory, 0);
    if (!inflate_exact(idat.get(), r.idatTotal, data.get(), expected))
        return fail(kErrInvalid, kBadData);
    idat.reset();
    if (r.pixels) mem_free(r.pixels);
    // Plain rows write every byte; passes of packed pixels leave the bits they do not place.
    r.pixels = mem_alloc(kMemMoveable | (r.interlace ? kMemZeroInit : 0), row_bytes(r) * r.height);
    LockedBlock<std::uint8_t> pixels(r.pixels, 1);
    if (!pixels) {
        mem_free(r.pixels);
        r.pixels = 0;
        return fail(kErrMemory, 0);
    }
    if (r.interlace)
        reconstruct_adam7(r, data.get(), pixels.get());
    else
        reconstruct_plain(r, data.get(), pixels.get());
    return kOk;
}

} // namespace png_in
