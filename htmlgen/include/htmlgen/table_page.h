// The table-layout page of build mode 0: an HTML 3.2 document whose content is one borderless
// layout table built from the page's grid, with its body tag, the page's own opening markup,
// an "under construction" notice for a page without content, and the page footer.
#pragma once

#include <string>

class PageContext;

// Fills the context's page text; 0, or the first nonzero result of the grid passes.
int WriteHtml32Page(PageContext &context);
// The body tag; `image` receives the background picture when there is one. A positioned page
// falls back to the page's own colour and writes no fixed background.
void WritePageBodyTag(PageContext &context, std::string &body, std::string &image, bool positioned);
// The generator's comment line and, when asked, the "saved from" line.
std::string WriteGeneratorComment();
// From the body tag up to the start of the content.
std::string WriteTableLayoutBody(PageContext &context);
// Empty when the page has no element records.
std::string WriteLayoutTable(PageContext &context);
// The notice of a page without content, with its links home, back and next.
std::string WritePageNavigation(PageContext &context);

// The public identifier every table-layout page declares.
extern const char *const HTML32_PUBLIC_ID;
// What opens and closes the part of a page that sellers paste into their auction listing.
extern const char *const EBAY_START_MARKER;
extern const char *const EBAY_END_MARKER;
