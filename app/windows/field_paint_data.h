// What painters read of a field record: the field code installs the reader that fills it in;
// until it does, a record tells only its type and the rest keeps the values below.
#pragma once

#include "platform/gui/draw_types.h"

#include <cstdint>
#include <string>

struct CPR_FIELD;

struct FieldPaintData {
    std::int32_t type = 0;
    bool has_control = false; // a live native control paints the field itself
    bool hidden = false;
    bool enabled = true;
    bool password = false;
    bool multi_line = false;
    bool transparent = false;
    std::uint32_t border = 0;       // border style bits
    ColorRef background = 0xFFFFFF; // of the field's layout box
    ColorRef text = 0;              // of the field's layout box
    int line_height = 0;            // of the field's layout box
    EdgeRect rect;                  // the field rectangle
    std::string caption;
};

using FieldPaintReader = void (*)(const CPR_FIELD *field, FieldPaintData *data);
// Gives back the reader installed before.
FieldPaintReader SetFieldPaintReader(FieldPaintReader reader);
FieldPaintData ReadFieldPaintData(const CPR_FIELD *field);
