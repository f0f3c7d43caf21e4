// zarnPng.out: the PNG writer's exports.
#include "dataio/mero_create_io.h"
#include "filters/common/byte_order.h"
#include "filters/common/option_block.h"
#include "filters/png_out/png_writer.h"

#include <cstdlib>
#include <cstring>

using namespace filters;
using png_out::PngWriteHandle;

// Exports the writer as a begin, block, end sequence over one handle. PVXDLbegin_write opens the
// file and writes everything ahead of the image data, PVXDLwrite_block takes the whole image and
// writes one IDAT, and PVXDLend_write adds IEND. What the later calls need is kept in
// PngWriteHandle and reached through LockedWrite, whose scope ends before the handle is released.
// When writing fails in begin or block, the handle is released there.
const std::uint32_t filters::kWriteTag = 0x6F474E50; // "PNGo"

namespace {

constexpr const char *kModule = "zarnXPNG.OUT";
constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

// Compares the first character only, so "1" and "10" both match '1'; a missing option gives false.
bool option_is(MemHandle options, const char *name, char first) {
    char value[16];
    return option_lookup(options, name, value, sizeof value) && value[0] == first;
}

// Reads decimal digits: "255" gives 255, while a missing option or text without leading digits
// gives 0.
std::uint32_t option_number(MemHandle options, const char *name) {
    char value[32];
    return option_lookup(options, name, value, sizeof value)
               ? static_cast<std::uint32_t>(std::strtoul(value, nullptr, 10))
               : 0;
}

// A positive height means bottom-up rows, the order gather_rows expects, so top-down bitmaps are
// refused along with compressed and 16-bit ones.
bool supported(const BitmapInfoHeader *h) {
    const unsigned b = h->biBitCount;
    return (b == 1 || b == 4 || b == 8 || b == 24 || b == 32) && h->biWidth > 0 &&
           h->biHeight > 0 && h->biCompression == 0;
}

// PLTE and, when asked for, tRNS of a palette image.
bool write_palette(CIOParent *s, const BitmapInfoHeader *h, std::uint8_t depth, MemHandle options,
                   bool transparency) {
    // The colour table must lie directly behind the header in memory, four bytes per entry with
    // blue first.
    const auto *table = reinterpret_cast<const std::uint8_t *>(h + 1);
    // A count of 0 means a full palette. The cap at 2^depth keeps the loop inside plte: at depth 4
    // both 0 and 300 give 16 entries.
    std::uint32_t entries = h->biClrUsed ? h->biClrUsed : 1u << depth;
    entries = std::min(entries, 1u << depth);
    std::uint8_t plte[256 * 3];
    for (std::uint32_t i = 0; i < entries; ++i) {
        plte[i * 3] = table[i * 4 + 2];
        plte[i * 3 + 1] = table[i * 4 + 1];
        plte[i * 3 + 2] = table[i * 4];
    }
    if (!png_out::write_chunk(s, "PLTE", plte, entries * 3)) return false;
    if (!transparency) return true;
    const std::uint32_t key = option_number(options, "transparentClr") & 0xFFFFFF;
    // Searches from the end, so among equal colours the highest index becomes transparent. The key
    // has red in its low byte, as the comparison packs it.
    for (std::uint32_t i = entries; i-- > 0;) {
        if (std::uint32_t(plte[i * 3] | plte[i * 3 + 1] << 8 | plte[i * 3 + 2] << 16) != key)
            continue;
        std::uint8_t trns[256];
        // Entries before the match are opaque, and those after it may be left out because PNG
        // treats them as opaque: a match at 2 writes 255, 255, 0.
        std::memset(trns, 255, i);
        trns[i] = 0;
        return png_out::write_chunk(s, "tRNS", trns, i + 1);
    }
    return true; // a colour not in the palette makes nothing transparent
}

// The chunks after the signature; false on a write failure, with *refused for an image that
// cannot carry the asked-for alpha.
bool write_header_chunks(PngWriteHandle &w, const BitmapInfoHeader *h, MemHandle options,
                         bool *refused) {
    CIOParent *s = w.head.stream;
    // Bytes 10 and 11, the compression and filter methods, are not set here; they rely on the
    // handle's memory being zero.
    put_be32(w.ihdr, w.width);
    put_be32(w.ihdr + 4, w.height);
    w.ihdr[8] = w.depth;
    w.ihdr[9] = w.colourType;
    w.ihdr[12] = w.interlace;
    if (!png_out::write_chunk(s, "IHDR", w.ihdr, 13)) return false;
    char alpha[16];
    const bool alpha_on = option_lookup(options, "alphaOn", alpha, sizeof alpha);
    // Only 32-bit bitmaps carry alpha. Setting *refused lets PVXDLbegin_write fail without
    // reporting a header error.
    if (alpha_on && alpha[0] == '1' && h->biBitCount != 32) {
        *refused = true;
        return false;
    }
    const bool transparency = !alpha_on && option_is(options, "transparentOn", '1');
    // PNG wants PLTE before tRNS and both before IDAT, so the palette is written at this point.
    if (w.colourType == 3 && !write_palette(s, h, w.depth, options, transparency)) return false;
    if (w.colourType == 2 && transparency) {
        const std::uint32_t key = option_number(options, "transparentClr");
        // Each sample takes two bytes with the high one 0: key 0x563412 gives 0, 0x12, 0, 0x34, 0,
        // 0x56.
        const std::uint8_t trns[6] = {0, std::uint8_t(key),      0, std::uint8_t(key >> 8),
                                      0, std::uint8_t(key >> 16)};
        if (!png_out::write_chunk(s, "tRNS", trns, 6)) return false;
    }
    if (h->biXPelsPerMeter) {
        std::uint8_t phys[9];
        put_be32(phys, static_cast<std::uint32_t>(h->biXPelsPerMeter));
        put_be32(phys + 4, static_cast<std::uint32_t>(h->biYPelsPerMeter));
        // Unit 1 is the metre, which matches the bitmap header's fields, so the values need no
        // conversion.
        phys[8] = 1;
        if (!png_out::write_chunk(s, "pHYs", phys, 9)) return false;
    }
    return true;
}

} // namespace

