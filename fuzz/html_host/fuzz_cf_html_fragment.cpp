// Any bytes as clipboard HTML text: the fragment must lie inside the text, in the system code
// page, whatever the offsets say.
#include "platform/base/code_page.h"
#include "text/html_host/drop_data.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte picks the system code page.
    static const CodePage pages[] = {CP_WESTERN, CP_JAPANESE, CP_KOREAN, CP_CHINESE_SIMPLIFIED};
    set_ansi_code_page(pages[data[0] % 4]);
    const std::string_view text(reinterpret_cast<const char *>(data + 1), size - 1);
    std::string fragment;
    if (ParseCfHtmlFragment(text, &fragment) && fragment.size() > 4 * text.size() + 4) std::abort();
    return 0;
}
