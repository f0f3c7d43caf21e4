// One walk over the blocks of a GIF file serves counting and indexing: extensions are
// skipped by their sub-blocks (graphic control and looping blocks read on the way), images
// are listed with their colour table and data positions.
#include "filters/common/byte_order.h"
#include "filters/gif_in/gif_record.h"

#include <cstring>

namespace gif_in {

using namespace filters;

namespace {

bool read_byte(CIOParent *s, std::uint8_t *b) {
    return read_exact(s, b, 1);
}

// Moves past data sub-blocks up to the empty one; false when the data ends first.
bool skip_sub_blocks(CIOParent *s) {
    std::uint8_t n;
    while (read_byte(s, &n) && n) {
        if (!s->Seek(kSeekCurrent, n)) return false;
    }
    return true;
}

// The values go to pending because this block comes before the image it describes. Only the first
// sub-block is read here; walk_frames skips the rest.
void read_graphic_control(CIOParent *s, FrameEntry &pending) {
    std::uint8_t size, d[255];
    if (!read_byte(s, &size) || !read_exact(s, d, size) || size < 4) return;
    // -1 means no transparent colour, since 0 is a valid index.
    pending.transparent = (d[0] & 1) ? d[3] : -1;
    pending.userInput = (d[0] & 2) ? 2 : 0;
    pending.disposal = (d[0] >> 2) & 7;
    pending.delay = le16(d + 1);
}

void read_application(CIOParent *s, std::int32_t *loop_count) {
    std::uint8_t size, id[255];
    if (!read_byte(s, &size) || !read_exact(s, id, size)) return;
    if (size == 11 && std::memcmp(id, "NETSCAPE2.0", 11) == 0) {
        std::uint8_t n, data[255];
        // A length of 0 is already the end of the extension, so skipping on from here would
        // swallow the blocks after it.
        if (!read_byte(s, &n) || n == 0 || !read_exact(s, data, n)) return;
        // The count follows an id byte of 1, low byte first: 01 05 00 gives 5.
        if (n >= 3 && data[0] == 1) *loop_count = le16(data + 1);
    }
    skip_sub_blocks(s);
}

} // namespace

bool walk_frames(CIOParent *s, const GifRecord &r, std::vector<FrameEntry> &frames,
                 std::int32_t *loop_count, std::size_t limit) {
    FrameEntry pending{};
    pending.transparent = -1;
    std::uint8_t b;
    // The walk stops at the trailer, at the end of the data or at the limit, and keeps the frames
    // found so far.
    while (frames.size() < limit && read_byte(s, &b) && b != ';') {
        if (b == '!') {
            std::uint8_t label;
            if (!read_byte(s, &label)) break;
            if (label == 0xF9) read_graphic_control(s, pending);
            if (label == 0xFF) {
                read_application(s, loop_count);
                // read_application has moved past its own sub-blocks, so the skip below must not
                // run for it.
                continue;
            }
            skip_sub_blocks(s);
            continue;
        }
        // A byte that starts no known block is passed over, and the search goes on at the next
        // one.
        if (b != ',') continue;
        FrameEntry f = pending;
        if (!read_exact(s, f.descriptor, 9)) return false;
        const std::uint8_t packed = f.descriptor[8];
        if (packed & 0x80) {
            f.tablePosition = s->Tell();
            f.tableBits = packed & 7;
            // Size bits of 7 skip 3 * 256 = 768 bytes of colours.
            s->Seek(kSeekCurrent, 3 * (std::int64_t(2) << f.tableBits));
        } else {
            // A frame without its own table shares the global one; both positions are 0 when the
            // file has neither.
            f.tablePosition = r.globalTable;
            f.tableBits = r.globalBits;
        }
        if (!read_byte(s, &f.codeSize)) return false;
        f.dataPosition = s->Tell();
        frames.push_back(f);
        // Control values apply to one image only, so the next starts from the defaults unless it
        // has its own control block.
        pending = FrameEntry{};
        pending.transparent = -1;
        if (!skip_sub_blocks(s)) break;
    }
    return true;
}

bool select_frame(GifRecord &r, std::int32_t index) {
    {
        // The lock is held in its own scope, just long enough to copy the entry. The pointer taken
        // below goes into that copy, not into the movable table.
        LockedBlock<FrameEntry> table(r.frames, sizeof(FrameEntry) * (r.frameCount + 1));
        if (!table || index < 0 || index >= r.frameCount) return false;
        r.current = table.get()[index];
    }
    const std::uint8_t *d = r.current.descriptor;
    r.frame = index;
    r.left = le16(d), r.top = le16(d + 2), r.width = le16(d + 4), r.height = le16(d + 6);
    r.packed = d[8];
    // The deeper of code size and screen resolution wins, up to 8: code size 2 with resolution 5
    // gives 5, which output_bits widens to 8.
    r.bitsPerPixel = std::min<std::uint8_t>(8, std::max(r.current.codeSize, r.colourResolution));
    r.bytesPerRow = (std::uint32_t(r.width) * ((r.packed & 7) + 1) + 7) / 8;
    r.rowsDecoded = r.rowsDelivered = 0;
    // The old decoder goes before the new one is made, so switching frames keeps one decoder block
    // per record.
    if (r.decoder) mem_free(r.decoder);
    r.decoder = mem_alloc(kMemMoveable | kMemZeroInit, sizeof(LzwDecoder));
    LockedBlock<LzwDecoder> decoder(r.decoder);
    if (!decoder) return false;
    lzw_reset(*decoder, r.current.codeSize);
    return true;
}

} // namespace gif_in
