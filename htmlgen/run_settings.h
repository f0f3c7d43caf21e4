// The settings a save run reads: the site-wide ones at the start of the run, the page ones
// for every page.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct CPR_WIN;
struct Symbol;

// Start_HTML's settings from the site and window objects, into the save state.
void read_site_settings(Symbol *window_object, Symbol *site);
// The page settings of a page object (page first, then window).
void read_page_settings(Symbol *window_object, Symbol *page);
// The code-case flags of an htm_codecase text.
std::uint16_t code_case_flags(const std::string &value);
// The page table: the window's "page???" slots, stopping at the first absent or "no" one.
void fill_page_table(Symbol *window_object);
