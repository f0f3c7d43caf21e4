/*
 * Translates fonts, colours and transitions from the program's own notation into HTML, CSS and
 * script text. A font spec is split once at its "#" signs into face, size, bold, italic, underline
 * and strikeout, and both the font tag and the CSS font are built from these fields. Both put the
 * family the canvas draws with in front of the face, and generic fallbacks behind it. Script
 * declarations and the page's text colour are kept in the shared page settings, so the order of
 * calls affects the output.
 */
#include "htmlgen/element_style.h"

#include "htmlgen/build_modes.h"
#include "htmlgen/host_exports.h"
#include "htmlgen/measures.h"
#include "htmlgen/save_state.h"
#include "htmlgen/text_helpers.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

// Appends one declaration to the page's script and returns the array entry that holds it. Quoted,
// id "e5" with suffix ".style" gives
// IDP[1]=(V5)?'document.getElementById(\'e5\').style':(IE)?'e5.style':'...'; so the entry holds
// the expression as a string rather than its value.
std::string WriteScriptElementId(std::string_view id, std::string_view suffix,
                                 std::string_view fallback, bool quoted) {
    HtmlSaveState &s = save_state();
    std::string address = "IDP[" + std::to_string(++s.declaration_counter) + "]";
    std::string &out = page_settings().script_declarations;
    out += '\t';
    out += address;
    const char *q = quoted ? "'" : "";
    // Inside a quoted expression the quotes around the id need a backslash, or they would end the
    // string.
    const char *inner = quoted ? "\\'" : "'";
    out += "=(V5)?";
    out += q;
    out += "document.getElementById(";
    out += inner;
    out += id;
    out += inner;
    out += ')';
    out += suffix;
    out += q;
    out += ":(IE)?";
    out += q;
    out += id;
    out += suffix;
    out += q;
    out += ':';
    out += q;
    out += fallback;
    out += q;
    out += ";\n";
    return address;
}

// Gives -1 for no transition, whether unset, "unknown" or "none". Names are compared with case,
// and any name not in the table gives 23.
int GetPageTransitionNumber(Symbol *page) {
    static const struct {
        const char *effect;
        int number;
    } effects[] = {
        {"none", -1},         {"iris", 1},       {"iris circle", 3},  {"wipe up", 4},
        {"wipe down", 5},     {"wipe right", 6}, {"wipe left", 7},    {"mosaic", 10},
        {"dissolve", 12},     {"zoom", 14},      {"scroll down", 17}, {"scroll left", 18},
        {"scroll right", 19}, {"scroll up", 20}, {"book", 21},        {"blinds", 22}};
    Symbol *value = page ? KelGetAttr(page, "page effect") : nullptr;
    if (!value || (value->type != TYPE_CHAR && value->type != TYPE_TEXT) || !value->value.string ||
        std::strcmp(value->value.string, "unknown") == 0)
        return -1;
    for (const auto &e : effects)
        if (std::strcmp(value->value.string, e.effect) == 0) return e.number;
    return 23;
}

std::string FormatHtmlColor(std::uint32_t rgb) {
    // Every element's colour passes here; formatting it by hand spares the printf machinery.
    static constexpr char HEX[] = "0123456789abcdef";
    std::string text(7, '#');
    // The lowest byte is red, so 0x336699 becomes "#996633"; the top byte is ignored.
    for (int channel = 0; channel < 3; ++channel) {
        std::uint32_t value = (rgb >> (8 * channel)) & 0xFF;
        text[1 + 2 * channel] = HEX[value >> 4];
        text[2 + 2 * channel] = HEX[value & 0xF];
    }
    return text;
}

