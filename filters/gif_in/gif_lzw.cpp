/*
 * Decodes GIF's LZW data row by row. lzw_row takes pixels off a stack and, when that is empty,
 * fetches a code: next_byte lifts data out of the sub-blocks, next_code gathers its bits, and
 * decode_code pushes the code's string and extends the table. All state sits in the decoder, so a
 * later call goes on where the last one stopped. lzw_reset has to come first, with the stream at
 * the frame's data.
 */
#include "filters/gif_in/gif_lzw.h"

#include <cstring>

namespace gif_in {

namespace {

constexpr std::uint32_t kMaxCodes = 4096;

void reset_table(LzwDecoder &d) {
    d.codeSize = static_cast<std::uint8_t>(d.minimumSize + 1);
    // Two codes above the literals are taken by clear and end. A minimum size of 8 gives 9-bit
    // codes, a first free entry of 258 and a limit of 512.
    d.next = d.clear + 2;
    d.limit = d.clear * 2;
    d.previous = -1;
}

// The next data byte of the sub-blocks; false at their end.
bool next_byte(LzwDecoder &d, CIOParent *s, std::uint8_t *out) {
    for (;;) {
        if (d.dataEnded) return false;
        if (d.inputAt == d.inputLength) {
            std::uint32_t got = 0;
            // This may read well past the frame's own data, so the stream position does not show
            // how far decoding has come.
            if (!s->Read(d.input, sizeof d.input, &got) || got == 0) return false;
            d.inputLength = got;
            d.inputAt = 0;
        }
        if (d.blockLeft == 0) {
            d.blockLeft = d.input[d.inputAt++];
            if (d.blockLeft == 0) d.dataEnded = true;
            // The length byte may have been the last one in the buffer, so the refill check must
            // run again before a data byte is taken.
            continue;
        }
        --d.blockLeft;
        *out = d.input[d.inputAt++];
        return true;
    }
}

bool next_code(LzwDecoder &d, CIOParent *s, std::uint32_t *code) {
    while (d.bitCount < d.codeSize) {
        std::uint8_t b;
        if (!next_byte(d, s, &b)) return false;
        // New bytes go above the bits still held. With 9-bit codes, bytes 0x05 and 0x03 give code
        // 0x105 and leave 7 bits of value 1.
        d.bits |= std::uint64_t(b) << d.bitCount;
        d.bitCount += 8;
    }
    *code = static_cast<std::uint32_t>(d.bits & ((1u << d.codeSize) - 1));
    d.bits >>= d.codeSize;
    d.bitCount -= d.codeSize;
    return true;
}

// Pushes the string of `code` on the stack (last character first); false on a broken chain.
bool push_string(LzwDecoder &d, std::uint32_t code) {
    while (code >= d.clear) {
        const std::uint32_t p = d.prefix[code];
        // A prefix must be smaller than its code. That makes the chain fall towards a literal, so
        // corrupt data cannot keep the loop going.
        if (p >= code || d.stackTop >= sizeof d.stack) return false;
        d.stack[d.stackTop++] = d.suffix[code];
        code = p;
    }
    if (d.stackTop >= sizeof d.stack) return false;
    d.stack[d.stackTop++] = static_cast<std::uint8_t>(code);
    return true;
}

// Decodes one code onto the stack; 1 done, 0 end code, -1 error.
int decode_code(LzwDecoder &d, std::uint32_t code) {
    if (code == d.clear) {
        reset_table(d);
        return 1;
    }
    if (code == d.end) {
        d.ended = true;
        return 0;
    }
    // The first code after a clear has no string before it to extend, so it must be a literal and
    // adds no table entry.
    if (d.previous < 0) {
        if (code >= d.clear) return -1;
        d.stack[d.stackTop++] = static_cast<std::uint8_t>(code);
        d.previous = static_cast<std::int32_t>(code);
        d.first = static_cast<std::uint8_t>(code);
        return 1;
    }
    if (code < d.next) {
        if (!push_string(d, code)) return -1;
    } else if (code == d.next && d.next < kMaxCodes) {
        // It goes on first because the stack gives characters back in reverse: after "AB" this
        // code yields "ABA".
        d.stack[d.stackTop++] = d.first; // the previous string and its own first character
        if (!push_string(d, static_cast<std::uint32_t>(d.previous))) return -1;
    } else {
        return -1;
    }
    // The string's first character was pushed last, so it is on top.
    const std::uint8_t first = d.stack[d.stackTop - 1];
    if (d.next < kMaxCodes) {
        d.prefix[d.next] = static_cast<std::uint16_t>(d.previous);
        d.suffix[d.next] = first;
        ++d.next;
        // Codes widen as soon as the table reaches the limit, from 9 to 10 bits at 512 entries.
        // They stop at 12 bits, and a full table takes no new entries until a clear.
        if (d.next >= d.limit && d.codeSize < 12) {
            ++d.codeSize;
            d.limit *= 2;
        }
    }
    d.previous = static_cast<std::int32_t>(code);
    d.first = first;
    return 1;
}

} // namespace

bool lzw_reset(LzwDecoder &d, std::uint8_t size) {
    // Wiping first leaves clear at 0 when the size is refused, and lzw_row turns such a decoder
    // away.
    std::memset(&d, 0, sizeof d);
    if (size < 1 || size > 11) return false;
    d.minimumSize = size;
    d.clear = 1u << size;
    d.end = d.clear + 1;
    reset_table(d);
    return true;
}

bool lzw_row(LzwDecoder &d, CIOParent *s, std::uint8_t *row, std::uint32_t width) {
    if (!d.clear) return false;
    std::uint32_t x = 0;
    for (;;) {
        while (x < width && d.stackTop)
            row[x++] = d.stack[--d.stackTop];
        if (x == width) return true;
        if (d.ended) break;
        std::uint32_t code;
        if (!next_code(d, s, &code)) return false;
        const int r = decode_code(d, code);
        if (r < 0) return false;
    }
    std::memset(row + x, 0, width - x);
    return true;
}

} // namespace gif_in
