/*
 * Turns a run of pixels into GIF LZW codes. encoder_start keeps the first pixel as the prefix,
 * encoder_add extends the prefix while the longer string is in the hash table and otherwise emits
 * its code, and encoder_finish drains what is left. Codes pass through emit, which packs the bits
 * and hands full sub-blocks to flush_block. A failed write is remembered in writeFailed while
 * encoding goes on.
 */
#include "filters/gif_out/gif_lzw_encoder.h"

#include "filters/common/output_plugin.h"

#include <cstring>

namespace gif_out {

namespace {

constexpr std::uint32_t kClear = 256, kEnd = 257, kFirstFree = 258, kMaxCodes = 4096;

void flush_block(LzwEncoder &e, CIOParent *s) {
    // A zero length byte would end the image data early, so an empty block writes nothing.
    if (!e.blockLength) return;
    const std::uint8_t length = static_cast<std::uint8_t>(e.blockLength);
    if (!filters::write_all(s, &length, 1) || !filters::write_all(s, e.block, e.blockLength))
        e.writeFailed = true;
    e.blockLength = 0;
}

void emit(LzwEncoder &e, CIOParent *s, std::uint32_t code) {
    e.bits |= std::uint64_t(code) << e.bitCount;
    e.bitCount += e.codeSize;
    while (e.bitCount >= 8) {
        e.block[e.blockLength++] = static_cast<std::uint8_t>(e.bits);
        e.bits >>= 8;
        e.bitCount -= 8;
        if (e.blockLength == sizeof e.block) flush_block(e, s);
    }
    // The width grows after the code is written: with next at 512 the current code still goes out
    // in 9 bits, the following one in 10.
    if (e.next > e.maxCode && e.codeSize < 12) {
        ++e.codeSize;
        e.maxCode = e.codeSize == 12 ? kMaxCodes : (1u << e.codeSize) - 1;
    }
}

void clear_table(LzwEncoder &e) {
    for (std::int32_t &k : e.key)
        k = -1;
    e.next = kFirstFree;
}

} // namespace

void encoder_start(LzwEncoder &e, CIOParent *s, std::uint8_t first) {
    std::memset(&e, 0, sizeof e);
    clear_table(e);
    e.codeSize = 9;
    e.maxCode = 511;
    emit(e, s, kClear);
    e.prefix = first;
}

void encoder_add(LzwEncoder &e, CIOParent *s, std::uint8_t pixel) {
    const std::int32_t key = (std::int32_t(pixel) << 12) | e.prefix;
    std::int32_t slot = pixel * 16 + e.prefix;
    if (slot > kHashSize - 1) slot -= kHashSize;
    // kHashSize is prime and at most 3838 codes (258 to 4095) are stored, so the probe reaches an
    // empty slot.
    const std::int32_t step = slot == 0 ? 1 : kHashSize - slot;
    while (e.key[slot] != -1) {
        if (e.key[slot] == key) {
            e.prefix = e.code[slot];
            return;
        }
        slot -= step;
        if (slot < 0) slot += kHashSize;
    }
    emit(e, s, static_cast<std::uint32_t>(e.prefix));
    // Code 4095 is taken: the clear code must still go out in 12 bits, before the width returns to
    // 9.
    if (e.next > kMaxCodes - 1) {
        emit(e, s, kClear);
        clear_table(e);
        e.codeSize = 9;
        e.maxCode = 511;
    } else {
        e.key[slot] = key;
        e.code[slot] = static_cast<std::uint16_t>(e.next++);
    }
    e.prefix = pixel;
}

bool encoder_finish(LzwEncoder &e, CIOParent *s) {
    emit(e, s, static_cast<std::uint32_t>(e.prefix));
    emit(e, s, kEnd);
    if (e.bitCount) {
        e.block[e.blockLength++] = static_cast<std::uint8_t>(e.bits);
        e.bits = 0;
        e.bitCount = 0;
        if (e.blockLength == sizeof e.block) flush_block(e, s);
    }
    flush_block(e, s);
    return !e.writeFailed;
}

} // namespace gif_out
