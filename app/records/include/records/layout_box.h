// The placement record of a window or field: position and size, the scale they are given in,
// five colours, the fonts and the metrics of the box's font.
#pragma once

#include "platform/gui/draw_types.h"

#include <cstdint>

struct CPR_WIN;
struct Font;
struct Symbol;

enum : std::int32_t { SCALE_PIXEL = 0, SCALE_CELLS = 1, SCALE_UNITS = 2 };

class LayoutBox {
public:
    explicit LayoutBox(CPR_WIN *owner) : owner(owner) {}

    // Fills the box from the layout slots of a definition; inherited slots go through the
    // superclass chain when `inherit` is set.
    void ReadAttributes(Symbol *definition, bool inherit, bool default_border);
    // Left, top, right, bottom; a negative x or y counts as 0.
    void GetRect(std::int32_t *rect) const;

    CPR_WIN *owner;
    std::int32_t y = 0;
    std::int32_t x = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t scale = 0;
    bool fromCornerPoints = false;
    ColorRef foreground = 0;
    ColorRef background = 0;
    ColorRef border = 0;
    ColorRef text = 0;
    ColorRef highlight = 0;
    Brush backgroundBrush;
    const Font *font = nullptr;
    const char *fontSpec = nullptr; // the engine's text, not copied
    const Font *titleBarFont = nullptr;
    const char *titleBarFontSpec = nullptr;
    std::int32_t charWidth = 0;
    std::int32_t lineHeight = 0;
};
