// Vertical text: characters run top to bottom in columns, columns right to left, the font
// sized so that the longest column fills the object's height (or the columns its width). The
// text is first turned into double-byte Shift-JIS forms so that every character takes a cell.
#pragma once

#include "platform/gui/draw_types.h"

#include <string>
#include <string_view>
#include <vector>

struct CPR_WIN;
struct GpkObject;
struct Symbol;
struct TextLayoutWords;

// 1: ASCII and full-width digits show as kanji numerals; 0: ASCII digits as full-width digits.
extern int DigitKanjiMode;

// The converted text; `columns` gets 1 plus the number of CR LF pairs (0 for an empty text,
// which is given back unchanged).
std::string ToVerticalForms(std::string_view text, int *columns);
// The most characters between CR LF pairs, a double-byte character counting as one.
int LongestColumn(std::string_view text);

struct VerticalCell {
    std::string bytes; // one character
    int x = 0, y = 0;  // where TextOut puts it
};
struct VerticalLayout {
    EdgeRect frame;        // the drawn rectangle (its frame goes to right + 1, bottom + 1)
    std::string font_spec; // the scaled spec
    int step = 0;          // the character step down a column
    std::vector<VerticalCell> cells;
};
// The layout of the owner's text at the scale (print scale x, or zoom x / 100).
VerticalLayout LayOutVertical(CPR_WIN *window, const GpkObject *owner,
                              const TextLayoutWords &layout, std::string_view text, double scale);
void DrawVertical(CPR_WIN *window, const GpkObject *owner, const TextLayoutWords &layout,
                  std::string_view text, double scale);

// "digit_kanji": a logical argument sets the mode ("yes" 1, else 0) and answers yes; any other
// argument leaves it and answers unknown.
Symbol *bi_digit_kanji(Symbol *argument);
