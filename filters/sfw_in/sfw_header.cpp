// The header: the stream from its FF C8 start marker to the scan header, with the marker
// codes this format uses in place of the standard ones. Every count and id is checked
// before it is used; the built-in Huffman tables replace any the file defines.
#include "filters/common/byte_order.h"
#include "filters/common/limits.h"
#include "filters/sfw_in/sfw_record.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace sfw_in {

using namespace filters;

namespace {

constexpr std::uint8_t kStart = 0xC8, kEnd = 0xC9, kScan = 0xCA, kQuant = 0xCB, kFrame = 0xA0,
                       kHuffman = 0xC4, kRestart = 0xDD;

// These codes are refused before their length is read. A code that is neither listed here nor
// handled by a case in read_header is skipped by its length instead.
bool refused(std::uint8_t m) {
    switch (m) {
    case 0xC1:
    case 0xC2:
    case 0xC3:
    case 0xC5:
    case 0xC6:
    case 0xC7:
    case 0xCD:
    case 0xCE:
    case 0xCF:
    case 0x66:
    case 0x68:
    case 0x69:
    case 0x6A:
        return true;
    default:
        return false;
    }
}

std::int32_t bad() {
    return fail(kErrRead, kBadData);
}
std::int32_t unsupported() {
    return fail(kErrUnsupported, kUnsupported);
}

// One segment may hold several tables back to back, each a byte of precision and id followed by 64
// values, so 130 bytes define two tables. A table with an id seen before overwrites the earlier
// one. Only 8-bit tables pass, and the limit of 3 on tq keeps the writes inside r.quant.
std::int32_t quant_tables(SfwRecord &r, const std::uint8_t *d, std::size_t n) {
    for (std::size_t at = 0; at < n;) {
        const std::uint8_t pq = d[at] >> 4, tq = d[at] & 15;
        if (pq != 0 || tq > 3) return unsupported();
        // The loop condition keeps at below n, so the subtraction cannot wrap.
        if (n - at < 65) return bad();
        for (int k = 0; k < 64; ++k)
            r.quant[tq][k] = d[at + 1 + k];
        r.quantDefined[tq] = true;
        at += 65;
    }
    return kOk;
}

// Checks the file's tables; the built-in ones are used in their place.
std::int32_t huffman_tables(const std::uint8_t *d, std::size_t n) {
    for (std::size_t at = 0; at < n;) {
        // 17 bytes are the class and id byte plus the 16 code counts; the symbols follow them.
        if (n - at < 17 || (d[at] >> 4) > 1 || (d[at] & 15) > 3) return bad();
        HuffTable t{};
        std::memcpy(t.counts + 1, d + at + 1, 16);
        // The order matters: total is read only once build_table has accepted the counts, and the
        // check above has shown that at least 17 bytes remain, so the subtraction stays at zero or
        // more.
        if (!build_table(t) || n - at - 17 < t.total) return bad();
        at += 17 + t.total;
    }
    return kOk;
}

// Fills the picture size, the components and the MCU grid that the buffers and the row export rely
// on. The fixed part takes 6 bytes and each component 3 more, so a colour frame needs 15.
std::int32_t frame(SfwRecord &r, const std::uint8_t *d, std::size_t n) {
    if (n < 6) return bad();
    r.precision = d[0];
    r.height = be16(d + 1);
    r.width = be16(d + 3);
    r.components = d[5];
    // Besides refusing other layouts, the limit to 1 or 3 components keeps the loops below inside
    // r.component.
    if (r.precision != 8 || (r.components != 1 && r.components != 3)) return unsupported();
    if (n < 6 + 3u * r.components) return bad();
    if (!r.width || !r.height) return bad();
    r.hMax = r.vMax = 1;
    for (int c = 0; c < r.components; ++c) {
        Component &k = r.component[c];
        k.id = d[6 + 3 * c];
        k.h = d[7 + 3 * c] >> 4;
        k.v = d[7 + 3 * c] & 15;
        k.quant = d[8 + 3 * c];
        // Factors of 1 or 2 keep the divisions below from dividing by zero, and the limit on quant
        // lets scan index quantDefined with it.
        if (k.h < 1 || k.h > 2 || k.v < 1 || k.v > 2 || k.quant > 3) return unsupported();
        r.hMax = std::max(r.hMax, k.h);
        r.vMax = std::max(r.vMax, k.v);
    }
    for (int c = 0; c < r.components; ++c)
        if (r.hMax % r.component[c].h || r.vMax % r.component[c].v) return unsupported();
    const Component &y = r.component[0];
    // For colour with 1x1 chrominance the kind is 1 when the first component is 2x2, 2 when it is
    // 2x1, and 0 otherwise.
    if (r.components == 3 && r.component[1].h == 1 && r.component[1].v == 1 &&
        r.component[2].h == 1 && r.component[2].v == 1)
        r.samplingKind = y.h == 2 && y.v == 2 ? 1 : y.h == 2 && y.v == 1 ? 2 : 0;
    // Both counts round up so that a partial MCU at the edge is still decoded: width 100 with hMax
    // 2 gives (100 + 15) / 16 = 7 MCUs, or 112 columns.
    r.mcusPerRow = (r.width + 8u * r.hMax - 1) / (8u * r.hMax);
    r.mcuRows = (r.height + 8u * r.vMax - 1) / (8u * r.vMax);
    // The limit is tested on the padded size at three bytes a pixel, even for grey. The cast of
    // the first factor makes the whole product 64-bit; 65535 x 65535 would not fit in 32 bits.
    if (std::uint64_t(r.mcusPerRow) * 8 * r.hMax * r.mcuRows * 8 * r.vMax * 3 > kMaxDecodedBytes)
        return fail(kErrMemory, kNoMemory);
    return kOk;
}

// Ties each component to its Huffman tables. The scan must name all the frame's components, in the
// frame's order.
std::int32_t scan(SfwRecord &r, const std::uint8_t *d, std::size_t n) {
    if (!r.components || n < 1 || d[0] != r.components || n < 1 + 2u * d[0]) return bad();
    for (int i = 0; i < d[0]; ++i) {
        Component &k = r.component[i];
        if (d[1 + 2 * i] != k.id) return unsupported();
        k.dc = d[2 + 2 * i] >> 4;
        k.ac = d[2 + 2 * i] & 15;
        // Table ids stop at 1 because there are two built-in tables of each class. Quantization
        // tables may come before or after the frame, but must be defined by the time the scan
        // arrives.
        if (k.dc > 1 || k.ac > 1 || !r.quantDefined[k.quant]) return unsupported();
    }
    return kOk;
}

} // namespace

