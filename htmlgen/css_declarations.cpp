/*
 * Builds style declarations as text, each ending in a semicolon, or an empty string when nothing
 * needs writing. css_name_part sets the layout, the unit for lengths comes from the save state,
 * and css_checked drops what the document's class or tag rule already holds. That check is a plain
 * substring search, so a declaration is recognised only if the stored rule has the same spacing,
 * pretty or compact. WriteCssPosition alone skips the check.
 */
#include "htmlgen/css_declarations.h"

#include "htmlgen/element_style.h"
#include "htmlgen/measures.h"
#include "htmlgen/save_state.h"
#include "htmlgen/text_helpers.h"

#include <string>

namespace {

constexpr std::size_t CSS_NAME_WIDTH = 16;

// "\n\t" and the name padded to the colon, or the bare name and colon; `blank` adds the blank
// the pretty form puts before values that bring none of their own.
std::string css_name_part(std::string_view name, bool pretty, bool blank) {
    if (!pretty) return std::string(name) + ":";
    std::string out = "\n\t" + std::string(name);
    // The 2 stands for the line end and the tab, so the colons line up 16 columns after the tab:
    // "color" gets 11 blanks, while "background-color" fills the width exactly.
    if (out.size() < CSS_NAME_WIDTH + 2) out.resize(CSS_NAME_WIDTH + 2, ' ');
    out += blank ? ": " : ":";
    return out;
}

std::string css_ended(std::string text) {
    // A value that brings its own semicolon, such as "red;", does not get a second one.
    if (text.empty() || text.back() != ';') text += ';';
    return text;
}

// The declaration, or nothing when the document style already gives it.
std::string css_checked(std::string text, const CssTarget &target) {
    if (IsDeclarationDefined(text, target.class_name, target.tag)) return {};
    return text;
}

std::string css_simple(std::string_view name, std::string_view value, const CssTarget &target) {
    return css_checked(css_ended(css_name_part(name, target.pretty, true) + std::string(value)),
                       target);
}

std::string css_length(int pixels, int unit, int reference, bool padded) {
    return FormatCssLengthText(pixels, unit, reference, padded);
}

// Only style 4 looks at the dash. A style outside the list gives null, and WriteCssBorder then
// writes nothing.
const char *css_border_style(int style, int dash) {
    switch (style) {
    case 1:
        return "solid";
    case 4:
        return dash == 1 ? "dotted" : dash == 2 ? "dashed" : "solid";
    case 32:
        return "inset";
    case 64:
        return "outset";
    case 128:
        return "ridge";
    case 256:
        return "groove";
    case 512:
        return "double";
    default:
        return nullptr;
    }
}

std::string css_url(std::string_view image) {
    // A parenthesis in the name could end the url( early, so "a(1).gif" is written as
    // url('a(1).gif').
    bool quoted = image.find_first_of("()") != std::string_view::npos;
    std::string out = "url(";
    if (quoted) out += '\'';
    out += image;
    if (quoted) out += '\'';
    return out + ")";
}

} // namespace

// One match in either rule is enough. The class name is looked up as given, behind a dot, and the
// tag in lower case. As the search is for a substring, a bare property name can be passed to ask
// whether a rule mentions it at all; "padding" then also finds "padding-top".
bool IsDeclarationDefined(std::string_view declaration, std::string_view class_name,
                          std::string_view tag) {
    const auto &styles = save_state().document_styles;
    if (!class_name.empty()) {
        auto rule = styles.find("." + std::string(class_name));
        if (rule != styles.end() && rule->second.find(declaration) != std::string::npos)
            return true;
    }
    if (!tag.empty()) {
        auto rule = styles.find(lower_ascii(std::string(tag)));
        if (rule != styles.end() && rule->second.find(declaration) != std::string::npos)
            return true;
    }
    return false;
}

std::string WriteCssColor(std::string_view color, const CssTarget &target) {
    return css_simple("color", color, target);
}

