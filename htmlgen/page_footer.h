// The page-number footer of table-layout pages: a small right-aligned table under a rule, one
// cell per page, linking the other pages by number or by a small picture of each.
#pragma once

#include <string>

class PageContext;

// Empty when the footer mode asks for no number footer or the site has one page.
std::string WritePageFooter(PageContext &context);
