// Style helpers of the element writers: the script address of an element, page transition
// numbers, colour texts, font tags and CSS font declarations.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct Symbol;

// "IDP[n]" with n counted per page from 1; the address declaration goes to the page's
// declarations. Quoted, every branch is a string the scripts evaluate later.
std::string WriteScriptElementId(std::string_view id, std::string_view suffix,
                                 std::string_view fallback, bool quoted);
// -1 for no transition.
int GetPageTransitionNumber(Symbol *page);
// "#rrggbb" of a colour word holding red in its low byte.
std::string FormatHtmlColor(std::uint32_t rgb);
// The families written behind a face of a known group, or none.
std::optional<std::string_view> LookupFontFallback(std::string_view face);

struct FontFlags {
    bool bold = false, italic = false, underline = false, strikeout = false;
};
// The opening font tag of a font spec; the first colour of a page without one becomes its
// text colour, and a tag never repeats the page's text colour.
std::string WriteFontTag(std::string_view font_spec, std::string_view color, FontFlags &flags);

struct CssFont {
    std::string family, size, weight, style, decoration;
};
CssFont WriteCssFont(std::string_view font_spec);
// The size of a struck-out font spec, else 0.
int GetStrikeoutRuleSize(std::string_view font_spec);
