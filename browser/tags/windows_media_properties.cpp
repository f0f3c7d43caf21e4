// Windows Media files described through Klenvi's editor and reader, both synchronous: a read
// waits for nothing and names no event.
#include "browser/tags/windows_media_properties.h"

#include "browser/tags/property_writing.h"
#include "platform/base/code_page.h"
#include "platform/base/program_folder.h"
#include "wmfactory/klenvi.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Handle shared by all readers of these files; null while the library is not loaded.
void *g_klenvi = nullptr;

// The library's file beside the program.
std::string KlenviPath() {
    return program_folder() + "/libKlenvi.so";
}

// Loads the library on first need. Null means that either the library or the symbol could not be
// found.
void *FactoryByName(const char *name) {
    return LoadWindowsMediaPropertiesLibrary() ? ::dlsym(g_klenvi, name) : nullptr;
}

// The first 32 bits of the attribute, when it is there and a number or flag.
HRESULT GetDwordAttribute(KlenviHeaderInfo &header, const char *name, std::uint32_t &out) {
    // Asks twice: first without a buffer for the length, then with one of that size.
    std::uint16_t type = 0, length = 0;
    HRESULT result = header.GetAttributeByName(0, name, &type, nullptr, &length);
    if (FAILED(result)) return result;
    // The four bytes put together below must exist; a shorter attribute counts as a failure.
    if (length < 4) return E_FAIL;
    std::vector<std::uint8_t> value(length);
    result = header.GetAttributeByName(0, name, &type, value.data(), &length);
    if (SUCCEEDED(result))
        out = std::uint32_t(value[0]) | std::uint32_t(value[1]) << 8 |
              std::uint32_t(value[2]) << 16 | std::uint32_t(value[3]) << 24;
    return result;
}

// A value read into the reader step's buffer of 256 bytes; none when it fails, is empty or
// larger.
bool ReadAttribute(KlenviHeaderInfo &header, const char *name, std::uint16_t &type,
                   std::vector<std::uint8_t> &value) {
    value.assign(256, 0);
    // Goes in as the room in the buffer and comes back as the length of the value, to which the
    // buffer is then cut.
    std::uint16_t length = 256;
    if (FAILED(header.GetAttributeByName(0, name, &type, value.data(), &length)) || length == 0)
        return false;
    value.resize(length);
    return true;
}

// Reads the lowest byte first, whatever the host's byte order. The caller makes sure that value
// holds that many bytes, at most 8. The bytes 10 27 00 00 in hex give 0x2710, which is 10000.
std::uint64_t LittleNumber(const std::vector<std::uint8_t> &value, std::size_t bytes) {
    std::uint64_t number = 0;
    for (std::size_t i = bytes; i-- > 0;)
        number = number << 8 | value[i];
    return number;
}

// Hours are not wrapped at a day: a long recording shows all of them.
std::string DurationText(std::uint64_t seconds) {
    char text[48];
    // 90061 seconds give 25:01:01.
    std::snprintf(text, sizeof text, "%02llu:%02u:%02u",
                  static_cast<unsigned long long>(seconds / 3600), unsigned(seconds / 60 % 60),
                  unsigned(seconds % 60));
    return text;
}

// One known codec. The subtype is a plain number for the audio entries and a four-letter code for
// the video ones.
struct Codec {
    bool video;
    std::uint32_t subtype;
    const char *name;
};

// Packs the letters with the first in the low byte: "WMV1" becomes 0x31564D57. The array type
// takes four characters and the closing zero, so a literal of another length does not compile.
constexpr std::uint32_t FourCC(const char (&code)[5]) {
    return std::uint32_t(std::uint8_t(code[0])) | std::uint32_t(std::uint8_t(code[1])) << 8 |
           std::uint32_t(std::uint8_t(code[2])) << 16 | std::uint32_t(std::uint8_t(code[3])) << 24;
}

constexpr Codec kCodecs[] = {
    {false, 0x161, "Windows Media Audio V7"},
    {false, 0x130, "ACELP.net"},
    {true, FourCC("WMV1"), "Windows Media Video V7"},
    {true, FourCC("MSS1"), "Windows Media Screen V7"},
    {true, FourCC("MP43"), "Microsoft MPEG-4 Video Codec V3"},
    {true, FourCC("MP4S"), "ISO MPEG-4 Video V1"},
};

