/*
 * Turns colour texts into ColorRef values and back, and converts colours to HSL and to 0xRRGGBB
 * numbers. A text is tried as a system colour, then as a named colour, and one that starts with
 * "#" only as hexadecimal. The readers share ParseColorSpec, which leaves black behind when
 * nothing matches. The way back searches the same name table and falls back to "#rrggbb".
 */
#include "app/windows/color_text.h"

#include "app/windows/mero_menu.h"
#include "engine/script_values.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <strings.h>

namespace {
// Rows serve both directions, so their order matters. Where rows share a colour, the earlier one
// names it: RGB(45, 128, 180) comes back as "deep_gray", not "deep_blue", and the spellings with a
// space are read but never returned.
struct NamedColor {
    const char *name;
    int red, green, blue;
};

// Looked up from the second row on; the first row is unused, so "black" stands second.
constexpr NamedColor named_colors[] = {
    {"", 0, 0, 0},
    {"black", 0, 0, 0},
    {"white", 255, 255, 255},
    {"grey", 79, 79, 79},
    {"gray", 128, 128, 128},
    {"silver", 192, 192, 192},
    {"blue", 0, 0, 255},
    {"red", 255, 0, 0},
    {"purple", 255, 0, 255},
    {"green", 0, 255, 0},
    {"cyan", 0, 255, 255},
    {"yellow", 255, 255, 0},
    {"deep_grey", 105, 105, 105},
    {"deep_gray", 45, 128, 180},
    {"deep_blue", 45, 128, 180},
    {"deep_red", 128, 0, 0},
    {"deep_purple", 128, 0, 128},
    {"deep_green", 0, 128, 0},
    {"deep_cyan", 0, 128, 128},
    {"deep_yellow", 128, 128, 0},
    {"deep_white", 240, 240, 240},
    {"light_grey", 240, 250, 250},
    {"light_gray", 211, 211, 211},
    {"light_blue", 219, 219, 255},
    {"light_red", 255, 219, 219},
    {"light_purple", 255, 219, 255},
    {"light_green", 219, 255, 219},
    {"light_cyan", 180, 255, 255},
    {"light_yellow", 255, 255, 219},
    {"light_white", 250, 250, 250},
    {"deep grey", 105, 105, 105},
    {"deep gray", 45, 128, 180},
    {"deep blue", 45, 128, 180},
    {"deep red", 128, 0, 0},
    {"deep purple", 128, 0, 128},
    {"deep green", 0, 128, 0},
    {"deep cyan", 0, 128, 128},
    {"deep yellow", 128, 128, 0},
    {"deep white", 240, 240, 240},
    {"light grey", 240, 250, 250},
    {"light gray", 211, 211, 211},
    {"light blue", 219, 219, 255},
    {"light red", 255, 219, 219},
    {"light purple", 255, 219, 255},
    {"light green", 219, 255, 219},
    {"light cyan", 180, 255, 255},
    {"light yellow", 255, 255, 219},
    {"light white", 250, 250, 250},
};

struct SystemColorName {
    const char *name;
    int index;
};

constexpr SystemColorName system_color_names[] = {
    {"BTNFACE", COLOR_BTNFACE},
    {"BTNHIGHLIGHT", COLOR_BTNHIGHLIGHT},
    {"BTNSHADOW", COLOR_BTNSHADOW},
    {"BTNTEXT", COLOR_BTNTEXT},
    {"BACKGROUND", COLOR_BACKGROUND},
    {"CAPTIONTEXT", COLOR_CAPTIONTEXT},
    {"GRAYTEXT", COLOR_GRAYTEXT},
    {"ACTIVEBORDER", COLOR_ACTIVEBORDER},
    {"ACTIVECAPTION", COLOR_ACTIVECAPTION},
    {"APPWORKSPACE", COLOR_APPWORKSPACE},
    {"HIGHLIGHT", COLOR_HIGHLIGHT},
    {"HIGHLIGHTTEXT", COLOR_HIGHLIGHTTEXT},
    {"INACTIVEBORDER", COLOR_INACTIVEBORDER},
    {"INACTIVECAPTION", COLOR_INACTIVECAPTION},
    {"INACTIVECAPTIONTEXT", COLOR_INACTIVECAPTIONTEXT},
    {"MENU", COLOR_MENU},
    {"MENUTEXT", COLOR_MENUTEXT},
    {"SCROLLBAR", COLOR_SCROLLBAR},
    {"WINDOW", COLOR_WINDOW},
    {"WINDOWFRAME", COLOR_WINDOWFRAME},
    {"WINDOWTEXT", COLOR_WINDOWTEXT},
};

// Names must match in exact case, unlike those of named_color: "WINDOW" is found here, "window" is
// not.
bool system_color(const char *text, ColorRef *color) {
    // The script menus' two theme colours.
    if (std::strcmp(text, "SHADESTART") == 0) {
        *color = ThemeGradientStartColor();
        return true;
    }
    if (std::strcmp(text, "SHADEENDUP") == 0) {
        *color = ThemeGradientEndColor();
        return true;
    }
    if (std::strcmp(text, "3DLIGHT") == 0) {
        // A light colour equal to the button face would not stand out from it, so the highlight
        // colour replaces it.
        ColorRef light = GetSysColor(COLOR_3DLIGHT);
        *color = light == GetSysColor(COLOR_BTNFACE) ? GetSysColor(COLOR_BTNHIGHLIGHT) : light;
        return true;
    }
    for (const SystemColorName &entry : system_color_names)
        if (std::strcmp(text, entry.name) == 0) {
            *color = GetSysColor(entry.index);
            return true;
        }
    return false;
}

bool named_color(const char *text, ColorRef *color) {
    for (const NamedColor *entry = named_colors + 1; entry != std::end(named_colors); ++entry)
        if (strcasecmp(text, entry->name) == 0) {
            *color = RGB(entry->red, entry->green, entry->blue);
            return true;
        }
    return false;
}

// "#" and up to six hexadecimal digits, read as a right-aligned 0xRRGGBB.
bool hex_color(const char *text, ColorRef *color) {
    if (text[0] != '#') return false;
    unsigned value = 0;
    int digits = 0;
    // Stops at the first character that is no hexadecimal digit or after six digits, and ignores
    // the rest. Short texts are not widened: "#fff" is 0x000FFF, so red 0, green 15, blue 255, and
    // not white.
    for (const char *p = text + 1; digits < 6 && std::isxdigit(static_cast<unsigned char>(*p));
         ++p, ++digits) {
        char c = static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
        value = value * 16 + static_cast<unsigned>(c <= '9' ? c - '0' : c - 'a' + 10);
    }
    if (digits == 0) return false;
    *color = RGB(int(value >> 16), int(value >> 8), int(value));
    return true;
}

void write_hex(char *buffer, std::size_t size, ColorRef color) {
    std::snprintf(buffer, size, "#%02x%02x%02x", GetRValue(color), GetGValue(color),
                  GetBValue(color));
}
} // namespace

