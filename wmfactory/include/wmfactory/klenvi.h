// Klenvi: the media-factory library. It hands out the two objects through which the media
// browser reads a Windows Media file's properties: a metadata editor, which answers the
// header's attributes, and a reader, which also answers its streams. Both read the file's
// header themselves, synchronously; they are freed with Release.
#pragma once

#include "platform/base/ordinal_export.h"
#include "platform/base/result_codes.h"

#include <cstdint>

// Results besides the platform's own.
constexpr HRESULT KLENVI_E_NOT_FOUND = HRESULT(0xC00D07F0u);        // no such attribute
constexpr HRESULT KLENVI_E_BUFFER_TOO_SMALL = HRESULT(0xC00D0BD3u); // the value does not fit
constexpr HRESULT KLENVI_E_FILE_OPEN = HRESULT(0xC00D001Du);        // the file cannot be read
constexpr HRESULT KLENVI_E_INVALID_DATA = HRESULT(0xC00D002Fu);     // no well-formed header
constexpr HRESULT KLENVI_E_NOT_OPEN = HRESULT(0xC00D0021u);         // nothing opened yet

// Attribute value types.
enum KlenviAttributeType : std::uint16_t {
    KLENVI_TYPE_STRING = 0, // UTF-16LE with its terminating zero
    KLENVI_TYPE_BINARY = 1,
    KLENVI_TYPE_BOOL = 2, // 32 bits
    KLENVI_TYPE_DWORD = 3,
    KLENVI_TYPE_QWORD = 4,
    KLENVI_TYPE_WORD = 5,
};

enum KlenviStreamType : std::uint32_t {
    KLENVI_STREAM_OTHER = 0,
    KLENVI_STREAM_AUDIO = 1,
    KLENVI_STREAM_VIDEO = 2,
    KLENVI_STREAM_SCRIPT = 3,
};

struct KlenviStreamFormat {
    std::uint32_t type = KLENVI_STREAM_OTHER;
    // The media subtype: an audio stream's format tag, a video stream's compression code.
    std::uint32_t subtype = 0;
    std::uint32_t hasFormat = 0; // the format block held the fields below
    std::uint32_t channels = 0, sampleRate = 0, bitRate = 0;
    std::int32_t width = 0, height = 0;
    std::uint32_t bitCount = 0;
};

class KlenviHeaderInfo {
public:
    // The attribute's value into `value` of `*length` bytes; with no buffer, `*length` becomes
    // the size it needs. Attributes are those of stream 0, the file's.
    virtual HRESULT GetAttributeByName(std::uint16_t stream, const char *name, std::uint16_t *type,
                                       std::uint8_t *value, std::uint16_t *length) = 0;

protected:
    ~KlenviHeaderInfo() = default;
};

class KlenviMetadataEditor : public KlenviHeaderInfo {
public:
    virtual HRESULT Open(const char *path) = 0; // a file system path
    virtual HRESULT Close() = 0;
    virtual void Release() = 0;

protected:
    ~KlenviMetadataEditor() = default;
};

class KlenviReader : public KlenviHeaderInfo {
public:
    // Reads the header before it returns: no callback, no thread.
    virtual HRESULT Open(const char *path) = 0;
    virtual HRESULT GetStreamCount(std::uint32_t *count) = 0;
    virtual HRESULT GetStreamFormat(std::uint32_t index, KlenviStreamFormat *format) = 0;
    virtual HRESULT Close() = 0;
    virtual void Release() = 0;

protected:
    ~KlenviReader() = default;
};

#define KLENVI_EXPORT __attribute__((visibility("default")))

extern "C" {
// Ordinal 1.
KLENVI_EXPORT HRESULT CreateEditor(KlenviMetadataEditor **editor);
// Ordinal 2; the certificate and the rights are not used.
KLENVI_EXPORT HRESULT CreateReader(void *certificate, std::uint32_t rights, KlenviReader **reader);
KLENVI_EXPORT const OrdinalExport *Klenvi_ordinal_table(std::uint32_t *count);
}

using KlenviCreateEditor = HRESULT (*)(KlenviMetadataEditor **);
using KlenviCreateReader = HRESULT (*)(void *, std::uint32_t, KlenviReader **);
