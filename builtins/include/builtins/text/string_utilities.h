// Small text built-ins: an image effect message to a window, numbers and colours formatted
// as text, and the lines of a text sorted in place.
#pragma once

#include <string>
#include <string_view>

struct Symbol;

// The number formatted as "format_str" does; false for an unknown format word.
// `format` is "#rgb", "r g b" or "X" when `logical` is false, else the logical word itself
// ("yes" groups digits). `currency` is "", "\\" or "$".
bool FormatNumberText(double number, int digits, std::string_view format, bool logical,
                      std::string_view currency, std::string &out);
// The lines (ended by LF) in ascending order of their text without CR LF, empty lines last;
// the text keeps its length, its last line staying without an end when it had none.
std::string SortTextLines(std::string_view text);

Symbol *bi_w_showimage(Symbol *number, Symbol *second, Symbol *first, Symbol *target);
Symbol *bi_format_str(Symbol *format, Symbol *digits, Symbol *number);
Symbol *bi_strSort(Symbol *text);
