// The baseline decoder: Huffman decoding of the scan, dequantisation, the accurate integer
// inverse DCT, and one MCU row of samples per component, replicated up to the largest
// sampling factors. Data that ends early decodes as zeros.
#include "filters/common/locked_block.h"
#include "filters/sfw_in/sfw_record.h"

#include <algorithm>
#include <cstring>

namespace sfw_in {

using namespace filters;

namespace {

// Decodes the scan one MCU row at a time into sample planes held through the record.
// allocate_buffers and rewind_scan must run first; each decode_mcu_row then continues from the bit
// state the last one left, so rows come in order and going back means rewinding. Bytes pass from
// next_input through bit and decode_symbol to decode_block, which dequantises and hands the block
// to idct. Missing input gives zero bits instead of an error, so a damaged scan still fills its
// rows.
constexpr int kZigzag[64] = {0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,
                             12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6,  7,  14, 21, 28,
                             35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51,
                             58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// Returns 0 at the end of the data, which looks like a real zero byte, so callers test dataEnded.
// A failed read and an empty one both count as the end.
std::uint8_t next_input(SfwRecord &r) {
    if (r.inputAt == r.inputLength) {
        std::uint32_t got = 0;
        if (!r.head.stream->Read(r.input, sizeof r.input, &got) || got == 0) {
            r.dataEnded = true;
            return 0;
        }
        r.inputLength = got;
        r.inputAt = 0;
    }
    return r.input[r.inputAt++];
}

// The next data byte; a marker ends the data (its two bytes are consumed).
std::uint8_t next_byte(SfwRecord &r) {
    // Once a marker is met, zeros are supplied without reading further, until restart or
    // rewind_scan clears the flag.
    if (r.dataEnded || r.markerSeen) return 0;
    const std::uint8_t b = next_input(r);
    if (r.dataEnded || b != 0xFF) return b;
    const std::uint8_t after = next_input(r);
    // JPEG writes a data byte of 0xFF as FF 00, so the pair gives one 0xFF.
    if (after == 0) return 0xFF;
    r.markerSeen = true;
    return 0;
}

// Takes bits from the top of each byte: 0xA0 gives 1, 0, 1, then zeros.
int bit(SfwRecord &r) {
    if (r.bitCount == 0) {
        r.bits = next_byte(r);
        r.bitCount = 8;
    }
    --r.bitCount;
    return (r.bits >> r.bitCount) & 1;
}

std::int32_t receive(SfwRecord &r, int s) {
    std::int32_t v = 0;
    for (int i = 0; i < s; ++i)
        v = (v << 1) | bit(r);
    return v;
}

// Values whose top bit is clear stand for negatives: with s = 3, 4 to 7 stay, while 2 becomes 2 -
// 8 + 1 = -5.
std::int32_t extend(std::int32_t v, int s) {
    return s && v < (1 << (s - 1)) ? v - (1 << s) + 1 : v;
}

// Lengthens the code bit by bit until it is no greater than the largest code of its length. A
// length without codes therefore needs a maxCode below any code, such as -1.
int decode_symbol(SfwRecord &r, const HuffTable &t) {
    std::int32_t code = bit(r);
    int l = 1;
    while (code > t.maxCode[l]) {
        if (++l > 16) return 0; // longer than any code
        code = (code << 1) | bit(r);
    }
    // Codes of one length are consecutive: valueIndex 3, minCode 4 and code 6 give symbol 5.
    // Damaged data can fall outside the table, hence the range test below.
    const std::int32_t index = t.valueIndex[l] + code - t.minCode[l];
    return index >= 0 && std::uint32_t(index) < t.total ? t.symbols[index] : 0;
}

std::uint8_t clamp_sample(std::int64_t v) {
    return static_cast<std::uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v);
}

// One 8-point pass; shift and rounding differ between the passes.
void idct_1d(const std::int64_t *in, std::int64_t step, std::int64_t *out, std::int64_t out_step,
             int shift) {
    // The factors are fixed point with 13 fraction bits, so 4433 stands for about 0.541.
    constexpr int kConstBits = 13;
    const std::int64_t round = std::int64_t(1) << (shift - 1);
    std::int64_t z2 = in[2 * step], z3 = in[6 * step];
    std::int64_t z1 = (z2 + z3) * 4433;
    const std::int64_t t2 = z1 + z3 * -15137, t3 = z1 + z2 * 6270;
    z2 = in[0];
    z3 = in[4 * step];
    const std::int64_t t0 = (z2 + z3) << kConstBits, t1 = (z2 - z3) << kConstBits;
    const std::int64_t e10 = t0 + t3, e13 = t0 - t3, e11 = t1 + t2, e12 = t1 - t2;
    std::int64_t o0 = in[7 * step], o1 = in[5 * step], o2 = in[3 * step], o3 = in[1 * step];
    z1 = o0 + o3;
    z2 = o1 + o2;
    z3 = o0 + o2;
    std::int64_t z4 = o1 + o3;
    const std::int64_t z5 = (z3 + z4) * 9633;
    o0 *= 2446, o1 *= 16819, o2 *= 25172, o3 *= 12299;
    z1 *= -7373, z2 *= -20995, z3 *= -16069, z4 *= -3196;
    z3 += z5, z4 += z5;
    o0 += z1 + z3, o1 += z2 + z4, o2 += z2 + z3, o3 += z1 + z4;
    const std::int64_t r[8] = {e10 + o3, e11 + o2, e12 + o1, e13 + o0,
                               e13 - o0, e12 - o1, e11 - o2, e10 - o3};
    for (int i = 0; i < 8; ++i)
        out[i * out_step] = (r[i] + round) >> shift;
}

void idct(const std::int32_t *coefficients, std::uint8_t *out, std::size_t stride) {
    std::int64_t work[64], column[8], row[8];
    for (int c = 0; c < 8; ++c) {
        bool ac = false;
        for (int k = 1; k < 8; ++k)
            ac = ac || coefficients[k * 8 + c];
        for (int k = 0; k < 8; ++k)
            column[k] = coefficients[k * 8 + c];
        // Shortcut for a column with only its first coefficient; the full pass would give the
        // same, (c * 8192 + 2048) >> 12 = 2c.
        if (!ac) {
            for (int k = 0; k < 8; ++k)
                work[k * 8 + c] = column[0] * 2;
            continue;
        }
        // Shifting by 12 instead of 13 keeps one fraction bit for the second pass. That pass
        // removes it, the 13 factor bits and the transform's scale of 8: 1 + 13 + 3 = 17. A lone
        // first coefficient of 80 becomes 160, then 10, and sample 138 after the 128 is added.
        idct_1d(column, 1, work + c, 8, 12);
    }
    for (int y = 0; y < 8; ++y) {
        idct_1d(work + y * 8, 1, row, 1, 17);
        for (int x = 0; x < 8; ++x)
            out[y * stride + x] = clamp_sample(row[x] + 128);
    }
}

void decode_block(SfwRecord &r, Component &k, std::uint8_t *out, std::size_t stride) {
    std::int32_t coefficients[64] = {};
    const std::uint16_t *q = r.quant[k.quant];
    // The mask limits the size to 15 bits, whatever symbol damaged data gives.
    const int s = decode_symbol(r, builtin_table(false, k.dc)) & 15;
    k.predictor += extend(receive(r, s), s);
    // Valid data keeps the predictor well inside this range; damaged data must not overflow.
    if (k.predictor > 32767) k.predictor = 32767;
    if (k.predictor < -32768) k.predictor = -32768;
    // The limits above keep the product in 32 bits: 32767 * 65535 = 2147385345.
    coefficients[0] = k.predictor * q[0];
    for (int i = 1; i < 64;) {
        const int rs = decode_symbol(r, builtin_table(true, k.ac));
        // The high half counts zeros to skip, the low half the bits of the value: 0x32 skips three
        // and reads two bits.
        const int run = rs >> 4, size = rs & 15;
        if (size) {
            i += run;
            // A run leading past the block ends it before anything is written outside the array.
            if (i > 63) break;
            // The quantiser is indexed in scan order and the coefficient by position: i = 2 uses
            // q[2] but lands at 8, the start of the second row.
            coefficients[kZigzag[i]] = extend(receive(r, size), size) * q[i];
            ++i;
        } else if (run == 15) {
            // Run 15 with size 0 stands for 16 zeros; other runs with size 0 end the block.
            i += 16;
        } else {
            break;
        }
    }
    idct(coefficients, out, stride);
}

// Drops the leftover bits and zeroes the predictors, because each restart interval is coded
// independently.
void restart(SfwRecord &r) {
    r.bits = 0;
    r.bitCount = 0;
    for (Component &k : r.component)
        k.predictor = 0;
    r.restartCountdown = r.restartInterval;
    if (r.markerSeen) {
        r.markerSeen = false; // the restart marker was read with the data
        return;
    }
    // The marker has not been met yet, so input is skipped through the next 0xFF and the byte
    // after it.
    while (!r.dataEnded && next_input(r) != 0xFF) {
    }
    if (!r.dataEnded) next_input(r);
}

} // namespace

// Each plane holds one MCU row: 10 MCUs with h and v of 2 need 160 * 16 = 2560 bytes. After a
// failure the handles already obtained stay in the record for free_buffers.
bool allocate_buffers(SfwRecord &r) {
    for (int c = 0; c < r.components; ++c) {
        Component &k = r.component[c];
        const std::size_t w = std::size_t(r.mcusPerRow) * 8;
        k.samples = mem_alloc(kMemMoveable | kMemZeroInit, w * k.h * 8 * k.v);
        k.upsampled = mem_alloc(kMemMoveable | kMemZeroInit, w * r.hMax * 8 * r.vMax);
        if (!k.samples || !k.upsampled) return false;
    }
    return true;
}

// Copes with a partial allocation and with a second call, since zero handles are skipped and freed
// ones are set to 0.
void free_buffers(SfwRecord &r) {
    for (Component &k : r.component) {
        if (k.samples) mem_free(k.samples);
        if (k.upsampled) mem_free(k.upsampled);
        k.samples = k.upsampled = 0;
    }
}

bool rewind_scan(SfwRecord &r) {
    r.bits = 0;
    r.bitCount = 0;
    r.dataEnded = r.markerSeen = false;
    r.inputLength = r.inputAt = 0;
    for (Component &k : r.component)
        k.predictor = 0;
    r.restartCountdown = r.restartInterval;
    // -1 marks that the planes hold no row yet.
    r.heldMcuRow = -1;
    r.nextMcuRow = 0;
    return r.head.stream && r.head.stream->Seek(kSeekBegin, r.scanData);
}

// Fails only when a buffer cannot be locked, before any input is used; damaged data still returns
// true.
bool decode_mcu_row(SfwRecord &r) {
    LockedBlock<std::uint8_t> samples[3], upsampled[3];
    for (int c = 0; c < r.components; ++c) {
        if (!samples[c].lock(r.component[c].samples, 1) ||
            !upsampled[c].lock(r.component[c].upsampled, 1))
            return false;
    }
    const std::size_t full_width = std::size_t(r.mcusPerRow) * 8 * r.hMax;
    for (std::uint32_t m = 0; m < r.mcusPerRow; ++m) {
        for (int c = 0; c < r.components; ++c) {
            Component &k = r.component[c];
            const std::size_t stride = std::size_t(r.mcusPerRow) * 8 * k.h;
            // An MCU holds v rows of h blocks: with k.h = 2, block h = 1 of MCU 3 starts at column
            // (3 * 2 + 1) * 8 = 56.
            for (int v = 0; v < k.v; ++v)
                for (int h = 0; h < k.h; ++h)
                    decode_block(r, k, samples[c].get() + v * 8 * stride + (m * k.h + h) * 8,
                                 stride);
        }
        // An interval of 0 means no restarts, and the countdown is then left alone.
        if (r.restartInterval && --r.restartCountdown == 0) restart(r);
    }
    for (int c = 0; c < r.components; ++c) {
        const Component &k = r.component[c];
        const std::size_t stride = std::size_t(r.mcusPerRow) * 8 * k.h;
        // Replication factors: hMax 2 with h 1 gives sx = 2, so output columns 0 and 1 both read
        // sample 0.
        const int sx = r.hMax / k.h, sy = r.vMax / k.v;
        for (std::size_t y = 0; y < std::size_t(8) * r.vMax; ++y) {
            const std::uint8_t *src = samples[c].get() + (y / sy) * stride;
            std::uint8_t *dst = upsampled[c].get() + y * full_width;
            for (std::size_t x = 0; x < full_width; ++x)
                dst[x] = src[x / sx];
        }
    }
    // Records which row the planes now hold and moves on to the next.
    r.heldMcuRow = r.nextMcuRow++;
    return true;
}

} // namespace sfw_in
