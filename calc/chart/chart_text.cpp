/*
 * Turns engine values into owned strings and puts text on the drawing context. Strings stay in the
 * engine's encoding until they are drawn: ScreenText and DrawTextColumn each run KelOUT
 * themselves, so text must reach them unconverted. Both nil and a null pointer count as no value.
 */
#include "calc/chart/chart_text.h"

#include "fields/field_painter.h"
#include "platform/gui/ansi_text.h"
#include "platform/gui/draw_context.h"
#include "platform/gui/draw_text.h"
#include "platform/gui/fonts.h"

#include "engine/kelgen.h"

#include <algorithm>
#include <cstdio>

std::string ChartValueText(Symbol *value) {
    if (!value || value == nil_symbol()) return {};
    Symbol *text = value_to_char_value(value);
    std::string result;
    if (text) {
        if (const char *s = value_text(text)) result = s;
        // The string is copied before this, as the text belongs to the char value being freed.
        free_value(text);
    }
    return result;
}

bool IsChartText(Symbol *value) {
    if (!value || value == nil_symbol()) return false;
    const int type = value_type(value);
    return type == TYPE_CHAR || type == TYPE_TEXT;
}

std::string ChartLabelText(Symbol *value) {
    if (!IsChartText(value)) return {};
    const char *s = value_text(value);
    std::string text = s ? s : "";
    // A label made only of blanks and tabs ends up empty.
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.pop_back();
    return text;
}

std::string FormatChartNumber(double value) {
    char buffer[64];
    // %g keeps six significant digits, so 1234567 becomes 1.23457e+06.
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

QString ScreenText(const std::string &text) {
    if (text.empty()) return {};
    const char *shown = KelOUT(text.c_str());
    return ansi_to_qstring(shown ? shown : "");
}

QSize ChartTextSize(const QFont &font, const QString &text) {
    return text_extent(font, text);
}

// Left and top are held at 0 or more, right and bottom at the field's; a rectangle left without
// area draws nothing.
void DrawChartText(DrawContext *dc, const QString &text, EdgeRect rect, const EdgeRect &field) {
    rect.left = std::max(rect.left, 0);
    rect.top = std::max(rect.top, 0);
    rect.right = std::min(rect.right, field.right);
    rect.bottom = std::min(rect.bottom, field.bottom);
    if (rect.right <= rect.left || rect.bottom <= rect.top || text.isEmpty()) return;
    DrawTextInContext(dc, text, rect, DT_WORDBREAK | DT_EXTERNALLEADING | DT_NOPREFIX);
}

void DrawTextColumn(DrawContext *dc, const std::string &text, int x, int y, int step) {
    if (text.empty()) return;
    const char *out = KelOUT(text.c_str());
    const std::string shown = out ? out : ""; // the converter reuses its buffer
    for (std::size_t i = 0; i < shown.size();) {
        // At least one byte is taken so that the loop advances, and never more than remain, so a
        // lead byte at the end cannot read past the string. A double-byte character followed by a
        // single one moves i from 0 to 2 to 3, and y by one step each.
        int length = std::max(1, mbcs_char_length(shown.c_str() + i));
        length = int(std::min<std::size_t>(std::size_t(length), shown.size() - i));
        dc->textOut(x, y, ansi_to_qstring(std::string_view(shown).substr(i, std::size_t(length))));
        i += std::size_t(length);
        y += step;
    }
}
