// The editor and the reader of the media-factory library, both over the file's ASF header.
#include "wmfactory/klenvi.h"

#include "wmfactory/asf_header.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <iterator>
#include <new>
#include <vector>

namespace {

// A header larger than this is not read: no real file's comes near it.
constexpr std::uint64_t kLargestHeader = 64u << 20;

// The file's header object, whole; false when it cannot be read or is not one.
bool ReadHeaderBytes(const char *path, std::vector<std::uint8_t> &bytes) {
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    std::uint8_t head[30];
    // A file shorter than 30 bytes gives a short read and fails here.
    bool read = ::pread(fd, head, sizeof head, 0) == ssize_t(sizeof head);
    const std::uint64_t size = read ? asf::HeaderSize(head, sizeof head) : 0;
    // Checked before the resize, so the size field cannot make it allocate more than 64 MiB.
    read = size > 0 && size <= kLargestHeader;
    if (read) {
        bytes.resize(std::size_t(size));
        // Reads from 0 again, because ParseHeader expects the object head in the buffer too. A
        // header that claims more bytes than the file holds reads short and fails.
        read = ::pread(fd, bytes.data(), bytes.size(), 0) == ssize_t(bytes.size());
    }
    ::close(fd);
    return read;
}

// An exact match, case included. The unsigned cast prevents sign extension: where char is signed,
// byte 0xE9 would otherwise become 0xFFE9.
bool SameName(const std::u16string &stored, const char *name) {
    const std::size_t length = std::strlen(name);
    if (stored.size() != length) return false;
    for (std::size_t i = 0; i < length; ++i)
        if (stored[i] != char16_t(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

// Puts the lowest byte first whatever the machine's order, as in stored values: Little(1, 4) gives
// 01 00 00 00.
std::vector<std::uint8_t> Little(std::uint64_t value, int bytes) {
    std::vector<std::uint8_t> out;
    for (int i = 0; i < bytes; ++i)
        out.push_back(std::uint8_t(value >> (8 * i)));
    return out;
}

// What both objects answer from an opened header.
class HeaderAnswers {
public:
    HRESULT OpenFile(const char *path) {
        if (!path) return E_INVALIDARG;
        std::vector<std::uint8_t> bytes;
        if (!ReadHeaderBytes(path, bytes)) return KLENVI_E_FILE_OPEN;
        if (!asf::ParseHeader(bytes.data(), bytes.size(), m_header)) return KLENVI_E_INVALID_DATA;
        m_open = true;
        return S_OK;
    }
    // Only the flag changes; the parsed header stays in memory. A second close in a row answers
    // KLENVI_E_NOT_OPEN.
    HRESULT CloseFile() {
        if (!m_open) return KLENVI_E_NOT_OPEN;
        m_open = false;
        return S_OK;
    }

    // Meant for two calls: for a 12-byte title, a null `value` sets `*length` to 12, then a buffer
    // of at least 12 receives the bytes and `*length` becomes the count written.
    HRESULT Attribute(std::uint16_t stream, const char *name, std::uint16_t *type,
                      std::uint8_t *value, std::uint16_t *length) const {
        if (!name || !length) return E_INVALIDARG;
        if (!m_open) return KLENVI_E_NOT_OPEN;
        std::uint16_t found = KLENVI_TYPE_BINARY;
        std::vector<std::uint8_t> bytes;
        if (stream != 0 || !Find(name, found, bytes)) return KLENVI_E_NOT_FOUND;
        // Keeps the 16-bit casts of the size below exact.
        if (bytes.size() > 0xFFFF) return KLENVI_E_BUFFER_TOO_SMALL;
        // Set before the buffer is looked at, so the caller learns the type from a size query and
        // also when the buffer is too small.
        if (type) *type = found;
        if (!value) {
            *length = std::uint16_t(bytes.size());
            return S_OK;
        }
        // `*length` stays as the caller gave it here; the needed size comes from a call with no
        // buffer.
        if (*length < bytes.size()) return KLENVI_E_BUFFER_TOO_SMALL;
        std::memcpy(value, bytes.data(), bytes.size());
        *length = std::uint16_t(bytes.size());
        return S_OK;
    }

    const asf::Header &Header() const { return m_header; }
    bool IsOpen() const { return m_open; }

private:
    // The attributes the header itself answers come first; then the stored ones by name.
    bool Find(const char *name, std::uint16_t &type, std::vector<std::uint8_t> &bytes) const {
        // Answered for any opened header, as 0 when no encryption object was found. A stored
        // attribute of the same name is not reached.
        if (std::strcmp(name, "Is_Protected") == 0) {
            type = KLENVI_TYPE_BOOL;
            bytes = Little(m_header.encrypted ? 1 : 0, 4);
            return true;
        }
        if (std::strcmp(name, "Duration") == 0 && m_header.hasFileProperties) {
            // The play duration counts the preroll, which is not heard.
            const std::uint64_t preroll = m_header.preroll * 10000;
            // Preroll is turned from milliseconds into 100-nanosecond units. A play duration of
            // 50000000 with a preroll of 3000 gives 20000000, or 2 seconds; a preroll as long as
            // the duration or longer gives 0 instead of wrapping.
            type = KLENVI_TYPE_QWORD;
            bytes =
                Little(m_header.playDuration > preroll ? m_header.playDuration - preroll : 0, 8);
            return true;
        }
        // "Duration" also gets here when the header had no file properties. Among equal names, the
        // first one stored wins.
        for (const asf::Attribute &attribute : m_header.attributes)
            if (SameName(attribute.name, name)) {
                type = attribute.type;
                bytes = attribute.value;
                return true;
            }
        return false;
    }

    asf::Header m_header;
    bool m_open = false;
};

class MetadataEditor final : public KlenviMetadataEditor {
public:
    HRESULT Open(const char *path) override { return m_answers.OpenFile(path); }
    HRESULT Close() override { return m_answers.CloseFile(); }
    HRESULT GetAttributeByName(std::uint16_t stream, const char *name, std::uint16_t *type,
                               std::uint8_t *value, std::uint16_t *length) override {
        return m_answers.Attribute(stream, name, type, value, length);
    }
    // The interface's destructor is protected and not virtual, so callers cannot delete the object
    // themselves. There is no reference count: one call ends it.
    void Release() override { delete this; }

private:
    HeaderAnswers m_answers;
};

class Reader final : public KlenviReader {
public:
    HRESULT Open(const char *path) override { return m_answers.OpenFile(path); }
    HRESULT Close() override { return m_answers.CloseFile(); }
    HRESULT GetAttributeByName(std::uint16_t stream, const char *name, std::uint16_t *type,
                               std::uint8_t *value, std::uint16_t *length) override {
        return m_answers.Attribute(stream, name, type, value, length);
    }
    HRESULT GetStreamCount(std::uint32_t *count) override {
        if (!count) return E_INVALIDARG;
        if (!m_answers.IsOpen()) return KLENVI_E_NOT_OPEN;
        *count = std::uint32_t(m_answers.Header().streams.size());
        return S_OK;
    }
    HRESULT GetStreamFormat(std::uint32_t index, KlenviStreamFormat *format) override {
        if (!format) return E_INVALIDARG;
        if (!m_answers.IsOpen()) return KLENVI_E_NOT_OPEN;
        // With 2 streams, indices 0 and 1 are valid.
        if (index >= m_answers.Header().streams.size()) return E_INVALIDARG;
        const asf::Stream &stream = m_answers.Header().streams[index];
        KlenviStreamFormat answer;
        answer.type = stream.kind;
        // A stream that is neither audio nor video keeps a format tag of 0, so its subtype is 0.
        answer.subtype = stream.kind == asf::STREAM_VIDEO ? stream.compression : stream.formatTag;
        answer.hasFormat = stream.hasFormat;
        answer.channels = stream.channels;
        answer.sampleRate = stream.sampleRate;
        answer.bitRate = stream.bitRate;
        answer.width = stream.width;
        answer.height = stream.height;
        answer.bitCount = stream.bitCount;
        *format = answer;
        return S_OK;
    }
    void Release() override { delete this; }

private:
    HeaderAnswers m_answers;
};

} // namespace

// The new object has no file open, so its attribute calls answer KLENVI_E_NOT_OPEN until Open
// succeeds. The caller owns it and ends it with Release.
HRESULT CreateEditor(KlenviMetadataEditor **editor) {
    if (!editor) return E_INVALIDARG;
    *editor = new (std::nothrow) MetadataEditor;
    // The non-throwing new gives null on failure, so `*editor` is null along with E_OUTOFMEMORY.
    return *editor ? S_OK : E_OUTOFMEMORY;
}

HRESULT CreateReader(void *, std::uint32_t, KlenviReader **reader) {
    if (!reader) return E_INVALIDARG;
    *reader = new (std::nothrow) Reader;
    return *reader ? S_OK : E_OUTOFMEMORY;
}

namespace {

// The entries lose their function types here; cast each address back to the creator type of its
// ordinal before calling it.
const OrdinalExport klenvi_exports[] = {
    {1, "CreateEditor", reinterpret_cast<void *>(&CreateEditor)},
    {2, "CreateReader", reinterpret_cast<void *>(&CreateReader)},
};

} // namespace

// `count` may be null. The table is static, so the caller must not free it.
const OrdinalExport *Klenvi_ordinal_table(std::uint32_t *count) {
    if (count) *count = std::uint32_t(std::size(klenvi_exports));
    return klenvi_exports;
}
