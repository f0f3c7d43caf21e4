// The page writers of the build modes and the writers of the site-wide pages and scripts, one
// table of built-in writers, which a test may replace.
#pragma once

#include <cstdint>
#include <string>

class PageContext;
class DhtmlPageContext;

// A popup's hidden layer and the attributes of the element that shows it.
struct PopupLayerText {
    std::string layer, trigger;
};

struct HtmlPageWriters {
    // Fill the context's page text; 0 when written.
    int (*table_page)(PageContext &context);
    int (*dhtml_page)(PageContext &context);
    int (*css_page)(PageContext &context);
    std::string (*site_script)(DhtmlPageContext &context, std::uint16_t script_flags);
    std::string (*navigation_index)(DhtmlPageContext &context);
    std::string (*frameset)(DhtmlPageContext &context, const std::string &target);
    // The site name of a playlist of a linked folder's media, or of the copied file when the
    // source is no folder; empty when nothing was written.
    std::string (*xspf_playlist)(const std::string &source, unsigned kind_bits);
    PopupLayerText (*popup_layer)(PageContext &context, const std::string &inline_code,
                                  const std::string &class_name, const std::string &indent);
};

// The table must outlive the runs; null entries keep the defaults.
void install_page_writers(const HtmlPageWriters &writers);
const HtmlPageWriters &page_writers();
