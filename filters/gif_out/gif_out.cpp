// zarnGif.out: the GIF writer's exports. One call writes a new file (screen, palette,
// looping block and a frame), the header only, or adds a frame, a comment or a plain-text
// extension to an existing GIF before its trailer.
#include "dataio/mero_create_io.h"
#include "filters/common/byte_order.h"
#include "filters/common/locked_block.h"
#include "filters/common/option_block.h"
#include "filters/common/output_plugin.h"
#include "filters/gif_out/gif_lzw_encoder.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using namespace filters;
using gif_out::LzwEncoder;

const std::uint32_t filters::kWriteTag = 0x6F464947; // "GIFo"

namespace {

constexpr const char *kModule = "zarnXGIF.OUT";
// Handed to the caller through out_type; 188 is the 0xBC of string 1003 in this filter's string
// table.
constexpr std::int32_t kGifType = 188;

// begin() picks the mode from the options. kNewFile writes the screen block first, while the other
// three add to a file that already ends in a trailer. kComment and kPlainText carry text and no
// pixels.
enum Mode : std::uint8_t { kNewFile, kAppend, kComment, kPlainText };

// State kept between the three exports. The MemHandle members are 0 when the mode does not need
// them, and later code tests that: a non-zero text makes PVXDLend_write close a text extension.
// rowsWritten and encoderStarted are not set by begin(), which counts on them starting out false.
struct GifWriteHandle {
    WriteHead head;
    std::uint8_t initialCodeSize;
    std::uint32_t width, height, bits;
    Mode mode;
    bool headerOnly, interlace, rowsWritten, encoderStarted;
    MemHandle convert;    // one row of pixels, width + 8 bytes
    MemHandle interlaced; // width x height pixels in GIF interlace order
    MemHandle encoder;    // LzwEncoder
    MemHandle text;       // comment or plain text, NUL-terminated
};

// Typed access to the option block. Nothing is cached, so each call looks the name up again, and
// an absent option reads as empty text, 0 or false.
struct Options {
    MemHandle block;
    bool present(const char *name) const { return option_lookup(block, name, nullptr, 0); }
    std::string text(const char *name) const {
        // Sized from the whole option block, since a value stored in it cannot be longer than the
        // block itself.
        std::vector<char> buffer(mem_size(block) + 1);
        return option_lookup(block, name, buffer.data(), buffer.size()) ? buffer.data() : "";
    }
    bool is(const char *name, const char *value) const {
        char v[16];
        return option_lookup(block, name, v, sizeof v) && std::strcmp(v, value) == 0;
    }
    // Compares the first character alone, so "1" and "10" both match '1'.
    bool starts(const char *name, char c) const {
        char v[16];
        return option_lookup(block, name, v, sizeof v) && v[0] == c;
    }
    // Decimal text only; an absent or non-numeric value gives 0, which callers cannot tell from a
    // real 0.
    std::uint32_t number(const char *name) const {
        char v[32];
        return option_lookup(block, name, v, sizeof v)
                   ? static_cast<std::uint32_t>(std::strtoul(v, nullptr, 10))
                   : 0;
    }
};

// The entries the bitmap's colour table holds: a table may be shorter than its bit count
// allows.
std::uint32_t table_entries(const BitmapInfoHeader *h) {
    // With 4 bits, a biClrUsed of 10 gives 10 entries, while 0 or 300 gives the full 16.
    const std::uint32_t full = 1u << h->biBitCount;
    return h->biClrUsed && h->biClrUsed < full ? h->biClrUsed : full;
}

// The highest colour-table index whose colour is the COLORREF, or -1.
std::int32_t palette_index(const BitmapInfoHeader *h, std::uint32_t colorref) {
    // The table follows the header directly, as blue, green, red and a spare byte per entry, while
    // a COLORREF has red in its low byte. Entry bytes 30 20 10 (hex) therefore compare as
    // 0x302010. Searching downwards makes the last of several equal colours win.
    const auto *table = reinterpret_cast<const std::uint8_t *>(h + 1);
    for (std::int32_t i = std::int32_t(table_entries(h)) - 1; i >= 0; --i) {
        const std::uint8_t *c = table + i * 4;
        if (std::uint32_t(c[2] | c[1] << 8 | c[0] << 16) == (colorref & 0xFFFFFF)) return i;
    }
    return -1;
}

bool write_table(CIOParent *s, const BitmapInfoHeader *h) {
    const auto *table = reinterpret_cast<const std::uint8_t *>(h + 1);
    // Room for 256 entries is enough because begin() has refused anything above 8 bits before this
    // runs.
    std::uint8_t rgb[256 * 3] = {};
    // The file's table has the full size of the bit count; missing entries are black.
    const std::uint32_t entries = 1u << h->biBitCount;
    for (std::uint32_t i = 0; i < table_entries(h); ++i) {
        rgb[i * 3] = table[i * 4 + 2];
        rgb[i * 3 + 1] = table[i * 4 + 1];
        rgb[i * 3 + 2] = table[i * 4];
    }
    return write_all(s, rgb, entries * 3);
}

bool write_screen(CIOParent *s, const BitmapInfoHeader *h, const Options &o) {
    std::uint8_t head[13] = {'G', 'I', 'F', '8', '9', 'a'};
    // A value that starts with '0' counts as missing, so the bitmap's own size is used for the
    // logical screen.
    const bool zero_w = !o.present("SCREEN_WIDTH") || o.starts("SCREEN_WIDTH", '0');
    const bool zero_h = !o.present("SCREEN_HEIGHT") || o.starts("SCREEN_HEIGHT", '0');
    put_le16(head + 6, zero_w ? std::uint32_t(h->biWidth) : o.number("SCREEN_WIDTH"));
    put_le16(head + 8, zero_h ? std::uint32_t(h->biHeight) : o.number("SCREEN_HEIGHT"));
    const bool global = !o.present("GLOBAL_PALETTE") || o.starts("GLOBAL_PALETTE", '1');
    // The low three bits hold the table size as an exponent less one. A 4-bit image with a global
    // palette gives 0x80 | 0x70 | 3 = 0xF3, a table of 2^(3+1) = 16 colours, which has to agree
    // with the number of entries write_table puts out.
    head[10] = static_cast<std::uint8_t>((global ? 0x80 : 0) | 0x70 | (h->biBitCount - 1));
    if (o.starts("BACKGROUND", '1')) {
        const std::int32_t i = palette_index(h, o.number("BACKGROUND_COLOR"));
        head[11] = static_cast<std::uint8_t>(i < 0 ? 0 : i);
    }
    if (!write_all(s, head, 13) || (global && !write_table(s, h))) return false;
    // Without a looping block a GIF plays once, so a count of 1 needs none. A count of 0 is
    // written and means endless looping. The last of the 19 bytes stays 0 and ends the extension.
    if (o.present("LOOP_COUNT") && !o.is("LOOP_COUNT", "1")) {
        std::uint8_t loop[19] = {0x21, 0xFF, 0x0B, 'N', 'E', 'T', 'S',  'C',
                                 'A',  'P',  'E',  '2', '.', '0', 0x03, 0x01};
        put_le16(loop + 16, o.number("LOOP_COUNT"));
        return write_all(s, loop, 19);
    }
    return true;
}

bool write_frame_header(GifWriteHandle &w, const BitmapInfoHeader *h, const Options &o) {
    CIOParent *s = w.head.stream;
    std::int32_t transparent = -1;
    // A colour that is not in the palette leaves the index at -1, and the frame is then written as
    // opaque.
    if (o.starts("transparentOn", '1')) transparent = palette_index(h, o.number("transparentClr"));
    std::uint8_t packed = 0;
    // The disposal method sits in bits 2 to 4, hence the factor of 4: method 2 with a transparent
    // colour gives 8 | 1 = 9.
    for (char d : {'1', '2', '3'})
        if (o.starts("DISPOSAL_METHOD", d)) packed = static_cast<std::uint8_t>((d - '0') * 4);
    if (o.starts("USER_INPUT", '1')) packed |= 2;
    if (transparent >= 0) packed |= 1;
    const std::uint32_t delay = o.number("DELAY_TIME");
    // The control extension is left out when it would say nothing. A transparent index of 0 still
    // gets one, because its flag makes packed non-zero.
    if (delay || packed) {
        std::uint8_t gce[8] = {
            0x21, 0xF9, 0x04, packed, 0, 0, std::uint8_t(transparent < 0 ? 0 : transparent), 0};
        put_le16(gce + 4, delay);
        if (!write_all(s, gce, 8)) return false;
    }
    const std::string local = o.text("LOCAL_PALETTE");
    const bool local_table = local == "ON" || local == "YES";
    std::uint8_t d[10] = {0x2C};
    put_le16(d + 1, o.number("LEFT"));
    put_le16(d + 3, o.number("TOP"));
    put_le16(d + 5, w.width);
    put_le16(d + 7, w.height);
    d[9] = static_cast<std::uint8_t>((w.interlace ? 0x40 : 0) |
                                     (local_table ? 0x80 | (w.bits - 1) : 0));
    // The encoder works with 8-bit symbols and clear code 256 at every bit depth, so this is 8
    // even for a 1-bit image. It must be the last byte before the encoder's sub-blocks.
    const std::uint8_t code_size = 8;
    return write_all(s, d, 10) && (!local_table || write_table(s, h)) &&
           write_all(s, &code_size, 1);
}

// The text of comment or plain-text mode, sized from the text itself.
bool write_text_head(GifWriteHandle &w, const Options &o) {
    const std::string text = o.text("COMMENT_TEXT");
    w.text = mem_alloc(kMemMoveable | kMemZeroInit, text.size() + 1);
    // The size includes the terminating NUL, so empty text still gets a block of one byte. A
    // failed allocation leaves w.text at 0, which is how begin() tells a memory error from a write
    // error.
    LockedBlock<char> block(w.text, text.size() + 1);
    if (!block) return false;
    std::memcpy(block.get(), text.c_str(), text.size() + 1);
    if (w.mode == kComment) {
        const std::uint8_t head[2] = {0x21, 0xFE};
        return write_all(w.head.stream, head, 2);
    }
    // Text grid at the origin as wide as the screen allows, 8 x 16 cells, colours 1 on 0.
    const std::uint8_t head[15] = {0x21, 0x01, 0x0C, 0, 0, 0, 0, 0, 1, 0, 1, 8, 16, 1, 0};
    return write_all(w.head.stream, head, 15);
}

// An existing file that ends in the trailer, positioned on the trailer.
CIOParent *open_for_adding(const char *name) {
    CIOParent *s = MeroCreateIO(name, kGenericRead | kGenericWrite, 0, 2, 0);
    std::uint8_t sig[3] = {}, last = 0;
    // The signature check covers "GIF" and not the version. Reading the last byte moves past the
    // trailer, so the second seek steps back onto it: what is added overwrites the old trailer,
    // and PVXDLend_write puts a new one at the end.
    const bool ok = s && read_exact(s, sig, 3) && std::memcmp(sig, "GIF", 3) == 0 &&
                    s->Seek(kSeekEnd, -1) && read_exact(s, &last, 1) && last == 0x3B &&
                    s->Seek(kSeekEnd, -1);
    if (!ok) drop_stream(s);
    return s;
}

void free_blocks(GifWriteHandle &w) {
    // Each handle is zeroed once freed, so a repeated call finds nothing left to free.
    for (MemHandle *b : {&w.convert, &w.interlaced, &w.encoder, &w.text}) {
        if (*b) mem_free(*b);
        *b = 0;
    }
}

void release(MemHandle h) {
    {
        // The inner scope drops the lock before release_write_handle gets the handle. Callers must
        // likewise have let go of their own lock.
        LockedWrite<GifWriteHandle> w(h);
        if (w) free_blocks(*w);
    }
    release_write_handle(h);
}

// Writes one sub-block series of the text and its terminator.
bool write_text(GifWriteHandle &w) {
    LockedBlock<char> text(w.text, 1);
    if (!text) return false;
    // A sub-block holds at most 255 bytes, so 600 characters go out as 255, 255 and 90. Empty text
    // writes nothing here. The zero byte that closes the series comes from PVXDLend_write.
    const std::size_t n = strnlen(text.get(), mem_size(w.text));
    for (std::size_t at = 0; at < n; at += 255) {
        const std::uint8_t length = static_cast<std::uint8_t>(std::min<std::size_t>(255, n - at));
        if (!write_all(w.head.stream, &length, 1) ||
            !write_all(w.head.stream, text.get() + at, length))
            return false;
    }
    return true;
}

// The GIF interlace position of image row y.
std::uint32_t interlace_position(std::uint32_t y, std::uint32_t height) {
    // The passes take every 8th row from 0, every 8th from 4, every 4th from 2, then the odd rows;
    // a, b and d are the positions where passes two, three and four begin. For height 10 they are
    // 2, 3 and 5, so row 8 lands at 1, row 4 at 2, row 6 at 4 and row 9 at 9.
    const std::uint32_t a = (height + 7) / 8, b = a + (height + 3) / 8, d = b + (height + 1) / 4;
    if (y % 8 == 0) return y / 8;
    if (y % 8 == 4) return (y - 4) / 8 + a;
    if (y % 4 == 2) return (y - 2) / 4 + b;
    return (y - 1) / 2 + d;
}

// Spreads packed pixels to one byte each, leftmost pixel in the high bits. The depth must divide
// 8, or a pixel would straddle two bytes. At 4 bits, x = 1 starts at bit 4 and is the low nibble
// of byte 0.
void unpack_row(const std::uint8_t *src, std::uint32_t width, std::uint32_t bits,
                std::uint8_t *out) {
    for (std::uint32_t x = 0; x < width; ++x) {
        const std::uint32_t bit = x * bits;
        out[x] =
            static_cast<std::uint8_t>((src[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1));
    }
}

bool encode_pixels(GifWriteHandle &w, LzwEncoder &e, const std::uint8_t *pixels, std::size_t n) {
    std::size_t i = 0;
    // The first pixel of the frame becomes the encoder's prefix instead of being added.
    // encoderStarted outlives the call, so rows passed one at a time still form a single LZW
    // stream.
    if (!w.encoderStarted && n) {
        gif_out::encoder_start(e, w.head.stream, pixels[0]);
        w.encoderStarted = true;
        i = 1;
    }
    for (; i < n; ++i)
        gif_out::encoder_add(e, w.head.stream, pixels[i]);
    return !e.writeFailed;
}

MemHandle begin(const char *name, const BitmapInfoHeader *header, const Options &o,
                std::int32_t *out_type) {
    if (!header || header->biBitCount >= 9) {
        report_error(kWErrColours, kModule, name);
        return 0;
    }
    const unsigned bits = header->biBitCount;
    // Sizes must fit the 16-bit fields of the GIF blocks. A negative height, meaning a top-down
    // bitmap, is refused because PVXDLwrite_block reads the rows bottom-up.
    if ((bits != 1 && bits != 4 && bits != 8) || header->biWidth <= 0 || header->biHeight <= 0 ||
        header->biWidth > 0xFFFF || header->biHeight > 0xFFFF) {
        report_error(kWErrHeader, kModule, name);
        return 0;
    }
    Mode mode = kNewFile;
    // The order sets the precedence: COMMENT wins over TEXT_EXTENSION, which wins over APPEND.
    // APPEND set to "OFF" or "NO" still means a new file.
    if (o.present("COMMENT"))
        mode = kComment;
    else if (o.present("TEXT_EXTENSION"))
        mode = kPlainText;
    else if (o.present("APPEND") && !o.is("APPEND", "OFF") && !o.is("APPEND", "NO"))
        mode = kAppend;
    CIOParent *s = mode == kNewFile ? MeroCreateIO(name, kGenericRead | kGenericWrite, 0, 4, 0)
                                    : open_for_adding(name);
    MemHandle h = open_write_handle(sizeof(GifWriteHandle), kModule, name, s);
    if (!h) return 0;
    std::int32_t error = 0;
    {
        LockedWrite<GifWriteHandle> w(h);
        w->initialCodeSize = 9;
        w->width = std::uint32_t(header->biWidth), w->height = std::uint32_t(header->biHeight);
        w->bits = bits;
        w->mode = mode;
        w->interlace = o.starts("interlace", '1');
        // The chain has side effects: for a new file the write_screen condition itself writes the
        // header, screen and palette, so the branches after it run with the stream just past them.
        // An appended frame skips that and goes straight to the allocations.
        if (mode == kComment || mode == kPlainText) {
            if (!write_text_head(*w, o)) error = w->text ? kWErrHeader : kWErrMemory;
        } else if (mode == kNewFile && !write_screen(s, header, o)) {
            error = kWErrHeader;
        } else if (mode == kNewFile && o.starts("HEADER_ONLY", '1')) {
            w->headerOnly = true;
        } else {
            const std::size_t pixels = std::size_t(w->width) * w->height;
            // Rows arrive in image order but must be encoded in interlace order, so an interlaced
            // frame is held in full until PVXDLend_write.
            if (w->interlace) w->interlaced = mem_alloc(kMemMoveable | kMemZeroInit, pixels);
            w->convert = mem_alloc(kMemMoveable | kMemZeroInit, w->width + 8);
            w->encoder = mem_alloc(kMemMoveable | kMemZeroInit, sizeof(LzwEncoder));
            if ((w->interlace && !w->interlaced) || !w->convert || !w->encoder)
                error = kWErrMemory;
            else if (!write_frame_header(*w, header, o))
                error = kWErrHeader;
        }
    }
    // Handled after the lock's scope has closed, because release() locks the handle again and then
    // frees it.
    if (error) {
        report_error(error, kModule, name);
        release(h);
        return 0;
    }
    if (out_type) *out_type = kGifType;
    return h;
}

} // namespace

PLUGIN_API MemHandle PVXDLbegin_write(const char *name, const BitmapInfoHeader *header,
                                      MemHandle options, std::int32_t *out_type) {
    return begin(name, header, Options{options}, out_type);
}

// Takes the whole frame in one call, or writes the stored text in the text modes. On failure the
// handle is released here, so the caller must not pass it to PVXDLend_write.
PLUGIN_API std::int32_t PVXDLwrite_block(MemHandle h, std::int32_t count,
                                         std::int32_t bytes_per_row, const std::uint8_t *rows,
                                         PVXDLProgressRecord *progress) {
    bool ok = true;
    {
        LockedWrite<GifWriteHandle> w(h);
        if (!w) return 0;
        if (w->mode == kComment || w->mode == kPlainText) {
            ok = write_text(*w);
        } else if (!w->headerOnly) {
            // One block holds the whole frame.
            ok = !w->rowsWritten && rows && count == std::int32_t(w->height) &&
                 std::uint64_t(bytes_per_row) >= (std::uint64_t(w->width) * w->bits + 7) / 8;
            LockedBlock<std::uint8_t> line(w->convert, w->width);
            LockedBlock<LzwEncoder> encoder(w->encoder);
            LockedBlock<std::uint8_t> interlaced(w->interlaced, 1);
            ok = ok && line && encoder && (!w->interlace || interlaced);
            for (std::uint32_t y = 0; ok && y < w->height; ++y) {
                // Bitmap rows are stored bottom-up, so image row 0 is the last one in memory.
                const std::uint8_t *src = rows + std::size_t(w->height - 1 - y) * bytes_per_row;
                const std::uint8_t *pixels = src;
                if (w->bits != 8) {
                    unpack_row(src, w->width, w->bits, line.get());
                    pixels = line.get();
                }
                // An interlaced row is just filed at its place here; otherwise it goes to the
                // encoder at once.
                if (w->interlace)
                    std::memcpy(interlaced.get() +
                                    std::size_t(interlace_position(y, w->height)) * w->width,
                                pixels, w->width);
                else
                    ok = encode_pixels(*w, *encoder, pixels, w->width);
                report_write(progress, bytes_per_row);
            }
            // Tells PVXDLend_write that there is an LZW stream to finish. It stays false for
            // header-only and text output.
            w->rowsWritten = ok;
        }
    }
    if (!ok) release(h);
    return ok ? 1 : 0;
}

// Closes whatever is open and then writes the trailer. The handle is released on success and on
// failure alike.
PLUGIN_API std::int32_t PVXDLend_write(MemHandle h, PVXDLProgressRecord *) {
    bool ok = true;
    {
        LockedWrite<GifWriteHandle> w(h);
        if (!w) return 0;
        CIOParent *s = w->head.stream;
        const std::uint8_t terminator = 0, trailer = 0x3B;
        if (w->rowsWritten) {
            LockedBlock<LzwEncoder> encoder(w->encoder);
            LockedBlock<std::uint8_t> interlaced(w->interlaced, 1);
            // The rows now stand in interlace order, so the frame is encoded in one go, and this
            // is where its encoder starts.
            if (w->interlace)
                ok = encode_pixels(*w, *encoder, interlaced.get(),
                                   std::size_t(w->width) * w->height);
            // encoder_finish flushes the last sub-block, and the zero byte after it ends the image
            // data. Swapping them would cut the stream short.
            ok = ok && gif_out::encoder_finish(*encoder, s) && write_all(s, &terminator, 1);
        }
        if (w->text) ok = ok && write_all(s, &terminator, 1);
        ok = ok && write_all(s, &trailer, 1);
        // The file name lives in the handle, so the error is reported before release().
        if (!ok) report_error(kWErrWrite, kModule, w->head.fileName);
    }
    release(h);
    return ok ? 1 : 0;
}
