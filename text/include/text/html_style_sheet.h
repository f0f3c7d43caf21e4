// The style sheet and body style of an HTML text object's document: CSS rules made from the
// script's style definitions (the global "StylesDef" frame and the window's "styles"), the
// link colours of the window, and a body that looks like the object: background, text colour,
// alignment, font, border and padding.
#pragma once

#include "platform/gui/draw_types.h"

#include <cstdint>
#include <string>

struct GpkObject;
struct Symbol;

// The body background of a transparent or texture-filled object, made transparent later.
constexpr ColorRef HTML_TRANSPARENT_KEY = 0xFF08FF;

// The CSS values of a font spec "family#size#weight#italic#underline#strikeout"; parsing stops
// at the first missing field, the values after it keep their defaults.
struct HtmlFontCss {
    std::string family = "Times";
    std::string size = "10pt";
    std::string weight = "normal";
    std::string style = "normal";
    std::string decoration = "none";
};
HtmlFontCss ParseFontSpec(const char *font_spec);
// ";font-family:...;font-size:...;font-weight:...;font-style:...;text-decoration:...".
bool AppendFontCss(const char *font_spec, std::string &out);

// One rule for the style frame kept in the slot: ".Name,tag {declarations}" and a line feed
// (the tag left out when `no_tag`, or when the slot names none; "<p>" slots style the tag
// itself). True when a declaration was written.
bool WriteCssRule(const char *slot_name, Symbol *style, bool no_tag, std::string &out);
// The rules of every style frame of `frame`, leaving out the slots `override_frame` also has;
// rules from a frame with an override carry no tag. True when a rule had a declaration.
bool WriteStyleRules(Symbol *frame, std::string &out, Symbol *override_frame);
// The whole sheet: the global rules the window does not replace, then the window's own.
// Either frame may be null or no value.
std::string StyleSheetText(Symbol *global_styles, Symbol *window_styles);

// Link colours as 0xRRGGBB numbers; without the window's own, those the written pages have.
struct HtmlLinkColors {
    std::int32_t link = 0x0000FF;
    std::int32_t visited = 0x800080;
    std::int32_t active = 0xFF0000;
};
// From "htm_txc_nlink", "htm_txc_vlink" and "htm_txc_alink" of the window's script object.
HtmlLinkColors LinkColorsOf(Symbol *window_object);

// The body's style properties, colours as "#rrggbb".
struct HtmlBodyStyle {
    std::string background_color, color, text_align;
    HtmlFontCss font;
    std::string border_style, border_color, border_width, padding;
};
// While editing the background only contrasts with the text colour.
HtmlBodyStyle BodyStyleOf(const GpkObject &object, int justification, bool editing,
                          ColorRef transparent_key = HTML_TRANSPARENT_KEY);
// The properties as a declaration list for a style attribute.
std::string BodyStyleDeclarations(const HtmlBodyStyle &style);
