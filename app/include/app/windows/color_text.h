// Colours written as text: "#" and six hexadecimal digits (red, green, blue), a system colour
// name in capitals, or a name of the named colour table in any case.
#pragma once

#include "platform/gui/system_tables.h"

#include <cstdint>

struct Symbol;

// True when the text was understood; the colour is always set (black when not).
bool ParseColorSpec(const char *text, ColorRef *color);
ColorRef ColorFromText(const char *text);
// The first table name of exactly that colour, else "#rrggbb"; a buffer of its own that the
// next call overwrites.
const char *ColorToText(ColorRef color);
// "#rrggbb" in another buffer of its own.
const char *ColorToHexText(ColorRef color);
// Hue in degrees (pure red 360), saturation and lightness from 0 to 1; always true.
bool RgbToHsl(ColorRef color, float *hue, float *saturation, float *lightness);
// The colour of a char or text value with red in the third byte, as pages write colours; 0 for
// an empty text or any other value.
std::int32_t ColorValueToRgbNumber(Symbol *value);