// Matches by prefix and with case, and the first fitting row wins: "Arial Black" gets the
// fallbacks of "Arial". The returned view points at a literal and stays valid.
std::optional<std::string_view> LookupFontFallback(std::string_view face) {
    static const struct {
        std::array<std::string_view, 5> prefixes;
        std::string_view families;
    } rows[] = {
        {{"Trebuchet MS"}, "'Lucida Grande', Arial, sans-serif"},
        {{"Helvetica"}, "'Lucida Grande', Arial, sans-serif"},
        {{"Verdana"}, "'Lucida Grande', Arial, sans-serif"},
        {{"Arial"}, "Helvetica, sans-serif"},
        {{"Sans Serif"}, "Helvetica, Arial, sans-serif"},
        {{"Times"}, "Book, Georgia, serif"},
        {{"Book"}, "Times, Georgia, serif"},
        {{"Georgia"}, "Times, Book, serif"},
        {{"Zapf", "Matura", "Tahoma", "Garrison", "Comic"}, "cursive"},
        {{"Western", "Lucida", "Tempus", "Matisse"}, "fantasy"},
        {{"Matura", "Westminster", "Gill"}, "fantasy"},
        {{"Courier", "System", "Terminal"}, "monospace"},
    };
    if (face.empty()) return std::nullopt;
    // Unused prefix slots are empty and must be skipped, since an empty prefix would match every
    // face.
    for (const auto &row : rows)
        for (std::string_view prefix : row.prefixes)
            if (!prefix.empty() && face.substr(0, prefix.size()) == prefix) return row.families;
    return std::nullopt;
}

namespace {

// The fields of a font spec, "#"-separated; missing fields at the end stay unset.
struct FontSpecFields {
    std::array<std::string_view, 6> field;
    int count = 0;
};

// The fields are views into the spec, which must outlive them. "Arial#10#Bold" gives a count of 3,
// an empty spec a count of 1 with an empty face; anything behind a sixth field is dropped.
FontSpecFields split_font_spec(std::string_view spec) {
    FontSpecFields f;
    while (f.count < 6) {
        std::size_t hash = spec.find('#');
        f.field[static_cast<std::size_t>(f.count++)] = spec.substr(0, hash);
        if (hash == std::string_view::npos) break;
        spec.remove_prefix(hash + 1);
    }
    return f;
}

int leading_number(std::string_view text, bool *is_number = nullptr) {
    // A view has no terminating zero for strtol to stop at, hence the copy. "12pt" reads as 12,
    // and text without a number as 0.
    std::string digits(text.substr(0, 16));
    char *end = nullptr;
    long n = std::strtol(digits.c_str(), &end, 10);
    if (is_number) *is_number = end != digits.c_str();
    if (n > 32767) n = 32767;
    if (n < -32768) n = -32768;
    return static_cast<int>(n);
}

bool equals_no_case(std::string_view a, const char *b) {
    // The lengths are compared first, so strncasecmp never reads past the view.
    return a.size() == std::char_traits<char>::length(b) && strncasecmp(a.data(), b, a.size()) == 0;
}

// The family the canvas draws the face with goes first where it is another, so that a browser
// here shows what the canvas showed and one elsewhere, without it, takes the face.
std::string drawn_family_before(std::string_view face) {
    char drawn[128] = "";
    const std::string name(face);
    if (!HtmlDrawnFontFamily(name.c_str(), drawn, int(sizeof drawn)) || !*drawn ||
        equals_no_case(face, drawn))
        return "";
    const std::string family(drawn);
    // The trailing comma lets the caller append the face directly; names with a space are quoted.
    return (family.find(' ') != std::string::npos ? "'" + family + "'" : family) + ", ";
}

// Maps points to the tag's sizes 1 to 7: 9 gives 1, 10 gives 2, 12 gives 3, and 36 or more gives
// 7. The result is a single digit, which WriteFontTag relies on.
int font_tag_size(int points) {
    static const int limits[] = {10, 12, 14, 18, 24, 36};
    int size = 1;
    for (int limit : limits) {
        if (points < limit) return size;
        ++size;
    }
    return 7;
}

} // namespace

