/*
 * Turns style frames and object settings into CSS text. For a style sheet, the slots of a frame
 * are walked and each usable one becomes a rule, its selector taken from the slot and style names
 * and its declarations from the style's attributes. For a page body, an object's fields are first
 * gathered into a struct of CSS values and then joined into one declaration list. Both paths read
 * fonts through the same "#"-separated format. The rule writers append to the caller's string, so
 * the order of calls is the order of the rules in the sheet.
 */
#include "text/html_style_sheet.h"

#include "app/windows/color_text.h"
#include "engine/kelgen.h"
#include "engine/script_values.h"
#include "engine/slot_lookup.h"
#include "engine/symbol_types.h"
#include "records/gpk_records.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

namespace {

bool equals_ignoring_case(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The casts matter: tolower is undefined for negative values, which a plain char
               // above 127 can have.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The attribute's value, or null when the frame has none.
Symbol *style_attribute(Symbol *style, const char *name) {
    Symbol *v = KelGetAttr(style, name);
    return is_no_value(v) ? nullptr : v;
}

// Null covers both a missing attribute and a value that gives no text, so callers need only one
// test.
const char *style_text(Symbol *style, const char *name) {
    Symbol *v = style_attribute(style, name);
    return v ? char_or_text_of(v) : nullptr;
}

std::string hex_color_of_text(const char *text) {
    return ColorToHexText(ColorFromText(text ? text : ""));
}

// The tag a slot name stands for; empty for none.
std::string tag_of_slot(const char *slot_name) {
    std::string lower(slot_name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    // Exactly eight characters with a last digit from 1 to 6: "Heading3" gives "h3", while
    // "heading7" and "heading12" fall through to the table and give no tag.
    if (lower.size() == 8 && lower.compare(0, 7, "heading") == 0 && lower[7] >= '1' &&
        lower[7] <= '6')
        return std::string("h") + lower[7];
    static const char *const names[][2] = {{"address", "address"},
                                           {"citation", "cite"},
                                           {"emphasis", "em"},
                                           {"small", "small"},
                                           {"code", "code"}};
    for (const auto &pair : names)
        if (lower == pair[0]) return pair[1];
    return {};
}

// A slot named "<h1>" selects the element h1 itself, whatever no_tag says. Other slots select the
// class named after the style, joined by the matching element unless no_tag is set: slot
// "emphasis" holding a style named note gives ".note,em".
std::string rule_selector(const char *slot_name, Symbol *style, bool no_tag) {
    if (slot_name[0] == '<') {
        const char *end = std::strchr(slot_name + 1, '>');
        return end ? std::string(slot_name + 1, end) : std::string(slot_name + 1);
    }
    std::string selector = std::string(".") + (style->name ? style->name : "");
    if (!no_tag) {
        const std::string tag = tag_of_slot(slot_name);
        if (!tag.empty()) selector += "," + tag;
    }
    return selector;
}

// The line style counts only for a rectangle, and an unknown border name stays solid. The result
// starts with ";" so that it can follow other declarations; with no further attributes a double
// border gives ";border:1px double black".
std::string border_declaration(Symbol *style, const char *border) {
    std::string kind = "solid";
    if (std::strcmp(border, "rectangle") == 0) {
        const char *line = style_text(style, "line style");
        if (line && std::strcmp(line, "on_off_dash") == 0) kind = "dashed";
        if (line && std::strcmp(line, "double_dash") == 0) kind = "dotted";
    } else if (std::strcmp(border, "double") == 0) {
        kind = "double";
    } else if (std::strcmp(border, "raised") == 0) {
        kind = "groove";
    } else if (std::strcmp(border, "sunk") == 0) {
        kind = "ridge";
    }
    std::string width = "1px";
    if (Symbol *w = style_attribute(style, "line width"))
        if (std::optional<std::int32_t> n = int_of(w)) width = std::to_string(*n) + "px";
    std::string colour = "black";
    if (style_attribute(style, "bdc")) colour = hex_color_of_text(style_text(style, "bdc"));
    return ";border:" + width + " " + kind + " " + colour;
}

std::string hex_of(ColorRef color) {
    return ColorToHexText(color);
}

} // namespace

// Fields are family, size, weight, italic, underline and strike-through, in that order.
// "Arial#12#bold#1#0#1" gives Arial, 12pt, bold, italic, line-through. A spec may stop after any
// field, and the members not reached keep the defaults of HtmlFontCss.
HtmlFontCss ParseFontSpec(const char *font_spec) {
    HtmlFontCss css;
    if (!font_spec) return css;
    std::vector<std::string_view> fields;
    std::string_view rest(font_spec);
    for (;;) {
        const std::size_t hash = rest.find('#');
        fields.push_back(rest.substr(0, hash));
        if (hash == std::string_view::npos) break;
        rest.remove_prefix(hash + 1);
    }
    // Splitting an empty string still yields one empty field, so this case is caught before it can
    // overwrite the default family.
    if (fields[0].empty() && fields.size() == 1) return css;
    css.family = std::string(fields[0]);
    if (fields.size() < 2) return css;
    css.size = std::string(fields[1]) + "pt";
    if (fields.size() < 3) return css;
    if (equals_ignoring_case(fields[2], "bold")) css.weight = "bold";
    if (fields.size() < 4) return css;
    if (fields[3] == "1") css.style = "italic";
    if (fields.size() < 5) return css;
    // Only one decoration is kept: underline wins when both flags are "1".
    if (fields[4] == "1")
        css.decoration = "underline";
    else if (fields.size() >= 6 && fields[5] == "1")
        css.decoration = "line-through";
    return css;
}

// Writes all five font properties, defaults included, so a spec naming only a family also sets
// size, weight, style and decoration instead of leaving them to be inherited.
bool AppendFontCss(const char *font_spec, std::string &out) {
    const HtmlFontCss css = ParseFontSpec(font_spec);
    out += ";font-family:" + css.family + ";font-size:" + css.size + ";font-weight:" + css.weight +
           ";font-style:" + css.style + ";text-decoration:" + css.decoration;
    return true;
}

// Appends one whole rule, braces included, even when the style yields no declarations; the return
// value tells whether there were any. Most declarations bring their own leading ";", so the body
// may open with one, which CSS reads as an empty declaration.
bool WriteCssRule(const char *slot_name, Symbol *style, bool no_tag, std::string &out) {
    out += rule_selector(slot_name, style, no_tag) + " {";
    std::string body;
    if (const char *justify = style_text(style, "justify")) {
        const bool right = std::strcmp(justify, "right") == 0;
        const bool center = std::strcmp(justify, "center") == 0;
        body += std::string(";text-align:") + (right ? "right" : center ? "center" : "left");
    }
    // Transparency is asked first and hides any "bgc" the style also has.
    const char *transparent = style_text(style, "transparent");
    if (transparent && std::strcmp(transparent, "yes") == 0)
        body += ";background-color:transparent";
    else if (style_attribute(style, "bgc"))
        body += ";background-color:" + hex_color_of_text(style_text(style, "bgc"));
    if (style_attribute(style, "fgc"))
        body += ";color:" + hex_color_of_text(style_text(style, "fgc"));
    if (const char *font = style_text(style, "font")) AppendFontCss(font, body);
    if (const char *border = style_text(style, "border")) body += border_declaration(style, border);
    if (Symbol *padding = style_attribute(style, "padding"))
        if (std::optional<std::int32_t> n = int_of(padding))
            body += ";padding:" + std::to_string(*n);
    // Free CSS text goes last, so that its declarations win over the ones derived above for the
    // same property. It brings no leading ";", hence the separator when something precedes it.
    if (const char *css = style_text(style, "css")) {
        if (!body.empty()) body += ';';
        body += css;
    }
    out += body + "}\n";
    return !body.empty();
}

// A non-null override_frame has two effects: slots it also defines are skipped, and the rules are
// written without element selectors. Slots with no name, or whose value has no slots of its own,
// are not styles and are passed over.
bool WriteStyleRules(Symbol *frame, std::string &out, Symbol *override_frame) {
    if (is_no_value(frame)) return false;
    const bool overriding = override_frame != nullptr;
    const bool override_has_slots = !is_no_value(override_frame);
    bool any = false;
    for (SlotPacket *packet : matching_slot_packets(frame, "*")) {
        Symbol *value = packet->value;
        if (!packet->name || !packet->name[0] || !value || value == NOSYM || !has_slots(value))
            continue;
        // Overriding works by whole slot: the other frame's style replaces this one, and their
        // attributes are not merged.
        if (override_has_slots && !is_no_value(KelGetAttr(override_frame, packet->name))) continue;
        // The call stands left of "||" on purpose: the other way round, rules after the first
        // non-empty one would not be written.
        any = WriteCssRule(packet->name, value, overriding, out) || any;
    }
    return any;
}

// Window rules follow the global ones, because between equal selectors the later rule wins. A null
// window_styles is replaced by MUSYM, since null is what tells WriteStyleRules to add element
// selectors.
std::string StyleSheetText(Symbol *global_styles, Symbol *window_styles) {
    std::string css;
    WriteStyleRules(global_styles, css, window_styles ? window_styles : MUSYM);
    WriteStyleRules(window_styles, css, nullptr);
    return css;
}

HtmlLinkColors LinkColorsOf(Symbol *window_object) {
    HtmlLinkColors colors;
    if (is_no_value(window_object)) return colors;
    // A colour that is absent or has no text leaves the number at its default in HtmlLinkColors.
    const auto read = [&](const char *name, std::int32_t &number) {
        Symbol *colour = style_attribute(window_object, name);
        if (colour && char_or_text_of(colour)) number = ColorValueToRgbNumber(colour);
    };
    read("htm_txc_nlink", colors.link);
    read("htm_txc_vlink", colors.visited);
    read("htm_txc_alink", colors.active);
    return colors;
}

HtmlBodyStyle BodyStyleOf(const GpkObject &object, int justification, bool editing,
                          ColorRef transparent_key) {
    HtmlBodyStyle s;
    // While editing, the object's own background is ignored and black or white is chosen to
    // contrast with the text. Lightness is the mean of the largest and smallest channel, red being
    // the low byte: grey 224 gives 0.88 and so black, while pure yellow gives only 0.5 and so
    // white.
    if (editing) {
        const double r = (object.fgc & 0xFF) / 255.0, g = ((object.fgc >> 8) & 0xFF) / 255.0,
                     b = ((object.fgc >> 16) & 0xFF) / 255.0;
        const double lightness = (std::max({r, g, b}) + std::min({r, g, b})) / 2;
        s.background_color = hex_of(lightness >= 0.82 ? 0x000000 : 0xFFFFFF);
    } else {
        const bool see_through = object.transparent || object.texture;
        s.background_color = hex_of(see_through ? transparent_key : object.bgc);
    }
    s.color = hex_of(object.fgc);
    s.text_align = justification == 1 ? "center" : justification == 2 ? "right" : "left";
    s.font = ParseFontSpec(object.font_spec);
    // The border bits are tested in a fixed order and the first one set decides; line_style
    // matters only for a rectangle.
    const std::uint32_t border = object.border;
    if (border & BORDER_RECTANGLE)
        s.border_style = object.line_style == 1   ? "dotted"
                         : object.line_style == 2 ? "dashed"
                                                  : "solid";
    else if (border & BORDER_DOUBLE)
        s.border_style = "double";
    else if (border & BORDER_RAISED)
        s.border_style = "outset";
    else if (border & BORDER_SUNK)
        s.border_style = "inset";
    else if (border & BORDER_GROOVE)
        s.border_style = "groove";
    else if (border & BORDER_RIDGE)
        s.border_style = "ridge";
    else
        s.border_style = "none";
    s.border_color = hex_of(object.bdc);
    // The width is held between 1 and 9, so 0 becomes "1px" and 12 becomes "9px"; padding below is
    // capped at 64.
    s.border_width = std::to_string(std::clamp(object.line_width, 1, 9)) + "px";
    s.padding = std::to_string(std::min<int>(object.padding, 64)) + "px";
    return s;
}

std::string BodyStyleDeclarations(const HtmlBodyStyle &s) {
    // A border of style none takes no room, but the canvas's renderer would still move the
    // text in by its width: one pixel off the written page. So no width is said for it.
    const std::string border_width = s.border_style == "none" ? std::string("0") : s.border_width;
    // The values go in as they stand, units included. Without margin:0 the body would keep the 8px
    // margin of the renderer's default sheet.
    return "margin:0;background-color:" + s.background_color + ";color:" + s.color +
           ";text-align:" + s.text_align + ";font-family:" + s.font.family +
           ";font-size:" + s.font.size + ";font-weight:" + s.font.weight +
           ";font-style:" + s.font.style + ";text-decoration:" + s.font.decoration +
           ";border-style:" + s.border_style + ";border-color:" + s.border_color +
           ";border-width:" + border_width + ";padding:" + s.padding;
}
