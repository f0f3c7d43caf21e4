// The page writers of the build modes and the writers of the site-wide pages and scripts, one
// table. Each entry starts as a named default that reports that no writer is installed; the
// writers of the coming generator parts install theirs once, before the first run.
#pragma once

#include <cstdint>
#include <string>

class PageContext;
class DhtmlPageContext;

struct HtmlPageWriters {
    // Fill the context's page text; 0 when written.
    int (*table_page)(PageContext &context);
    int (*dhtml_page)(PageContext &context);
    int (*css_page)(PageContext &context);
    std::string (*site_script)(DhtmlPageContext &context, std::uint16_t script_flags);
    std::string (*navigation_index)(DhtmlPageContext &context);
    std::string (*frameset)(DhtmlPageContext &context, const std::string &target);
};

// The table must outlive the runs; null entries keep the defaults.
void install_page_writers(const HtmlPageWriters &writers);
const HtmlPageWriters &page_writers();
