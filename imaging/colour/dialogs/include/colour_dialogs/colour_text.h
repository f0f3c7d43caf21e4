// The colour picker's colour texts: "#rrggbb", two lower-case hexadecimal digits a channel.
#pragma once

#include "platform/gui/draw_types.h"

#include <string>

// True only when '#' is followed by three two-digit hexadecimal fields; the colour is black
// otherwise.
bool ParseHexColor(const char *text, ColorRef *colour);
std::string FormatHexColor(ColorRef colour);
