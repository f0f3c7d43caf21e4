// zarnHtmls: the HTML site generator the program loads for one save run. Its three entries
// answer 16-bit result codes: 0 done, 2 no open run, 4 no window or view (or a build mode
// without driver), 5 no page text, 6 a page file not written.
#pragma once

#include "platform/base/ordinal_export.h"

#include <cstdint>

struct CPR_WIN;
struct Symbol;
struct HtmlRect {
    std::int32_t left, top, right, bottom;
};

enum : std::uint32_t {
    HTML_RESULT_DONE = 0,
    HTML_RESULT_NO_RUN = 2,
    HTML_RESULT_NO_WINDOW = 4,
    HTML_RESULT_NO_TEXT = 5,
    HTML_RESULT_NOT_WRITTEN = 6,
};

extern "C" {
std::uint32_t Start_HTML(CPR_WIN *window, Symbol *site, const char *output_folder,
                         const char *data_folder);
std::uint32_t Save_HTML(CPR_WIN *window, int page, const char *file_name, const HtmlRect *rect);
std::uint32_t End_HTML();
const OrdinalExport *zarnHtmls_ordinal_table(std::uint32_t *count);
}

// The library's ordinals, fixed by the program's loader.
constexpr std::uint32_t ORDINAL_END_HTML = 701;
constexpr std::uint32_t ORDINAL_START_HTML = 702;
constexpr std::uint32_t ORDINAL_SAVE_HTML = 703;
