// The site-wide files End_HTML writes: the site style sheet and scripts, a DHTML site's
// navigation index and frameset, and the site log.
#pragma once

#include <string>

class PageContext;

void write_site_files();
// The text of the site style sheet, empty when no page used it.
std::string site_style_sheet_text(const PageContext &context);
