// Arbitrary bytes through the browser's media readers: the first byte chooses the MP3 frame
// walk with its ID3v1 tag, a web page's rows or an ASF header; the rest is the file.
#include "browser/tags/html_properties.h"
#include "browser/tags/mp3_info.h"
#include "browser/tags/property_text.h"
#include "wmfactory/asf_header.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void CheckMp3(const std::uint8_t *data, std::size_t size) {
    CMP3Info info;
    info.ReadBytes(data, size, true);
    if (info.GetDuration() < 0 || info.GetGenre() < 0 || info.GetGenre() > 255) std::abort();
    const bool frames = info.GetFlags() & CMP3Info::HAS_FRAMES;
    if (frames != (info.GetFrameCount() > 0)) std::abort();
    if (frames && info.GetSampleRate() <= 0) std::abort();
    // A frame is at least four bytes long.
    if (std::uint64_t(info.GetFrameCount()) * 4 > size) std::abort();
    if (info.GetComment().size() > 30 || info.GetTitle().size() > 30) std::abort();
}

void CheckPage(const std::uint8_t *data, std::size_t size) {
    std::string text;
    if (!HtmlProperties::PageRows(std::string(reinterpret_cast<const char *>(data), size),
                                  "/nonexistent-fuzz-folder/", text))
        return;
    if (text.empty()) {
        if (size) std::abort(); // a page of any bytes has a size
        return;
    }
    const std::string start = PROPERTY_NAME_START, end = PROPERTY_VALUE_END;
    if (text.compare(0, start.size(), start) != 0) std::abort();
    if (text.size() < end.size() || text.compare(text.size() - end.size(), end.size(), end) != 0)
        std::abort();
}

void CheckAsf(const std::uint8_t *data, std::size_t size) {
    asf::Header header;
    if (!asf::ParseHeader(data, size, header)) return;
    if (asf::HeaderSize(data, size) > size) std::abort();
    for (const asf::Stream &stream : header.streams)
        if (stream.format.size() > size) std::abort();
    for (const asf::Attribute &attribute : header.attributes)
        if (attribute.value.size() > size || attribute.name.size() * 2 > size) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size == 0) return 0;
    switch (data[0] % 3) {
    case 0:
        CheckMp3(data + 1, size - 1);
        break;
    case 2:
        CheckAsf(data + 1, size - 1);
        break;
    default:
        CheckPage(data + 1, size - 1);
        break;
    }
    return 0;
}