std::string WriteCssFontDeclaration(std::string_view font_spec, const CssTarget &target) {
    CssFont font = WriteCssFont(font_spec);
    // Without a family there is no valid font shorthand, so nothing is written, not even the
    // decoration.
    if (font.family.empty()) return {};
    std::string text = css_name_part("font", target.pretty, false);
    // The shorthand needs the size and then the family at its end. Each part brings its own blank,
    // which is why the name part is asked for without one.
    for (const std::string *part : {&font.style, &font.weight, &font.size, &font.family})
        if (!part->empty()) text += " " + *part;
    text += ';';
    // The font shorthand cannot carry a decoration, so it becomes a second declaration. Both are
    // checked as one text and are dropped only if a rule holds them side by side in this order.
    if (!font.decoration.empty())
        text += css_name_part("text-decoration", target.pretty, true) + font.decoration + ";";
    return css_checked(text, target);
}

std::string WriteCssPadding(int pixels, int reference, const CssTarget &target) {
    // Zero padding is worth writing only where a rule mentions padding that it may have to
    // override. WriteCssPaddingTop has no such test and writes a zero too.
    if (pixels == 0 && !IsDeclarationDefined("padding", target.class_name, target.tag)) return {};
    return css_checked(css_name_part("padding", target.pretty, false) +
                           css_length(pixels, save_state().unit, reference, target.pretty) + ";",
                       target);
}

std::string WriteCssPaddingTop(int pixels, int reference, const CssTarget &target) {
    return css_checked(css_name_part("padding-top", target.pretty, false) +
                           css_length(pixels, save_state().unit, reference, target.pretty) + ";",
                       target);
}

std::string WriteCssTextAlign(int alignment, const CssTarget &target) {
    static const char *const names[] = {"left", "center", "right"};
    if (alignment < 0 || alignment > 2) return {};
    return css_simple("text-align", names[alignment], target);
}

std::string WriteCssVisibility(bool hidden, const CssTarget &target) {
    return css_simple("visibility", hidden ? "hidden" : "visible", target);
}

std::string WriteCssDisplay(bool block, const CssTarget &target) {
    return css_simple("display", block ? "block" : "none", target);
}

std::string WriteCssOverflow(int mode, const CssTarget &target) {
    // The mode is compared as a whole number, not as bits, so 3 gives no declaration.
    const char *value = mode == 1 ? "scroll" : mode == 2 ? "hidden" : mode == 4 ? "auto" : nullptr;
    if (!value) return {};
    return css_simple("overflow", value, target);
}

std::string WriteCssBackgroundColor(std::string_view color, const CssTarget &target) {
    return css_simple("background-color", color, target);
}

std::string WriteCssBorder(int width, int style, int dash, std::string_view color,
                           const CssTarget &target) {
    const char *name = css_border_style(style, dash);
    if (!name) return {};
    // Style 1 is named "solid" but always gets a zero width, so the declaration is written and no
    // line shows.
    if (style == 1) width = 0;
    int unit = save_state().unit;
    // UNIT_PC is measured against a reference length, and a border has none to give (0 is passed
    // below), so UNIT_PT takes its place.
    if (unit == UNIT_PC) unit = UNIT_PT;
    return css_checked(css_name_part("border", target.pretty, false) +
                           css_length(width, unit, 0, target.pretty) + " " + name + " " +
                           std::string(color) + ";",
                       target);
}

std::string WriteCssClip(const HtmlRect &rect, int reference_width, int reference_height,
                         const CssTarget &target) {
    int unit = save_state().unit;
    // One missing reference moves all four edges to UNIT_PT, so the rectangle does not mix units.
    // The edges follow in the order rect() demands: top, right, bottom, left.
    if (unit == UNIT_PC && (reference_width <= 0 || reference_height <= 0)) unit = UNIT_PT;
    std::string value = "rect(" + css_length(rect.top, unit, reference_height, false) + "," +
                        css_length(rect.right, unit, reference_width, false) + "," +
                        css_length(rect.bottom, unit, reference_height, false) + "," +
                        css_length(rect.left, unit, reference_width, false) + ")";
    return css_simple("clip", value, target);
}

