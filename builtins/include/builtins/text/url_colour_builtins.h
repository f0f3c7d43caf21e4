// Texts the application knowledge base prepares for pages: URLs encoded by the program's own
// rules, and colours between their texts, their numbers and a readable text colour. The
// arguments arrive last script argument first.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct Symbol;

// Every byte outside the program's safe set becomes "%" and its lower-case hexadecimal value
// without leading zeros; a double-byte character gives both bytes so, and a lead byte at the
// end takes the text's ending zero as its trail.
std::string UrlEncodeText(std::string_view text);
// Black for a light background that is not blue, else white.
std::uint32_t TextColorForBackground(std::uint32_t background);

Symbol *bi_url_encode(Symbol *text);
Symbol *bi_fgcToNum(Symbol *colour);
Symbol *bi_numToFgc(Symbol *number);
Symbol *bi_bgcToTxc(Symbol *colour);
