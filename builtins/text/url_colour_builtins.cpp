/*
 * Percent-encodes text for URLs, converts between colour texts and colour numbers, and picks black
 * or white text for a background. The colour built-ins that take a text read it through
 * colour_of_text_argument, where a missing or empty text counts as colour 0.
 */
#include "builtins/text/url_colour_builtins.h"

#include "app/windows/color_text.h"
#include "builtins/builtin_arguments.h"
#include "engine/kelgen.h"
#include "engine/strtst.h"
#include "engine/symbol_types.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr ColorRef TEXT_ON_LIGHT = 0x000000;
constexpr ColorRef TEXT_ON_DARK = 0xFFFFFF;
constexpr float LIGHT_BACKGROUND = 0.4f;
constexpr float BLUE_HUES_FROM = 220.0f;

bool is_url_safe_byte(unsigned char byte) {
    if ((byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
        (byte >= 'a' && byte <= 'z'))
        return true;
    // The zero byte is ruled out first because strchr also finds the ending zero of the list and
    // would call it a safe character.
    return byte != 0 && std::strchr("#&*-./?=;:+$_", byte) != nullptr;
}

void append_percent_hex(std::string &out, unsigned char byte) {
    char buffer[4];
    std::snprintf(buffer, sizeof buffer, "%%%x", byte);
    out += buffer;
}

ColorRef colour_of_text_argument(Symbol *colour) {
    const char *text = text_argument(colour);
    return text && *text ? ColorFromText(text) : 0;
}

} // namespace

std::string UrlEncodeText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // Both bytes of a two-byte character are encoded, even a trail byte that is an ASCII
        // letter by value. Skipping the trail keeps it from being tested as a character or lead
        // byte of its own: 0x83 0x41 gives "%83%41" where 0x83 is a lead byte.
        if (is_mbcs_lead_byte(byte)) {
            // The trail of a lead byte at the end is the ending zero, which is not read past.
            const auto trail = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
            append_percent_hex(out, byte);
            append_percent_hex(out, trail);
            ++i;
        } else if (is_url_safe_byte(byte)) {
            out += static_cast<char>(byte);
        } else {
            append_percent_hex(out, byte);
        }
    }
    return out;
}

std::uint32_t TextColorForBackground(std::uint32_t background) {
    float hue = 0, saturation = 0, lightness = 0;
    RgbToHsl(background, &hue, &saturation, &lightness);
    // Both conditions must hold for black text. A hue of 220 or more gets white text however light
    // it is.
    const bool light = lightness > LIGHT_BACKGROUND && hue < BLUE_HUES_FROM;
    return light ? TEXT_ON_LIGHT : TEXT_ON_DARK;
}

Symbol *bi_url_encode(Symbol *text) {
    if (value_type(text) != TYPE_CHAR) return MUSYM;
    const char *bytes = value_text(text);
    return make_char(UrlEncodeText(bytes ? bytes : "").c_str());
}

Symbol *bi_fgcToNum(Symbol *colour) {
    return make_int(static_cast<std::int32_t>(colour_of_text_argument(colour)));
}

Symbol *bi_numToFgc(Symbol *number) {
    // A value that is not an integer gives the text of colour 0, not an error answer.
    const auto colour =
        value_type(number) == TYPE_INT ? static_cast<ColorRef>(value_int(number)) : 0;
    return make_char(ColorToText(colour));
}

Symbol *bi_bgcToTxc(Symbol *colour) {
    return make_char(ColorToText(TextColorForBackground(colour_of_text_argument(colour))));
}
