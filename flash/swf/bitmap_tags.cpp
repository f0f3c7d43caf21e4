// The bitmap tags: JPEG with shared or own tables (and an alpha plane), lossless images.
#include "bitmap.h"
#include "log.h"
#include "swf_parser.h"
#include "tag_readers.h"

namespace swf {

void read_jpeg_tables(SwfParser &parser, BitParser &tag) {
    // One object serves all shared-table images of the parser. The result of load() can be ignored
    // because decode() returns -1 when no tables were loaded.
    if (!parser.jpeg_tables) parser.jpeg_tables = std::make_unique<JpegTables>();
    parser.jpeg_tables->load(tag.data() + tag.pos(), tag.left());
}

void read_jpeg_bitmap(SwfParser &parser, BitParser &tag, int code) {
    auto bm = std::make_unique<Bitmap>(tag.u16());
    int rc = -1;
    if (code == 6) {
        if (parser.jpeg_tables)
            rc = parser.jpeg_tables->decode(*bm, tag.data() + tag.pos(), tag.left());
    } else if (code == 21) {
        rc = decode_jpeg(*bm, tag.data() + tag.pos(), tag.left(), nullptr, 0);
    } else {
        uint32_t offset = tag.u32();
        // The overrun test matters because a tag too short for the offset yields 0, which would
        // pass the range check. With 1000 bytes left and an offset of 900, the JPEG gets 900 and
        // the alpha data 100.
        if (!tag.overrun() && offset <= tag.left()) {
            const uint8_t *jpeg = tag.data() + tag.pos();
            rc = decode_jpeg(*bm, jpeg, offset, jpeg + offset, tag.left() - offset);
        }
    }
    // A rejected bitmap is freed on return with whatever it had decoded, and is not added to the
    // parser.
    if (tag.overrun() || rc != 0) {
        log_err("Unable to read JPEG data\n");
        return;
    }
    parser.add_character(std::move(bm));
}

void read_lossless_bitmap(SwfParser &parser, BitParser &tag, bool alpha) {
    auto bm = std::make_unique<Bitmap>(tag.u16());
    int format = tag.u8();
    int width = tag.u16();
    int height = tag.u16();
    // Only format 3 stores this byte; reading it for the others would eat the first byte of their
    // pixel data.
    int palette = format == 3 ? tag.u8() : 0;
    if (tag.overrun() || decode_lossless(*bm, tag.data() + tag.pos(), tag.left(), width, height,
                                         format, palette, alpha) != 0) {
        log_err("Unable to read ZLIB data\n");
        return;
    }
    parser.add_character(std::move(bm));
}

} // namespace swf
