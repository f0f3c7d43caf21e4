// The header objects this reader knows are taken apart; every other object is stepped over by
// its size, which must stay inside its parent.
#include "wmfactory/asf_header.h"

#include <cstring>

namespace asf {
namespace {

using Guid = std::uint8_t[16];

// GUIDs as stored: the first three fields little-endian.
constexpr Guid kHeaderObject = {0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11,
                                0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C};
constexpr Guid kFileProperties = {0xA1, 0xDC, 0xAB, 0x8C, 0x47, 0xA9, 0xCF, 0x11,
                                  0x8E, 0xE4, 0x00, 0xC0, 0x0C, 0x20, 0x53, 0x65};
constexpr Guid kStreamProperties = {0x91, 0x07, 0xDC, 0xB7, 0xB7, 0xA9, 0xCF, 0x11,
                                    0x8E, 0xE6, 0x00, 0xC0, 0x0C, 0x20, 0x53, 0x65};
constexpr Guid kContentDescription = {0x33, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11,
                                      0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C};
constexpr Guid kExtendedContentDescription = {0x40, 0xA4, 0xD0, 0xD2, 0x07, 0xE3, 0xD2, 0x11,
                                              0x97, 0xF0, 0x00, 0xA0, 0xC9, 0x5E, 0xA8, 0x50};
constexpr Guid kContentEncryption = {0xFB, 0xB3, 0x11, 0x22, 0x23, 0xBD, 0xD2, 0x11,
                                     0xB4, 0xB7, 0x00, 0xC0, 0x4F, 0xB9, 0xD5, 0xB4};
constexpr Guid kExtendedContentEncryption = {0x14, 0xE6, 0x8A, 0x29, 0x22, 0x26, 0x17, 0x4C,
                                             0xB9, 0x35, 0xDA, 0xE0, 0x7E, 0xE9, 0x28, 0x9C};
constexpr Guid kAdvancedContentEncryption = {0x33, 0x85, 0x05, 0x43, 0x81, 0x69, 0xE6, 0x49,
                                             0x9B, 0x74, 0xAD, 0x12, 0xCB, 0x86, 0xD5, 0x8C};
constexpr Guid kHeaderExtension = {0xB5, 0x03, 0xBF, 0x5F, 0x2E, 0xA9, 0xCF, 0x11,
                                   0x8E, 0xE3, 0x00, 0xC0, 0x0C, 0x20, 0x53, 0x65};
constexpr Guid kAudioMedia = {0x40, 0x9E, 0x69, 0xF8, 0x4D, 0x5B, 0xCF, 0x11,
                              0xA8, 0xFD, 0x00, 0x80, 0x5F, 0x5C, 0x44, 0x2B};
constexpr Guid kVideoMedia = {0xC0, 0xEF, 0x19, 0xBC, 0x4D, 0x5B, 0xCF, 0x11,
                              0xA8, 0xFD, 0x00, 0x80, 0x5F, 0x5C, 0x44, 0x2B};
constexpr Guid kCommandMedia = {0xC0, 0xCF, 0xDA, 0x59, 0xE6, 0x59, 0xD0, 0x11,
                                0xA3, 0xAC, 0x00, 0xA0, 0xC9, 0x03, 0x48, 0xF6};

constexpr std::size_t kObjectHead = 24; // GUID and 64-bit size

// A bounded window of the bytes; every read says whether it fitted.
struct Bytes {
    const std::uint8_t *data;
    std::size_t size;

