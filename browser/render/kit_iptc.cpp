/*
 * Collects IPTC fields from JPEG and layered Photoshop data as comments of types 181 to 226.
 * ReadIptcComments finds the image resources in either container, ReadIptcResources looks through
 * them for the IPTC one, and ReadIptcRecords splits that into fields. Lengths from the data are
 * compared with the bytes left by subtraction, so `at` must never pass `size`, or the unsigned
 * difference would wrap.
 */
#include "kit_comment_sources.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

namespace {

constexpr std::uint8_t kRecordMarker = 0x1C;
constexpr std::uint8_t kApplicationRecord = 2;
constexpr std::uint16_t kIptcResource = 0x0404;
constexpr int kFirstIptcComment = 181;
// The datasets of the application record in the order of comment types 181 to 226.
constexpr std::uint8_t kDatasets[] = {0,   3,   4,   5,   7,   8,   10,  12,  15,  20, 22, 25,
                                      26,  27,  30,  35,  37,  38,  40,  42,  45,  47, 50, 55,
                                      60,  62,  63,  65,  70,  75,  80,  85,  90,  92, 95, 100,
                                      101, 103, 105, 110, 115, 116, 118, 120, 122, 135};
constexpr std::size_t kIptcComments = std::size(kDatasets);
// 181 plus 46 datasets is 227, one past the last type. A dataset's place in the table sets its
// type: dataset 5 is at index 3, so it becomes 184.
static_assert(kFirstIptcComment + kIptcComments == 227);
// Repeated fields (keywords, categories) are joined by this byte, shown as ",".
constexpr std::uint8_t kRepeatSeparator = 0x01;

// Reads `n` bytes, highest first: 01 02 gives 258. More than four would overflow the result.
std::uint32_t Big(const std::uint8_t *p, std::size_t n) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < n; ++i)
        v = v << 8 | p[i];
    return v;
}

} // namespace

void ReadIptcRecords(const std::uint8_t *data, std::size_t size, std::vector<FoundComment> &out) {
    std::vector<std::uint8_t> values[kIptcComments];
    bool seen[kIptcComments] = {};
    for (std::size_t at = 0; size - at >= 5 && data[at] == kRecordMarker;) {
        const std::uint8_t record = data[at + 1], dataset = data[at + 2];
        std::size_t length = Big(data + at + 3, 2);
        at += 5;
        // An extended length: the low 15 bits count the bytes of the length that follows.
        if (length & 0x8000) {
            // 0x8004, for example, says that the length itself takes the next four bytes.
            const std::size_t digits = length & 0x7FFF;
            if (digits == 0 || digits > 4 || digits > size - at) break;
            length = Big(data + at, digits);
            at += digits;
        }
        // A cut field ends the loop but not the method: the fields gathered so far are still
        // handed over.
        if (length > size - at) break;
        const std::uint8_t *found = std::find(std::begin(kDatasets), std::end(kDatasets), dataset);
        if (record == kApplicationRecord && found != std::end(kDatasets)) {
            const std::size_t index = std::size_t(found - std::begin(kDatasets));
            std::vector<std::uint8_t> &value = values[index];
            // `seen` is kept apart from the value because a field may be empty: an empty one
            // followed by "a" gives the separator and "a".
            if (seen[index]) value.push_back(kRepeatSeparator);
            seen[index] = true;
            if (dataset == 0) {
                // The record version is a binary number: handed over as its digits.
                const std::string digits =
                    std::to_string(Big(data + at, std::min<std::size_t>(length, 4)));
                value.insert(value.end(), digits.begin(), digits.end());
            } else {
                value.insert(value.end(), data + at, data + at + length);
            }
        }
        at += length;
    }
    // Comments come out in table order, whatever the order in the data.
    for (std::size_t i = 0; i < kIptcComments; ++i)
        if (seen[i]) out.push_back({kFirstIptcComment + int(i), std::move(values[i])});
}

void ReadIptcResources(const std::uint8_t *data, std::size_t size, std::vector<FoundComment> &out) {
    // Each resource: "8BIM", its id, a name padded to even, a length, data padded to even.
    for (std::size_t at = 0; size - at >= 7 && std::memcmp(data + at, "8BIM", 4) == 0;) {
        const std::uint32_t id = Big(data + at + 4, 2);
        // The length byte counts towards the padding: a name of 0 bytes takes 2, one of 3 takes 4
        // and one of 4 takes 6.
        const std::size_t name = (1 + std::size_t(data[at + 6]) + 1) & ~std::size_t(1);
        // The name is checked first, so that the second subtraction cannot wrap.
        if (name > size - at - 6 || size - at - 6 - name < 4) return;
        const std::size_t length = Big(data + at + 6 + name, 4);
        const std::size_t value = at + 6 + name + 4;
        if (length > size - value) return;
        // Only the first IPTC resource is read.
        if (id == kIptcResource) return ReadIptcRecords(data + value, length, out);
        at = value + length + (length & 1);
        // An odd last resource without its padding byte would put `at` one past the end.
        if (at > size) return;
    }
}

void ReadIptcComments(const std::uint8_t *data, std::size_t size, std::vector<FoundComment> &out) {
    if (!data) return;
    // A layered picture: header, colour modes, then the image resources.
    constexpr std::size_t kLayeredHeader = 26;
    // The 8 bytes past the header are the two length fields, of the colour modes and of the
    // resources.
    if (size >= kLayeredHeader + 8 && std::memcmp(data, "8BPS", 4) == 0) {
        const std::size_t modes = Big(data + kLayeredHeader, 4);
        if (modes > size - kLayeredHeader - 8) return;
        const std::size_t at = kLayeredHeader + 4 + modes;
        const std::size_t length = Big(data + at, 4);
        if (length <= size - at - 4) ReadIptcResources(data + at + 4, length, out);
        return;
    }
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8) return;
    static const char kSignature[] = "Photoshop 3.0"; // with its zero byte
    for (std::size_t at = 2; size - at >= 4;) {
        if (data[at] != 0xFF) return;
        const std::uint8_t marker = data[at + 1];
        if (marker == 0xFF) {
            ++at; // fill byte
            continue;
        }
        // End of image or start of scan: coded picture data follows the latter, not further
        // segments to step through.
        if (marker == 0xD9 || marker == 0xDA) return;
        // A segment's length includes its own two bytes, so less than 2 is invalid.
        const std::size_t segment = Big(data + at + 2, 2);
        if (segment < 2 || segment > size - at - 2) return;
        if (marker == 0xED && segment - 2 >= sizeof kSignature &&
            std::memcmp(data + at + 4, kSignature, sizeof kSignature) == 0) {
            const std::size_t resources = at + 4 + sizeof kSignature;
            // A length of 116 leaves 100 bytes of resources, after the 2 length bytes and the 14
            // of the signature.
            return ReadIptcResources(data + resources, segment - 2 - sizeof kSignature, out);
        }
        at += 2 + segment;
    }
}