// The quality rows of the stream's format block; none from a block too short to hold them.
void AddFormatDetails(std::string &text, const KlenviStreamFormat &format, bool video) {
    if (!format.hasFormat) return;
    if (!video) {
        // Anything from two channels up is worded as Stereo.
        AppendPropertyRow(text, "Audio Quality", format.channels < 2 ? "Mono" : "Stereo");
        return;
    }
    AppendPropertyRow(text, "Video Width", std::to_string(format.width));
    AppendPropertyRow(text, "Video Height", std::to_string(format.height));
    // For 24 bits this reads "24 bit (16 million colors)".
    AppendPropertyRow(text, "Video Bit Depth",
                      std::to_string(format.bitCount) + " bit (" +
                          ColourCountText(int(format.bitCount)) + " colors)");
}

// Looks the codec up by subtype alone. The table's flag picks the detail rows and the argument
// picks the label; a subtype not in the table adds no row.
void AddCodecEntry(std::string &text, const KlenviStreamFormat &format, bool video) {
    for (const Codec &codec : kCodecs)
        if (codec.subtype == format.subtype) {
            AddFormatDetails(text, format, codec.video);
            AppendPropertyRow(text, video ? "Video Codec" : "Audio Codec", codec.name);
            return;
        }
}

} // namespace

bool LoadWindowsMediaPropertiesLibrary() {
    // Later calls return at once. A failed load leaves the handle null, so the next call tries
    // again.
    if (g_klenvi) return true;
    g_klenvi = ::dlopen(KlenviPath().c_str(), RTLD_NOW | RTLD_LOCAL);
    return g_klenvi != nullptr;
}

// The editors and readers run code inside the library, so they must be released before this.
// Clearing the handle lets a later call load it again.
void FreeWindowsMediaPropertiesLibrary() {
    if (g_klenvi) ::dlclose(g_klenvi);
    g_klenvi = nullptr;
}

HRESULT CreateMetadataEditor(KlenviMetadataEditor **editor) {
    // The cast trusts the exported function to have exactly this signature; nothing checks it. The
    // -1 returned without a factory is negative, so FAILED catches it like the library's own
    // errors.
    const auto create = reinterpret_cast<KlenviCreateEditor>(FactoryByName("CreateEditor"));
    return create ? create(editor) : -1;
}

HRESULT CreateMediaReader(void *certificate, std::uint32_t rights, KlenviReader **reader) {
    const auto create = reinterpret_cast<KlenviCreateReader>(FactoryByName("CreateReader"));
    return create ? create(certificate, rights, reader) : -1;
}

// The reading steps return early on failure and leave the releasing to this point, so either
// pointer may be set or null here.
WindowsMediaProperties::~WindowsMediaProperties() {
    if (m_reader) m_reader->Release();
    if (m_editor) m_editor->Release();
}

// Runs the protection check, then the reader, and collects the rows in m_text. The caller's text
// is written only on success, so a failure part of the way leaves it as it was.
HRESULT WindowsMediaProperties::GetProperties(const std::string &path, std::string &text) {
    m_fileName = path;
    m_text.clear();
    HRESULT result = ReadProtection();
    if (FAILED(result)) return result;
    // A protected file is not opened with the reader.
    if (m_protected == 0) {
        result = ReadWithReader();
        if (FAILED(result)) return result;
    }
    // Comes after the reader's rows and so stands last; for a protected file it is the only row.
    AppendPropertyRow(m_text, "Protected", m_protected ? "Yes" : "No");
    text = m_text;
    return S_OK;
}

HRESULT WindowsMediaProperties::ReadProtection() {
    HRESULT result = CreateMetadataEditor(&m_editor);
    if (FAILED(result)) return result;
    result = m_editor->Open(m_fileName.c_str());
    if (FAILED(result)) return result;
    std::uint32_t flag = 0;
    // A file without the attribute is no error: m_protected just keeps its value.
    if (SUCCEEDED(GetDwordAttribute(*m_editor, "Is_Protected", flag))) m_protected = flag;
    // Closes the file before the reader opens the same path. A failure to close ends the whole
    // read.
    return m_editor->Close();
}

