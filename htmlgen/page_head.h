// The head of every content page: title, meta data, base, refresh and expiry, icon and news
// feed, page transitions, style sheets and scripts. Written after the body, whose writers
// leave behind what the head must link or declare.
#pragma once

#include <string>

class PageContext;
struct Symbol;

// From "<head>\n" to "</head>\n".
std::string WritePageHead(PageContext &context);
// The title of the page of the window object (or another site object); with page numbers the
// default names the page and the page count. Raw text: "&raquo;" is the only markup in it.
std::string WritePageTitleText(Symbol *object, int page, bool page_numbers);
// The page's 64 by 48 picture under its element image name ("P", element 0); its canonical
// name, or empty when none was written.
std::string SavePageThumbnail();