bool ParseColorSpec(const char *text, ColorRef *color) {
    *color = RGB(0, 0, 0);
    if (!text || !*text) return false;
    // Any other text that neither lookup knows still reaches hex_color, which turns it down for
    // lack of "#".
    if (text[0] != '#' && (system_color(text, color) || named_color(text, color))) return true;
    return hex_color(text, color);
}

// The local needs no initial value because ParseColorSpec writes black before it looks at the
// text. Unknown, empty and null texts therefore cannot be told from "black" here.
ColorRef ColorFromText(const char *text) {
    ColorRef color;
    ParseColorSpec(text, &color);
    return color;
}

const char *ColorToText(ColorRef color) {
    // Seven characters and the terminator. The next call for an unnamed colour overwrites the
    // text, so a caller that keeps it must copy it; returned names are constants and stay.
    static char buffer[8];
    for (const NamedColor *entry = named_colors + 1; entry != std::end(named_colors); ++entry)
        if (RGB(entry->red, entry->green, entry->blue) == (color & 0xFFFFFF)) return entry->name;
    write_hex(buffer, sizeof buffer, color);
    return buffer;
}

const char *ColorToHexText(ColorRef color) {
    // Separate from ColorToText's buffer, so one result of each function can be used together.
    static char buffer[8];
    write_hex(buffer, sizeof buffer, color);
    return buffer;
}

// Saturation and lightness run from 0 to 1, hue in degrees up to and including 360; the result is
// always true. The 510 is twice 255, the largest sum of max and min.
bool RgbToHsl(ColorRef color, float *hue, float *saturation, float *lightness) {
    float r = float(GetRValue(color)), g = float(GetGValue(color)), b = float(GetBValue(color));
    float max = std::max({r, g, b}), min = std::min({r, g, b});
    *lightness = (max + min) / 510.0f;
    *hue = 0;
    *saturation = 0;
    // Greys leave here with hue and saturation 0; going on would divide by a zero difference.
    if (max == min) return true;
    float d = max - min;
    *saturation = *lightness <= 0.5f ? d / (max + min) : d / (510.0f - (max + min));
    if (r == max) *hue = (6 + (max - b) / d - (max - g) / d) * 60;
    if (g == max) *hue = (2 + (max - r) / d - (max - b) / d) * 60;
    if (b == max) *hue = (4 + (max - g) / d - (max - r) / d) * 60;
    // Only the red case can pass 360: for (255, 128, 0) it gives (6 + 1 - 127/255) * 60, about
    // 390, which becomes 30. On a tie for the maximum the later case overwrites the earlier with
    // the same angle.
    if (*hue > 360) *hue -= 360;
    return true;
}

std::int32_t ColorValueToRgbNumber(Symbol *value) {
    const char *text = char_or_text_of(value);
    if (!text || !*text) return 0;
    const ColorRef c = ColorFromText(text);
    // ColorRef holds red in its low byte, the number holds it in the high one, so the two swap:
    // RGB(255, 128, 0) is 0x0080FF and becomes 0xFF8000.
    return std::int32_t(((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF));
}
