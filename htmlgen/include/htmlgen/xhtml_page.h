// The page of the CSS build modes: an HTML 4.01 (mode 2) or XHTML 1.0 (mode 4) Transitional
// document whose elements carry identifiers and are placed by rules of the page's style text;
// the fields of a container become a form with a field set, a legend and labels.
#pragma once

#include <string>

class PageContext;

// Fills the context's page text; 0, or the first nonzero result of the element loop.
int WriteXhtmlPage(PageContext &context);
// The page's element records, from the top of the z-order down.
int WriteXhtmlElements(PageContext &context);
// The content markup; the elements' rules go to the page's style text.
std::string WriteXhtmlContent(PageContext &context);
// From "\n\n" and the body tag up to the content.
std::string WriteXhtmlBody(PageContext &context);

extern const char *const HTML401_PUBLIC_ID;
extern const char *const HTML401_LOOSE_DTD;
extern const char *const XHTML10_PUBLIC_ID;
extern const char *const XHTML10_TRANSITIONAL_DTD;
