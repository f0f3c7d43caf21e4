// A site generator for the save-run tests, bound as the real one is through its ordinal
// table. Start_HTML writes "start.txt" (the two folders it was given, a line each) into the
// output folder and Save_HTML writes its page file ("page <n> <left> <top> <right> <bottom>");
// each answers the number that follows "answer" in its folder or file name, End_HTML 3.
#include "platform/base/ordinal_export.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

struct CPR_WIN;
struct Symbol;

namespace {

std::uint32_t answer_in(const char *text) {
    const char *at = text ? std::strstr(text, "answer") : nullptr;
    return at ? std::uint32_t(std::strtoul(at + 6, nullptr, 10)) : 0;
}

} // namespace

extern "C" {

std::uint32_t test_start_html(CPR_WIN *, Symbol *, const char *output, const char *reference) {
    std::ofstream(std::string(output) + "/start.txt") << output << "\n" << reference << "\n";
    return answer_in(output);
}

std::uint32_t test_save_html(CPR_WIN *, int page, const char *file, const std::int32_t *rect) {
    std::ofstream(file) << "page " << page << " " << rect[0] << " " << rect[1] << " " << rect[2]
                        << " " << rect[3] << "\n";
    return answer_in(file);
}

std::uint32_t test_end_html() {
    return 3;
}

const OrdinalExport *zarnHtmls_ordinal_table(std::uint32_t *count) {
    static const OrdinalExport table[] = {
        {701, "End_HTML", reinterpret_cast<void *>(&test_end_html)},
        {702, "Start_HTML", reinterpret_cast<void *>(&test_start_html)},
        {703, "Save_HTML", reinterpret_cast<void *>(&test_save_html)},
    };
    if (count) *count = static_cast<std::uint32_t>(std::size(table));
    return table;
}
}
