// The page drivers of the build modes: each makes the page context, renders the window's page
// once, runs the mode's page writer and commits the page file.
#pragma once

#include "htmlgen/zarn_htmls.h"

#include <cstdint>
#include <string>

struct CPR_WIN;

// The window's page rectangle: its view's client area when both page sizes are negative, else
// the page size; a non-empty one grows by one to the right and bottom.
HtmlRect window_page_rect(const CPR_WIN *window);
// The driver of the current build mode; 4 for a mode without one.
std::uint32_t run_page_driver(CPR_WIN *window, int page, const std::string &file_name,
                              const HtmlRect *rect);
std::uint32_t BuildClassicPage(CPR_WIN *window, int page, const std::string &file_name,
                               const HtmlRect *rect);
std::uint32_t BuildDhtmlPage(CPR_WIN *window, int page, const std::string &file_name,
                             const HtmlRect *rect);
std::uint32_t BuildCssPage(CPR_WIN *window, int page, const std::string &file_name,
                           const HtmlRect *rect);
// Every object's selection links and the list's selection head back to 0.
void clear_window_selection(CPR_WIN *window);
// Writes the text through "tmp.htm" and commits it to the name; 0, 5 without text, or 6.
std::uint32_t write_and_commit_page(const std::string &name, const std::string *text,
                                    bool main_page);
