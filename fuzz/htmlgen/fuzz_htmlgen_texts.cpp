// Arbitrary texts through the plain text list writer and the HTML tidier, outside a save run,
// so nothing is copied. The first byte picks the build mode and the XHTML closing; the rest is
// the text. The list writer must read the whole text, and the tidier must end every line in
// one blank before its break and leave no carriage return.
#include "fuzz/gui_fuzzing.h"
#include "htmlgen/html_tidier.h"
#include "htmlgen/save_state.h"
#include "htmlgen/text_blocks.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    start_gui_fuzzing_once("fuzz_htmlgen_texts");
    if (size == 0) return 0;
    static const std::uint8_t modes[] = {BUILD_TABLE, BUILD_DHTML, BUILD_CSS, BUILD_XHTML};
    reset_save_state();
    reset_page_settings();
    HtmlSaveState &s = save_state();
    s.build_mode = modes[data[0] & 3];
    s.xml_style = (data[0] & 4) ? 1 : 0;
    std::string_view text(reinterpret_cast<const char *>(data) + 1, size - 1);

    TextBlockState block;
    block.text_rect = block.rect = {0, 0, 1 + (data[0] >> 3) * 8, 400};
    block.font_spec = "Arial#10";
    block.color = "#000000";
    block.line_height = 16;
    std::string_view cursor = text;
    std::string list = WriteList(block, cursor, "\t", -1);
    if (!cursor.empty()) std::abort();
    if (list.size() > 64 * (text.size() + 1)) std::abort();

    std::string tidied = FormatHtmlText(text, "", "\t");
    if (tidied.find('\r') != std::string::npos) std::abort();
    for (std::size_t at = tidied.find('\n'); at != std::string::npos;
         at = tidied.find('\n', at + 1))
        if (at == 0 || tidied[at - 1] != ' ') std::abort();
    return 0;
}