std::string WriteFontTag(std::string_view font_spec, std::string_view color, FontFlags &flags) {
    FontSpecFields f = split_font_spec(font_spec);
    std::string_view face = f.field[0];
    std::string out = "<font face=\"";
    if (face.empty()) {
        out += "Helvetica, sans-serif";
    } else {
        append_attribute_escaped(out, drawn_family_before(face));
        append_attribute_escaped(out, face);
        if (auto fallback = LookupFontFallback(face)) {
            out += ", ";
            out += *fallback;
        }
    }
    out += "\" size=";
    out += static_cast<char>('0' + font_tag_size(leading_number(f.field[1])));
    flags.bold = equals_no_case(f.field[2], "Bold");
    flags.italic = f.field[3] == "1";
    flags.underline = f.field[4] == "1";
    flags.strikeout = f.field[5] == "1";
    if (!color.empty()) {
        std::string &page_color = page_settings().text_color;
        // The first colour used on a page becomes its text colour, and tags of that colour leave
        // the attribute out.
        if (page_color.empty()) page_color = color;
        if (color != page_color) {
            out += " color=\"";
            append_attribute_escaped(out, color);
            out += '"';
        }
    }
    out += '>';
    return out;
}

// Reads the fields in order and returns at the first missing one, so the members from there on
// keep their defaults. A spec that starts with "#" has no face and gets the Helvetica family.
CssFont WriteCssFont(std::string_view font_spec) {
    CssFont font;
    FontSpecFields f = split_font_spec(font_spec);
    int next = 0;
    if (!font_spec.empty() && font_spec[0] == '#') {
        font.family = "Helvetica, sans-serif";
        next = 1;
    } else if (f.count > 0) {
        std::string_view face = f.field[0];
        // A spec without a face names no family: "''" is no CSS font value.
        if (!face.empty()) font.family = drawn_family_before(face) + "'" + std::string(face) + "'";
        if (auto fallback = face.empty() ? std::nullopt : LookupFontFallback(face)) {
            font.family += ", ";
            font.family += *fallback;
        }
        next = 1;
    }
    if (next >= f.count) return font;
    font.size = "10pt";
    bool is_number = false;
    int points = leading_number(f.field[static_cast<std::size_t>(next)], &is_number);
    if (!is_number) points = 8;
    float exact = static_cast<float>(points) * 1.3333334f;
    int pixels = static_cast<int>(exact);
    // Points become pixels at 4/3, rounded up only from two thirds: 10 gives 13, 11 gives 15.
    if (exact - static_cast<float>(pixels) > 0.6f) ++pixels;
    const HtmlSaveState &s = save_state();
    char text[32];
    if (css_build()) {
        if (s.unit == UNIT_PX) {
            font.size = FormatCssLengthText(pixels, UNIT_PX, 0, false);
        } else if (s.unit == UNIT_EM) {
            // One em is taken as 12 points, so 9 points give 0.75em. A unit that none of these
            // branches handles keeps the 10pt set above.
            std::snprintf(text, sizeof text, "%.2fem", points / 12.0);
            font.size = text;
        } else if (s.unit == UNIT_PC || s.unit == UNIT_PT) {
            std::snprintf(text, sizeof text, "%dpt", points);
            font.size = text;
        }
    } else {
        std::snprintf(text, sizeof text, "%dpx", pixels);
        font.size = text;
    }
    if (++next >= f.count) return font;
    if (equals_no_case(f.field[static_cast<std::size_t>(next)], "bold")) font.weight = "bold";
    if (++next >= f.count) return font;
    if (f.field[static_cast<std::size_t>(next)] == "1") font.style = "italic";
    if (++next >= f.count) return font;
    if (f.field[static_cast<std::size_t>(next)] == "1") {
        // Underline wins: strikeout is not looked at when both are set.
        font.decoration = "underline";
        return font;
    }
    if (++next >= f.count) return font;
    if (f.field[static_cast<std::size_t>(next)] == "1") font.decoration = "line-through";
    return font;
}

// Gives the font's point size when strikeout is on, otherwise 0: "Arial#12#Bold#0#0#1" gives 12.
// All six fields must be present.
int GetStrikeoutRuleSize(std::string_view font_spec) {
    FontSpecFields f = split_font_spec(font_spec);
    if (f.count < 6 || f.field[5].empty() || f.field[5][0] != '1') return 0;
    return leading_number(f.field[1]);
}