    // Subtracting after the first test avoids a sum that could wrap. With size 100, position 90
    // takes a count of 10 but not 11, and position 100 takes only 0.
    bool Has(std::size_t at, std::size_t count) const { return at <= size && count <= size - at; }
    bool Is(std::size_t at, const Guid &guid) const {
        return Has(at, 16) && std::memcmp(data + at, guid, 16) == 0;
    }
    // Checks no bounds, so a Has for the same range must come first. Going from the last byte down
    // leaves the first one lowest: 34 12 reads as 0x1234.
    std::uint64_t Little(std::size_t at, int count) const {
        std::uint64_t value = 0;
        for (int i = count - 1; i >= 0; --i)
            value = value << 8 | data[at + std::size_t(i)];
        return value;
    }
    std::uint16_t U16(std::size_t at) const { return std::uint16_t(Little(at, 2)); }
    std::uint32_t U32(std::size_t at) const { return std::uint32_t(Little(at, 4)); }
    std::uint64_t U64(std::size_t at) const { return Little(at, 8); }
};

// An odd last byte is dropped. Trailing zeros are removed so that a name can be compared by length
// without its terminator.
std::u16string Utf16(const Bytes &bytes, std::size_t at, std::size_t length) {
    std::u16string text;
    for (std::size_t i = 0; i + 1 < length; i += 2)
        text += char16_t(bytes.U16(at + i));
    while (!text.empty() && text.back() == 0)
        text.pop_back();
    return text;
}

// The caller has already checked the range. The value keeps its bytes as stored, including a
// terminator, unlike the names that Utf16 trims.
Attribute Text(const char16_t *name, const Bytes &bytes, std::size_t at, std::size_t length) {
    Attribute attribute;
    attribute.name = name;
    attribute.type = VALUE_STRING;
    attribute.value.assign(bytes.data + at, bytes.data + at + length);
    return attribute;
}

// Five 16-bit lengths come first, then the texts back to back. Lengths 10, 0, 0, 0, 4 put the
// title at 34 and the rating at 44; an empty text adds no attribute.
bool ContentDescription(const Bytes &object, Header &header) {
    if (!object.Has(kObjectHead, 10)) return false;
    static const char16_t *const kNames[5] = {u"Title", u"Author", u"Copyright", u"Description",
                                              u"Rating"};
    std::size_t at = kObjectHead + 10;
    for (int i = 0; i < 5; ++i) {
        const std::size_t length = object.U16(kObjectHead + std::size_t(2 * i));
        if (!object.Has(at, length)) return false;
        if (length) header.attributes.push_back(Text(kNames[i], object, at, length));
        at += length;
    }
    return true;
}

// A descriptor is name length, name, type, value length, value. If the first name takes 12 bytes,
// its length is at 26, the name at 28, the type at 40, the value length at 42 and the value at 44.
bool ExtendedContentDescription(const Bytes &object, Header &header) {
    if (!object.Has(kObjectHead, 2)) return false;
    const std::size_t count = object.U16(kObjectHead);
    std::size_t at = kObjectHead + 2;
    for (std::size_t i = 0; i < count; ++i) {
        if (!object.Has(at, 2)) return false;
        const std::size_t nameLength = object.U16(at);
        // The extra 4 covers the type and the value length, which are read right after the name.
        if (!object.Has(at + 2, nameLength + 4)) return false;
        Attribute attribute;
        attribute.name = Utf16(object, at + 2, nameLength);
        at += 2 + nameLength;
        attribute.type = object.U16(at);
        const std::size_t valueLength = object.U16(at + 2);
        at += 4;
        if (!object.Has(at, valueLength)) return false;
        attribute.value.assign(object.data + at, object.data + at + valueLength);
        at += valueLength;
        header.attributes.push_back(std::move(attribute));
    }
    return true;
}

// Needs `kind` and `format` set first. A block too short for its kind leaves hasFormat false and
// the fields 0, but does not make the header malformed.
void ReadFormat(Stream &stream) {
    const Bytes format{stream.format.data(), stream.format.size()};
    if (stream.kind == STREAM_AUDIO && format.Has(0, 16)) {
        stream.formatTag = format.U16(0);
        stream.channels = format.U16(2);
        stream.sampleRate = format.U32(4);
        // The wave header counts bytes per second: 16000 becomes 128000 bits.
        stream.bitRate = format.U32(8) * 8;
        stream.bitCount = format.U16(14);
        stream.hasFormat = true;
    }
    // Encoded width and height, a flag byte, the data size, then the bitmap header.
    if (stream.kind == STREAM_VIDEO && format.Has(0, 11 + 20)) {
        // The bitmap header starts at 4 + 4 + 1 + 2 = 11, and the 20 bytes checked reach the end
        // of its compression code. Height stays signed because a bitmap may store it negative.
        stream.width = std::int32_t(format.U32(11 + 4));
        stream.height = std::int32_t(format.U32(11 + 8));
        stream.bitCount = format.U16(11 + 14);
        stream.compression = format.U32(11 + 16);
        stream.hasFormat = true;
    }
}

bool StreamProperties(const Bytes &object, Header &header) {
    constexpr std::size_t kFixed = 16 + 16 + 8 + 4 + 4 + 2 + 4;
    if (!object.Has(kObjectHead, kFixed)) return false;
    Stream stream;
    // A stream of another type stays STREAM_OTHER and is still added, so stream indices follow the
    // order of the objects.
    if (object.Is(kObjectHead, kAudioMedia)) stream.kind = STREAM_AUDIO;
    if (object.Is(kObjectHead, kVideoMedia)) stream.kind = STREAM_VIDEO;
    if (object.Is(kObjectHead, kCommandMedia)) stream.kind = STREAM_SCRIPT;
    // The format length follows two GUIDs and an 8-byte field: 16 + 16 + 8 = 40. Bytes after the
    // format block are allowed and left unread.
    const std::size_t length = object.U32(kObjectHead + 40);
    if (!object.Has(kObjectHead + kFixed, length)) return false;
    const std::uint8_t *format = object.data + kObjectHead + kFixed;
    stream.format.assign(format, format + length);
    ReadFormat(stream);
    header.streams.push_back(std::move(stream));
    return true;
}

// The objects in `bytes` from `at` on, each inside them; `depth` keeps nesting finite.
bool Objects(const Bytes &bytes, std::size_t at, Header &header, int depth) {
    // An empty range is well-formed. A header extension met at depth 1 takes no branch below and
    // is stepped over, so the recursion goes one level deep.
    while (at < bytes.size) {
        // From 1 to 23 leftover bytes cannot hold an object head and fail the whole header.
        if (!bytes.Has(at, kObjectHead)) return false;
        const std::uint64_t size = bytes.U64(at + 16);
        // A size of 0 would never advance the loop, and one below 24 would land inside this
        // object's own head. The upper bound also makes the casts to size_t lossless.
        if (size < kObjectHead || size > bytes.size - at) return false;
        // The window ends with the object, so the handlers' own checks keep them from reading into
        // the next one.
        const Bytes object{bytes.data + at, std::size_t(size)};
        bool fine = true;
        if (object.Is(0, kFileProperties)) {
            fine = object.Has(kObjectHead, 64);
            if (fine) {
                // Offsets count from the end of the object head; the preroll takes bytes 56 to 63,
                // hence the 64 checked above.
                header.playDuration = object.U64(kObjectHead + 40);
                header.preroll = object.U64(kObjectHead + 56);
                header.hasFileProperties = true;
            }
        } else if (object.Is(0, kContentDescription)) {
            fine = ContentDescription(object, header);
        } else if (object.Is(0, kExtendedContentDescription)) {
            fine = ExtendedContentDescription(object, header);
        } else if (object.Is(0, kStreamProperties)) {
            fine = StreamProperties(object, header);
        } else if (object.Is(0, kContentEncryption) || object.Is(0, kExtendedContentEncryption) ||
                   object.Is(0, kAdvancedContentEncryption)) {
            // One such object is enough; its contents are not read.
            header.encrypted = true;
        } else if (object.Is(0, kHeaderExtension) && depth == 0) {
            // A reserved GUID, a word and the length of the objects inside.
            fine = object.Has(kObjectHead, 22) &&
                   object.U32(kObjectHead + 18) == size - kObjectHead - 22 &&
                   Objects(object, kObjectHead + 22, header, depth + 1);
        }
        // What was added before the failure stays in `header`, so its content counts only when
        // ParseHeader answers true.
        if (!fine) return false;
        at += std::size_t(size);
    }
    return true;
}

} // namespace

// The 30 bytes are the object head and 6 more that the parser skips. The result may exceed `size`,
// so a caller can read 30 bytes first and learn from them how many to fetch.
std::uint64_t HeaderSize(const std::uint8_t *bytes, std::size_t size) {
    const Bytes head{bytes, size};
    if (!head.Has(0, 30) || !head.Is(0, kHeaderObject)) return 0;
    const std::uint64_t headerSize = head.U64(16);
    return headerSize >= 30 ? headerSize : 0;
}

bool ParseHeader(const std::uint8_t *bytes, std::size_t size, Header &header) {
    // A reused Header would otherwise keep the attributes and streams of an earlier parse.
    header = Header{};
    const std::uint64_t headerSize = HeaderSize(bytes, size);
    // A header that is cut off is refused; bytes after the header object are ignored, because the
    // window below ends at headerSize.
    if (headerSize == 0 || headerSize > size) return false;
    return Objects(Bytes{bytes, std::size_t(headerSize)}, 30, header, 0);
}

} // namespace asf