std::string WriteCssSize(const HtmlRect &rect, int reference_width, int reference_height,
                         const CssTarget &target) {
    int unit = save_state().unit;
    // Width and height are checked as one text, so if a rule holds only one of them, both are
    // written.
    std::string text = css_name_part("width", target.pretty, false) +
                       css_length(rect.right - rect.left, unit, reference_width, true) + ";" +
                       css_name_part("height", target.pretty, false) +
                       css_length(rect.bottom - rect.top, unit, reference_height, true) + ";";
    return css_checked(text, target);
}

std::string WriteCssBackground(bool transparent, std::string_view color, std::string_view image,
                               int repeat_mode, const CssTarget &target) {
    std::string fill = transparent ? "transparent" : std::string(color);
    // Any other mode gives null, and the image then goes into its own background-image declaration
    // instead of the shorthand.
    const char *repeat = repeat_mode == REPEAT_TOP_LEFT ? " no-repeat top left"
                         : repeat_mode == REPEAT_FIXED  ? " repeat fixed"
                         : repeat_mode == REPEAT_CENTER ? " no-repeat center"
                                                        : nullptr;
    std::string text;
    if (!image.empty() && repeat) {
        text = css_name_part("background", target.pretty, true) + fill + " " + css_url(image) +
               repeat + ";";
    } else {
        std::string color_part =
            css_name_part("background-color", target.pretty, true) + fill + ";";
        bool defined = IsDeclarationDefined(color_part, target.class_name, target.tag);
        // The name fills the 16 columns of the pretty form, so the colon follows it directly in
        // both layouts and this search finds either.
        bool colour_ruled =
            IsDeclarationDefined("background-color:", target.class_name, target.tag);
        // Transparent is what an element has by default, so it is written only to undo a colour
        // some rule sets. With no such rule and no image, the text stays empty.
        if (!defined && !(transparent && !colour_ruled)) text = color_part;
        if (!image.empty())
            text += css_name_part("background-image", target.pretty, true) + css_url(image) + ";";
    }
    if (text.empty()) return {};
    return css_checked(text, target);
}

std::string WriteCssPosition(const HtmlRect &rect, unsigned flags, int reference_width,
                             int reference_height, bool pretty) {
    int unit = save_state().unit;
    // Top and height are never written in UNIT_PC. Left keeps the unit as it is, and the width
    // changes to UNIT_PT only when the flag asks for it.
    int vertical_unit = unit == UNIT_PC ? int{UNIT_PT} : unit;
    int width_unit = unit == UNIT_PC && (flags & POSITION_WIDTH_IN_PT) ? int{UNIT_PT} : unit;
    // The separator stands before each later declaration and the closing semicolon is added at the
    // return, so leaving out width or height does not leave a stray one.
    const char *between = pretty ? ";\n\t" : ";";
    auto name = [&](const char *n) {
        std::string out(n);
        if (pretty && out.size() < CSS_NAME_WIDTH) out.resize(CSS_NAME_WIDTH, ' ');
        return out + ":";
    };
    std::string text =
        pretty ? "\n\t" + name("position") + " absolute" : name("position") + "absolute";
    text += between + name("left") + css_length(rect.left, unit, reference_width, true);
    text += between + name("top") + css_length(rect.top, vertical_unit, reference_height, true);
    if (!(flags & POSITION_NO_WIDTH))
        text += between + name("width") +
                css_length(rect.right - rect.left, width_unit, reference_width, true);
    // POSITION_HEIGHT wins when both height flags are set.
    if (!(flags & POSITION_NO_HEIGHT) || (flags & POSITION_HEIGHT))
        text += between + name("height") +
                css_length(rect.bottom - rect.top, vertical_unit, reference_height, true);
    return text + ";";
}