// Adds a row for a string attribute. A missing one, one of another type or one of blanks only is
// passed over without an error, so one odd attribute does not cost the other rows.
void WindowsMediaProperties::AddTextAttribute(KlenviHeaderInfo &header, const char *attribute,
                                              const char *entry) {
    std::uint16_t type = 0;
    std::vector<std::uint8_t> value;
    if (!ReadAttribute(header, attribute, type, value) || type != KLENVI_TYPE_STRING) return;
    std::u16string units;
    // Joins byte pairs, low byte first, into UTF-16 units; an odd byte at the end is left out.
    for (std::size_t i = 0; i + 1 < value.size(); i += 2)
        units += char16_t(value[i] | value[i + 1] << 8);
    // The length may take in a closing zero, which must not reach the row; the text ends at the
    // first one.
    const std::size_t zero = units.find(char16_t(0));
    if (zero != std::string::npos) units.resize(zero);
    std::string shown = utf16_to_code_page(ansi_code_page(), units);
    // Keeps the converted text within the attribute's own byte length, which matters where the
    // code page needs more than two bytes for a unit.
    if (shown.size() > value.size()) shown.resize(value.size());
    // Also true of an empty string, where nothing is found either.
    if (shown.find_first_not_of(' ') == std::string::npos) return;
    AppendPropertyRow(m_text, entry, shown);
}

HRESULT WindowsMediaProperties::ReadWithReader() {
    HRESULT result = CreateMediaReader(nullptr, 0, &m_reader);
    if (FAILED(result)) return result;
    result = m_reader->Open(m_fileName.c_str());
    if (FAILED(result)) return result;
    AddTextAttribute(*m_reader, "Title", "Title");
    AddTextAttribute(*m_reader, "Author", "Author");
    AddTextAttribute(*m_reader, "Description", "Description");
    AddTextAttribute(*m_reader, "Rating", "Rating");
    AddTextAttribute(*m_reader, "Copyright", "Copyright");
    std::uint16_t type = 0;
    std::vector<std::uint8_t> value;
    // The value counts ten millionths of a second and the division drops the fraction: 1234567890
    // gives 123 seconds, shown as 00:02:03.
    if (ReadAttribute(*m_reader, "Duration", type, value) && value.size() >= 8)
        AppendPropertyRow(m_text, "Duration", DurationText(LittleNumber(value, 8) / 10000000));
    AddTextAttribute(*m_reader, "WM/AlbumTitle", "Album Title");
    // ReadAttribute fills type and value, so it has to stand first in the condition. A track
    // stored as text gets no row.
    if (ReadAttribute(*m_reader, "WM/Track", type, value) && value.size() >= 4 &&
        type == KLENVI_TYPE_DWORD)
        AppendPropertyRow(m_text, "Track Number", std::to_string(LittleNumber(value, 4)));
    AddTextAttribute(*m_reader, "WM/Genre", "Genre");
    AddTextAttribute(*m_reader, "WM/Year", "Year Published");
    result = ReadStreams();
    if (FAILED(result)) return result;
    return m_reader->Close();
}

// Adds the codec rows stream by stream, so a file with several streams can repeat them. Streams
// that are neither video nor audio are passed over.
HRESULT WindowsMediaProperties::ReadStreams() {
    std::uint32_t count = 0;
    HRESULT result = m_reader->GetStreamCount(&count);
    if (FAILED(result)) return result;
    for (std::uint32_t index = 0; index < count; ++index) {
        KlenviStreamFormat format;
        result = m_reader->GetStreamFormat(index, &format);
        // One unreadable stream ends the whole read, and GetProperties then hands out no text at
        // all.
        if (FAILED(result)) return result;
        if (format.type == KLENVI_STREAM_VIDEO) AddCodecEntry(m_text, format, true);
        if (format.type == KLENVI_STREAM_AUDIO) AddCodecEntry(m_text, format, false);
    }
    return S_OK;
}
