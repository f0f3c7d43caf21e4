// A site generator for the save-run tests, bound as the real one is through its ordinal
// table. Start_HTML writes "start.txt" (the two folders it was given, a line each) into the
// output folder. Save_HTML writes its page: a first line "<!-- page <n> <left> <top> <right>
// <bottom> -->", then every image object of the window as a picture file of its own
// ("image<i>.gif" beside the page, written by the program) placed where the program says the
// object stands. Each answers the number that follows "answer" in its folder or file name,
// End_HTML 3.
#include "app/windows/cpr_win.h"
#include "htmlgen/host_exports.h"
#include "htmlgen/zarn_htmls.h"
#include "platform/base/ordinal_export.h"
#include "records/gpk_records.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace {

constexpr std::uint32_t IMAGE_OBJECT = 0x200;
constexpr std::uint32_t WHITE = 0xFFFFFF;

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

std::uint32_t test_save_html(CPR_WIN *window, int page, const char *file, const HtmlRect *rect) {
    std::ofstream out(file);
    out << "<!-- page " << page << " " << rect->left << " " << rect->top << " " << rect->right
        << " " << rect->bottom << " -->\n<html><body style=\"margin:0;background:#fff\">\n";
    const std::string path(file);
    const std::string folder = path.substr(0, path.find_last_of('/') + 1);
    int count = 0;
    for (GpkObject *o = window->gpkList ? window->gpkList->first : nullptr; o; o = o->z_next) {
        if (o->type != IMAGE_OBJECT || !o->image) continue;
        HostRect r{};
        GetGpktRect(o, &r);
        const std::string picture = "image" + std::to_string(++count) + ".gif";
        HTMLSaveAs(o->image, WHITE, (folder + picture).c_str());
        out << "<img src=\"" << picture << "\" style=\"position:absolute;left:" << r.left
            << "px;top:" << r.top << "px\">\n";
    }
    out << "</body></html>\n";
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
