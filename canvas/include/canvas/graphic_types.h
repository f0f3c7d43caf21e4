// The graphic type codes of canvas objects and drawing-list entries, their names, and the line
// and border style names that definitions use.
#pragma once

#include <cstdint>

struct CPR_WIN;
struct Symbol;

enum : std::uint32_t {
    G_MOVE = 0x1,
    G_MOVER = 0x2,
    G_LINE = 0x4,
    G_TEXT = 0x8,
    G_CIRCLE = 0x10,
    G_ARC = 0x20,
    G_BOX = 0x40,
    G_POLYLINE = 0x80,
    G_CURVE = 0x100,
    G_IMAGE = 0x200,
    G_BITMAP = 0x400,
    G_HOTAREA = 0x800,
    G_FIELD = 0x1000,
    G_COLOR = 0x2000,
    G_TEXTCOLOR = 0x4000,
    G_LINE_WIDTH = 0x8000,
    G_LINE_TYPE = 0x10000,
    G_TILE = 0x20000,
    G_FONT = 0x40000,
    G_KFONT = 0x80000,
    G_FUNC = 0x100000,
    G_GROUP = 0x200000,
    G_FILLED = 0x80000000,
    G_BOXFILL = G_BOX | G_FILLED,
    G_CIRCLEFILL = G_CIRCLE | G_FILLED,
    G_ARCFILL = G_ARC | G_FILLED,
    G_POLYFILL = G_POLYLINE | G_FILLED,
    G_CURVEFILL = G_CURVE | G_FILLED,

    // Attributes with a text value; every drawing attribute but G_FUNC; line, circle, box;
    // arc, polyline, curve; image, bitmap; text, image; text, image, field.
    MASK_TEXT_ATTRIBUTES = 0xf6000,
    MASK_DRAWING_ATTRIBUTES = 0xfe000,
    MASK_LINE_CIRCLE_BOX = 0x54,
    MASK_ARC_POLY_CURVE = 0x1a0,
    MASK_IMAGE_BITMAP = 0x600,
    MASK_TEXT_IMAGE = 0x208,
    MASK_TEXT_IMAGE_FIELD = 0x1208,
    MASK_SHAPE = MASK_LINE_CIRCLE_BOX | MASK_ARC_POLY_CURVE,
};

constexpr std::uint32_t shape_of(std::uint32_t type) {
    return type & ~G_FILLED;
}

// Line, circle, arc, box, polyline or curve, outlined or filled.
constexpr bool IsLineOrShape(std::uint32_t type) {
    return (shape_of(type) & MASK_SHAPE) != 0;
}

constexpr bool IsFieldType(std::uint32_t type) {
    return shape_of(type) == G_FIELD;
}

struct GraphicTypeRow {
    const char *name;
    std::uint32_t code;
    Symbol *symbol; // the shared char constant of the name, made on first use
};
// 27 rows, ended by a row of zeros.
extern GraphicTypeRow GraphicTypeTable[];

// 0 for a text that names no type.
std::uint32_t GraphicTypeFromName(const char *name);
// Null for an unknown code.
const char *GraphicTypeName(std::uint32_t code);
// The nil symbol for an unknown code.
Symbol *GraphicTypeSymbol(std::uint32_t code);
// The code of a type name; any other text is applied as set lines and gives 0.
std::uint32_t GraphicTypeOrSetCommands(CPR_WIN *window, const char *text);

struct StyleNameRow {
    const char *name;
    int code;
};
// The names of line styles and of border style bits, each ended by an empty name.
extern const StyleNameRow LineStyleTable[];
extern const StyleNameRow BorderStyleTable[];

// -1 for an unknown name; null for an unknown code.
int LineStyleFromName(CPR_WIN *window, const char *name);
const char *LineStyleName(int code);
int BorderStyleFromName(CPR_WIN *window, const char *name);
// The first name whose bit equals the word's low 16 bits ("default" for 0), null when none.
const char *BorderStyleName(std::uint32_t style);
