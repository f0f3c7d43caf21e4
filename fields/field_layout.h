// Where the fields of text and dialog windows go: a flow over a character grid in which each
// field takes the next free cell, wraps when the line is full and is as wide as its label
// asks; and where the caption of a text, numeric or menu field stands. Pure arithmetic on
// pixels; dialog-kind windows halve what comes from cells and add no margin.
#pragma once

#include <cstdint>

struct FieldFlowWindow {
    std::int32_t cellWidth;  // w
    std::int32_t cellHeight; // c; the line distance is c + 2 + c / 2
    std::int32_t width;      // the window layout box's width
    std::int32_t attachSide;
    bool dialog;
};

// The field's layout box as the flow reads and writes it.
struct FieldFlowBox {
    std::int32_t x, y, width, height;
    std::int32_t scale;
    std::int32_t cellWidth; // the field's own font cell width
};

struct FieldFlowItem {
    std::int32_t type;
    const char *label; // may be null
    std::int32_t orientation;
};

struct FieldFlowPlace {
    std::int32_t x, y, width;
};

std::int32_t LineDistance(std::int32_t cell_height);

// Places one field: fills the pixels, may write the box, and moves column and row on.
FieldFlowPlace FlowField(const FieldFlowWindow &window, const FieldFlowItem &item,
                         FieldFlowBox &box, int &column, int &row);

// 1 + the number of line feeds in `lines`; the answer is the longest line's length.
int CountTextLines(const char *text, int *lines);

// The caption of a control at x, y of height h whose text measures cx by cy with an average
// character width a: its rectangle, and how far the control moves right.
struct CaptionPlace {
    std::int32_t left, top, right, bottom;
    std::int32_t controlShift;
};
CaptionPlace PlaceCaption(int x, int y, int height, int cx, int cy, int average, bool menu,
                          bool dialog);
