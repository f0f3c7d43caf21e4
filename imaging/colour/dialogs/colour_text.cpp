/*
 * Converts between colours and "#RRGGBB" text; parsing accepts digits of either case, and
 * formatting is left to ColorToHexText.
 */
#include "colour_dialogs/colour_text.h"

#include "app/windows/color_text.h"

namespace {

int hex_digit_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

bool ParseHexColor(const char *text, ColorRef *colour) {
    *colour = 0;
    if (!text || text[0] != '#') return false;
    int channels[3] = {};
    for (int i = 0; i < 3; ++i) {
        const int high = hex_digit_value(text[1 + 2 * i]);
        // The low digit is read only after a valid high one, so a short text such as "#12" fails
        // at its terminator and nothing beyond is read.
        const int low = high < 0 ? -1 : hex_digit_value(text[2 + 2 * i]);
        if (low < 0) return false;
        channels[i] = high * 16 + low;
    }
    *colour = make_color(channels[0], channels[1], channels[2]);
    return true;
}

std::string FormatHexColor(ColorRef colour) {
    return ColorToHexText(colour);
}
