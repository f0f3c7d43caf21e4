// Arbitrary bytes as a picture file's metadata (a TIFF block, a JPEG file with Exif and
// Photoshop segments, a layered picture's resources or PNG text chunks): the imaging kit's
// comments are listed as the "Image tags" section. The text is nothing, or the one heading with
// rows after it.
#include "browser/render/kit_comments.h"
#include "browser/tags/image_tags.h"
#include "browser/tags/property_text.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    std::string text;
    AppendImageTagSection(text, KitCommentSource::Memory(data, size));
    if (text.empty()) return 0;
    // Values may hold marker texts of their own, so only the ends are fixed.
    const std::string start = std::string(PROPERTY_SECTION_START) + "Image tags" +
                              PROPERTY_SECTION_END + PROPERTY_NAME_START;
    const std::string_view end = PROPERTY_VALUE_END;
    if (text.compare(0, start.size(), start) != 0) std::abort();
    if (text.size() < end.size() || text.compare(text.size() - end.size(), end.size(), end) != 0)
        std::abort();
    // Cleaned texts keep no control characters but line feeds and the tabs after them; the
    // byte after a double-byte lead byte stays whatever it is.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC))
            ++i;
        else if (c < 0x20 && c != '\n' && c != '\t')
            std::abort();
    }
    return 0;
}
