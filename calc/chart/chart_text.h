// The texts a chart measures and draws: engine values as owned strings, the conversion for
// the screen, measuring in the field's font, and drawing into rectangles kept inside the
// field.
#pragma once

#include "platform/gui/draw_types.h"

#include <QFont>
#include <QSize>
#include <QString>

#include <string>

struct Symbol;
class DrawContext;

// The value's text as its own string ("" for none), made from a char copy of the value.
std::string ChartValueText(Symbol *value);
// The text of a char or text value with a non-empty string, trailing blanks cut; "" else.
std::string ChartLabelText(Symbol *value);
// True for a char or text value (of any string).
bool IsChartText(Symbol *value);
// "%g" of the value.
std::string FormatChartNumber(double value);
// The engine text converted for output and then for the toolkit.
QString ScreenText(const std::string &text);
QSize ChartTextSize(const QFont &font, const QString &text);
// Draws word-wrapped text into the rectangle after clamping it to the field's rectangle.
void DrawChartText(DrawContext *dc, const QString &text, EdgeRect rect, const EdgeRect &field);
// Writes the text one character under another from (x, y); a double-byte character is one.
void DrawTextColumn(DrawContext *dc, const std::string &text, int x, int y, int step);
