// Font lists, desktop shortcuts, UTF-8 files for the web and counting a text's occurrences.
// The arguments arrive last script argument first.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct Symbol;

// The families, each followed by CR LF, once each in the order given; names shorter than two
// characters are left out.
std::string FontNameList(const std::vector<std::string> &families);
// The text of a desktop entry that opens target, with the description as its comment.
std::string DesktopEntryText(const std::string &target, const std::string &description);
// Occurrences of part in text, left to right without overlap; 0 for an empty part.
long CountOccurrences(std::string_view part, std::string_view text);

Symbol *bi_meroEnumFonts();
Symbol *bi_makeShortcut(Symbol *description, Symbol *link, Symbol *target);
Symbol *bi_to_utf8(Symbol *text, Symbol *file);
Symbol *bi_StringCount(Symbol *text, Symbol *part);
