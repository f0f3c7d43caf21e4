// Arbitrary text through the read-back quoting of edited HTML (first byte even) or the font
// spec reader of the style sheet (first byte odd). Quoting only ever adds quote characters.
#include "text/html_readback.h"
#include "text/html_style_sheet.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char *>(data + 1), size - 1);
    if (data[0] % 2 == 0) {
        const std::string quoted = QuoteAttributeValues(text);
        if (quoted.size() < text.size()) std::abort();
    } else {
        const HtmlFontCss css = ParseFontSpec(text.c_str());
        if (css.size.size() < 2 || css.size.compare(css.size.size() - 2, 2, "pt") != 0)
            std::abort();
    }
    return 0;
}
