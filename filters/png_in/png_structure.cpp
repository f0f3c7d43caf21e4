// Reads the chunk structure at open: IHDR first (checked), then PLTE, tRNS, IDAT and pHYs
// positions and values up to IEND. Chunks whose data the reader keeps have their CRC checked.
#include "filters/common/byte_order.h"
#include "filters/common/limits.h"
#include "filters/png_in/png_record.h"

#include <cstring>
#include <vector>
#include <zlib.h>

namespace png_in {

using namespace filters;

namespace {

// Walks the chunk list once at open and fills the record with the header fields, the transparency
// key, the resolution and the positions of the palette and the first image data. read_structure
// finds the signature, passes the first chunk to take_header, then loops on read_chunk, which
// refills one Chunk and moves the shared position on, until IEND or a failure. Palette and image
// bytes are not loaded here; only their positions and the IDAT total are kept. The header has to
// come first because take_transparency depends on its colour type and depth.
constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
// The chunks whose data is kept are small; a larger one is damaged.
constexpr std::uint32_t kMaxKeptChunk = 1 << 16;

// One instance is reused for the whole walk. After a skipped chunk data is empty, while length
// still gives the size in the file.
struct Chunk {
    std::uint32_t length = 0;
    // The fifth byte stays zero, so the four copied letters can be compared with strcmp.
    char type[5] = {};
    std::vector<unsigned char> data; // IHDR, tRNS and pHYs only
};

// Decides whether read_chunk loads a chunk or seeks past it. A type whose bytes a handler reads
// must be listed here, or c.data is empty when the handler runs.
bool keeps_data(const char *type) {
    return !std::strcmp(type, "IHDR") || !std::strcmp(type, "tRNS") || !std::strcmp(type, "pHYs");
}

// The chunk at `at`, the stream position, which moves on to the next chunk; kOk, kBadData or
// kNoMemory (damaged CRC).
std::int32_t read_chunk(CIOParent *s, std::int64_t &at, Chunk &c) {
    unsigned char head[8];
    if (!read_exact(s, head, 8)) return fail(kErrRead, kBadData);
    c.length = be32(head);
    std::memcpy(c.type, head + 4, 4);
    if (c.length > 0x7FFFFFFF) return fail(kErrInvalid, kBadData);
    // Length, type and CRC take 4 bytes each, hence 12: a chunk at 8 with 13 data bytes puts the
    // next one at 33. The 64-bit sum cannot wrap as a 32-bit one could.
    const std::int64_t next = at + std::int64_t(c.length) + 12;
    if (!keeps_data(c.type)) {
        c.data.clear();
        if (!s->Seek(kSeekBegin, next)) return fail(kErrRead, kBadData);
        at = next;
        return kOk;
    }
    // Tested before the resize, so a length taken from the file cannot ask for more than 65536
    // bytes.
    if (c.length > kMaxKeptChunk) return fail(kErrInvalid, kBadData);
    c.data.resize(c.length);
    unsigned char crc[4];
    if (!read_exact(s, c.data.data(), c.length) || !read_exact(s, crc, 4))
        return fail(kErrRead, kBadData);
    // A PNG CRC covers the type and the data but not the length, so the sum starts at head + 4.
    uLong sum = crc32(0, head + 4, 4);
    sum = crc32(sum, c.data.data(), c.length);
    at = next;
    return sum == be32(crc) ? kOk : fail(kErrInvalid, kNoMemory);
}

// Palette indices stop at 8 bits and the types with several samples start at 8. An unknown colour
// type fails here, before take_header computes any sizes from samples_of, which would give 0.
bool valid_depth(unsigned colour, unsigned depth) {
    switch (colour) {
    case 0:
        return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3:
        return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2:
    case 4:
    case 6:
        return depth == 8 || depth == 16;
    default:
        return false;
    }
}

std::int32_t take_header(PngRecord &r, const Chunk &c) {
    if (std::strcmp(c.type, "IHDR") != 0 || c.length != 13) return fail(kErrInvalid, kBadData);
    const unsigned char *d = c.data.data();
    r.width = be32(d);
    r.height = be32(d + 4);
    r.depth = d[8];
    r.colourType = d[9];
    r.compression = d[10];
    r.filterMethod = d[11];
    r.interlace = d[12];
    static const std::uint8_t shifts[17] = {0, 0, 1, 0, 2, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 4};
    // The depth is not validated yet, so the range test must guard the 17-entry table. The result
    // is the base 2 logarithm: depth 8 gives 3, depth 16 gives 4.
    r.depthShift = r.depth <= 16 ? shifts[r.depth] : 0;
    if (!r.width || !r.height || r.width > 0x7FFFFFFF || r.height > 0x7FFFFFFF ||
        !valid_depth(r.colourType, r.depth) || r.compression || r.filterMethod || r.interlace > 1)
        return fail(kErrInvalid, kBadData);
    if (row_bytes(r) * r.height > kMaxDecodedBytes ||
        dib_stride(r.width, output_bits(r)) * r.height > kMaxDecodedBytes)
        return fail(kErrMemory, kNoMemory);
    return kOk;
}

// The sample of a two-byte big-endian tRNS value by the image's depth.
unsigned trns_sample(const PngRecord &r, const unsigned char *p) {
    // At 16 bits the high byte stands for the sample, so 0x1234 gives 0x12; lower depths have
    // their whole value in the second byte.
    return r.depth == 16 ? p[0] : p[1];
}

void take_transparency(PngRecord &r, const Chunk &c) {
    const unsigned char *d = c.data.data();
    if (r.colourType == 3) {
        // Only the first fully transparent entry is kept: alphas 255, 255, 0 give index 2. Partial
        // alphas are passed over.
        for (std::uint32_t i = 0; i < c.length; ++i)
            if (d[i] == 0) {
                r.transparencyKind = 1;
                r.transparencyValue = i;
                return;
            }
    } else if (r.colourType == 2 && c.length >= 6) {
        r.transparencyKind = 2;
        // The first sample goes to the low byte: 0x12, 0x34, 0x56 become 0x563412.
        r.transparencyValue =
            trns_sample(r, d) | (trns_sample(r, d + 2) << 8) | (trns_sample(r, d + 4) << 16);
    } else if (r.colourType == 0 && c.length >= 2) {
        unsigned grey = trns_sample(r, d);
        // Low depths index a ramp of 2^depth levels; the key is the level the rows show.
        if (r.depth < 8) grey = (grey & ((1u << r.depth) - 1)) * 255 / ((1u << r.depth) - 1);
        r.transparencyKind = 2;
        r.transparencyValue = grey * 0x010101u;
    }
}

} // namespace

unsigned samples_of(unsigned colour_type) {
    switch (colour_type) {
    case 0:
    case 3:
        return 1;
    case 2:
        return 3;
    case 4:
        return 2;
    case 6:
        return 4;
    default:
        return 0;
    }
}

std::uint64_t row_bytes(const PngRecord &r) {
    // Adding 7 rounds up to whole bytes: 10 pixels of 1 bit need 17 / 8 = 2.
    return (std::uint64_t(r.width) * samples_of(r.colourType) * r.depth + 7) / 8;
}

// Needs r zeroed beforehand: signatureOffset, hasPalette and firstIdat are set only when their
// case occurs, and idatTotal is added to.
std::int32_t read_structure(PngRecord &r, CIOParent *s, std::int64_t offset) {
    unsigned char sig[8];
    if (!s->Seek(kSeekBegin, offset) || !read_exact(s, sig, 8)) return fail(kErrRead, kBadData);
    if (std::memcmp(sig, kSignature, 8) != 0) {
        r.signatureOffset = 128;
        if (!s->Seek(kSeekBegin, offset + 128) || !read_exact(s, sig, 8))
            return fail(kErrRead, kBadData);
        if (std::memcmp(sig, kSignature, 8) != 0) return fail(kErrInvalid, kBadData);
    }
    static const unsigned char kHeaderHead[8] = {0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    unsigned char head[8];
    std::int64_t next = offset + r.signatureOffset + 8;
    if (!read_exact(s, head, 8)) return fail(kErrRead, kBadData);
    if (std::memcmp(head, kHeaderHead, 8) != 0) return fail(kErrInvalid, kBadData);
    Chunk c;
    // The head was only a look ahead; read_chunk reads from the current position, so the stream
    // must go back to the start of IHDR.
    if (!s->Seek(kSeekBegin, next)) return fail(kErrRead, kBadData);
    std::int32_t result = read_chunk(s, next, c);
    if (result != kOk) return result;
    if ((result = take_header(r, c)) != kOk) return result;
    for (;;) {
        // read_chunk moves next on, so the chunk's own start is saved first for paletteOffset and
        // firstIdat.
        const std::int64_t at = next;
        if ((result = read_chunk(s, next, c)) != kOk) return result;
        if (!std::strcmp(c.type, "PLTE")) {
            r.hasPalette = 1;
            r.paletteOffset = at;
        } else if (!std::strcmp(c.type, "tRNS")) {
            take_transparency(r, c);
        } else if (!std::strcmp(c.type, "IDAT")) {
            if (!r.firstIdat) r.firstIdat = at;
            r.idatTotal += c.length;
            if (r.idatTotal > kMaxDecodedBytes) return fail(kErrMemory, kNoMemory);
        } else if (!std::strcmp(c.type, "pHYs") && c.length == 9) {
            r.pixelsPerMetreX = be32(c.data.data());
            r.pixelsPerMetreY = be32(c.data.data() + 4);
            r.physicalInMetres = c.data[8] == 1;
        } else if (!std::strcmp(c.type, "IEND")) {
            // Only colour type 3 cannot be shown without a palette; other types may carry a PLTE
            // or none.
            const bool palette_ok = r.colourType != 3 || r.hasPalette;
            return r.firstIdat && palette_ok ? kOk : fail(kErrInvalid, kBadData);
        }
    }
}

} // namespace png_in
