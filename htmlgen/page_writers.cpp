#include "htmlgen/page_writers.h"

#include "htmlgen/page_context.h"
#include "htmlgen/zarn_htmls.h"

#include <cstdio>

namespace {

void report_missing(const char *writer) {
    std::fprintf(stderr, "zarnHtmls: no %s writer is installed\n", writer);
}

int missing_table_page(PageContext &) {
    report_missing("table-layout page");
    return HTML_RESULT_NO_TEXT;
}
int missing_dhtml_page(PageContext &) {
    report_missing("DHTML page");
    return HTML_RESULT_NO_TEXT;
}
int missing_css_page(PageContext &) {
    report_missing("CSS page");
    return HTML_RESULT_NO_TEXT;
}
std::string missing_site_script(DhtmlPageContext &, std::uint16_t) {
    report_missing("site script");
    return {};
}
std::string missing_navigation_index(DhtmlPageContext &) {
    report_missing("navigation index");
    return {};
}
std::string missing_frameset(DhtmlPageContext &, const std::string &) {
    report_missing("frameset");
    return {};
}

HtmlPageWriters writers = {missing_table_page,  missing_dhtml_page,       missing_css_page,
                           missing_site_script, missing_navigation_index, missing_frameset};

template <typename F> void take(F &slot, F given) {
    if (given) slot = given;
}

} // namespace

void install_page_writers(const HtmlPageWriters &given) {
    take(writers.table_page, given.table_page);
    take(writers.dhtml_page, given.dhtml_page);
    take(writers.css_page, given.css_page);
    take(writers.site_script, given.site_script);
    take(writers.navigation_index, given.navigation_index);
    take(writers.frameset, given.frameset);
}

const HtmlPageWriters &page_writers() {
    return writers;
}
