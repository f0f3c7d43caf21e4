// The header of an advanced systems format file (Windows Media audio and video), read from its
// bytes with every length checked: the file's duration, its content description and extended
// content texts, its streams' formats and whether its content is encrypted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace asf {

// The value types of extended content descriptors.
enum ValueType : std::uint16_t {
    VALUE_STRING = 0, // UTF-16LE, with its terminating zero
    VALUE_BINARY = 1,
    VALUE_BOOL = 2, // 32 bits
    VALUE_DWORD = 3,
    VALUE_QWORD = 4,
    VALUE_WORD = 5,
};

struct Attribute {
    std::u16string name;
    std::uint16_t type = VALUE_BINARY;
    std::vector<std::uint8_t> value; // as stored
};

enum StreamKind : std::uint32_t {
    STREAM_OTHER = 0,
    STREAM_AUDIO = 1,
    STREAM_VIDEO = 2,
    STREAM_SCRIPT = 3
};

struct Stream {
    StreamKind kind = STREAM_OTHER;
    // The format block as stored: a wave format header for audio; for video the encoded
    // size, a flag byte, a length and a bitmap information header.
    std::vector<std::uint8_t> format;
    // From the format block; false when it is too short to hold them.
    bool hasFormat = false;
    std::uint16_t formatTag = 0, channels = 0, bitCount = 0;
    std::uint32_t sampleRate = 0, bitRate = 0, compression = 0;
    std::int32_t width = 0, height = 0;
};

struct Header {
    std::uint64_t playDuration = 0; // 100-nanosecond units
    std::uint64_t preroll = 0;      // milliseconds
    bool hasFileProperties = false;
    bool encrypted = false;
    // Content description texts in their order (title, author, copyright, description,
    // rating), then the extended content descriptors.
    std::vector<Attribute> attributes;
    std::vector<Stream> streams;
};

// The header object's size from the first 30 bytes of a file; 0 when they do not start one.
std::uint64_t HeaderSize(const std::uint8_t *bytes, std::size_t size);
// The whole header object at the start of `bytes`; false when it is not a well-formed one.
bool ParseHeader(const std::uint8_t *bytes, std::size_t size, Header &header);

} // namespace asf