// Walks the segments up to the scan header, leaving the stream at the first byte of scan data and
// that position in r.scanData, where decoding can start again.
std::int32_t read_header(SfwRecord &r, CIOParent *s) {
    std::uint8_t m[2];
    if (!read_exact(s, m, 2) || m[0] != 0xFF || m[1] != kStart) return bad();
    bool have_frame = false;
    std::vector<std::uint8_t> segment;
    for (;;) {
        if (!read_exact(s, m, 2) || m[0] != 0xFF) return bad();
        if (m[1] == kEnd) return bad(); // no scan to decode
        if (refused(m[1])) return unsupported();
        std::uint8_t l[2];
        // The stored length counts its own two bytes, so less than 2 is impossible and would make
        // the body size below negative. A length of 67 means a body of 65, one quantization table.
        if (!read_exact(s, l, 2) || be16(l) < 2) return bad();
        // Tell is taken after the length bytes, so end is the first byte past the segment.
        const std::int64_t end = s->Tell() + be16(l) - 2;
        segment.resize(be16(l) - 2);
        if (!read_exact(s, segment.data(), std::uint32_t(segment.size()))) return bad();
        const std::uint8_t *d = segment.data();
        const std::size_t n = segment.size();
        std::int32_t result = kOk;
        switch (m[1]) {
        case kQuant:
            result = quant_tables(r, d, n);
            break;
        case kHuffman:
            result = huffman_tables(d, n);
            break;
        case kFrame:
            result = frame(r, d, n);
            have_frame = true;
            break;
        case kRestart:
            if (n < 2) return bad();
            r.restartInterval = be16(d);
            break;
        case kScan:
            if (!have_frame) return bad();
            result = scan(r, d, n);
            if (result != kOk) return result;
            r.scanData = end;
            return s->Seek(kSeekBegin, end) ? kOk : bad();
        default:
            break;
        }
        if (result != kOk) return result;
        if (!s->Seek(kSeekBegin, end)) return bad();
    }
}

} // namespace sfw_in