PLUGIN_API MemHandle PVXDLbegin_write(const char *name, const BitmapInfoHeader *header,
                                      MemHandle options) {
    if (!header || !supported(header)) {
        report_error(kWErrHeader, kModule, name);
        return 0;
    }
    CIOParent *s = MeroCreateIO(name, kGenericRead | kGenericWrite, 0, 4, 0);
    MemHandle h = open_write_handle(sizeof(PngWriteHandle), kModule, name, s);
    if (!h) return 0;
    bool ok, refused = false;
    {
        LockedWrite<PngWriteHandle> w(h);
        const unsigned bits = header->biBitCount;
        w->width = static_cast<std::uint32_t>(header->biWidth);
        w->height = static_cast<std::uint32_t>(header->biHeight);
        // PNG counts depth per sample: 24 and 32 bits are 8-bit samples, while a palette image's
        // depth is its index size.
        w->depth = static_cast<std::uint8_t>(bits >= 24 ? 8 : bits);
        w->colourType = bits == 24 ? 2 : bits == 32 ? 6 : 3;
        // Images of 6 rows or fewer are written without interlacing even when it is asked for.
        w->interlace = option_is(options, "interlace", '1') && w->height > 6;
        char filter[16];
        // Only a first character from '0' to '5' counts; anything else, or no option, selects
        // filter 0.
        w->filter = option_lookup(options, "filterType", filter, sizeof filter) &&
                            filter[0] >= '0' && filter[0] <= '5'
                        ? filter[0] - '0'
                        : 0;
        ok = write_all(s, kSignature, 8) && write_header_chunks(*w, header, options, &refused);
    }
    if (!ok) {
        if (!refused) report_error(kWErrHeader, kModule, name);
        release_write_handle(h);
        return 0;
    }
    return h;
}

// Rows longer than the bitmap needs are accepted, since encode_image steps by bytes_per_row;
// shorter ones fail. A handle that cannot be locked returns 0 with nothing written or released.
PLUGIN_API std::int32_t PVXDLwrite_block(MemHandle h, std::int32_t count,
                                         std::int32_t bytes_per_row, const std::uint8_t *rows) {
    bool ok;
    {
        LockedWrite<PngWriteHandle> w(h);
        if (!w) return 0;
        const std::uint64_t need = dib_stride(w->width, w->colourType == 3   ? w->depth
                                                        : w->colourType == 2 ? 24
                                                                             : 32);
        // The whole image comes in one block: several would each need their own zlib stream.
        ok = !w->written && rows && count == std::int32_t(w->height) && bytes_per_row > 0 &&
             std::uint64_t(bytes_per_row) >= need;
        std::vector<std::uint8_t> idat;
        ok = ok && png_out::encode_image(*w, rows, std::uint32_t(bytes_per_row), idat) &&
             png_out::write_chunk(w->head.stream, "IDAT", idat.data(),
                                  static_cast<std::uint32_t>(idat.size()));
        w->written = ok;
    }
    // A failed block releases the handle, so a later end finds it invalid and refuses it.
    if (!ok) release_write_handle(h);
    return ok ? 1 : 0;
}

// Releases the handle whether or not IEND could be written, so a failed end cannot be tried again.
PLUGIN_API std::int32_t PVXDLend_write(MemHandle h) {
    bool ok;
    {
        LockedWrite<PngWriteHandle> w(h);
        if (!w) return 0;
        ok = png_out::write_chunk(w->head.stream, "IEND", nullptr, 0);
    }
    release_write_handle(h);
    return ok ? 1 : 0;
}
