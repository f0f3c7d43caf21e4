// Plain texts of table-layout cells as HTML: paragraphs and line breaks, rules, nested
// ordered and unordered lists read from the text's indentation and markers, long words broken
// for the cell, and the page's pictures flowing beside the lines they face.
#pragma once

#include "htmlgen/zarn_htmls.h"

#include <string>
#include <string_view>

class PageContext;
struct GpkObject;

// What one plain text is written with; `rect` is the text's rectangle, whose top advances as
// lines are written. `self` is the text's own object, never flowed into itself.
struct TextBlockState {
    PageContext *context = nullptr;
    const GpkObject *self = nullptr;
    HtmlRect text_rect{};
    HtmlRect rect{};
    std::string font_spec;
    std::string color;
    int line_height = 0;
    long carried_area = 0;
};

// The lines from the cursor at the nesting level (-1 at the top); the cursor moves past what
// was read.
std::string WriteList(TextBlockState &block, std::string_view &cursor, const std::string &indent,
                      int level);
// The HTML of a plain text in the rectangle (left, top, right, bottom).
std::string WriteTextBlock(PageContext &context, const GpkObject *self, const HtmlRect &rect,
                           std::string_view text, std::string_view font_spec,
                           std::string_view color, std::string_view indent);
// The font spec with its size moved to the nearest size browsers show alike.
std::string SnapFontSpecSize(std::string_view font_spec);
// The line with a blank put in wherever a word is wider than the cell, so the browser can
// break it there.
std::string BreakLineForCell(std::string_view line, const std::string &font_spec, int width);
