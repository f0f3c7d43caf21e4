// Measures and numbers: text sizes, font sizes, Roman numerals, angles and CSS lengths.
#pragma once

#include <string>
#include <string_view>

// KelGetTextSize of the program, each text, font spec and box asked of it once per run; the
// values in are the layout box as there.
void MeasureTextSize(const char *text, const char *font_spec, int *width, int *height);
// The text's size in the font its font text names, one less each way; 6 by 8 when it cannot
// be measured.
void MeasureText(const char *text, const char *font_spec, int *width, int *height);
// The size after the first "#" of a font spec (or the whole text without "#"); 10 for none.
int FontSizeFromSpec(std::string_view font_spec);
// -1 for any character that is no Roman digit.
int RomanToInt(std::string_view text);
double PointAngle(double x, double y);
// The length in the unit (px, em, per cent, pt) as a float.
double ConvertLength(int pixels, int unit, int base);
// "%.2fem", "%.2f%%", "%.2fpt", "%dpx" (wider forms when padded).
std::string FormatCssLengthText(int pixels, int unit, int base, bool padded);
// The name padded to 16; pretty: "\n\t" name ": " value ";", compact: name ":" value ";".
std::string FormatCssDeclarationText(std::string_view name, std::string_view value, bool pretty);
