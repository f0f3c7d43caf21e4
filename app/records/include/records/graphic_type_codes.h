// The type codes of canvas objects and drawing-list entries, one table for the canvas, the
// painters and the HTML generator: a filled shape is its outline's code with G_FILLED set. The
// object kinds among them have a row below (what every layer may know of a kind); the canvas's
// row of each kind is in canvas/kinds.
#pragma once

#include <cstdint>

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

// What the HTML generator writes for an object of a kind.
enum GeneratedElement : std::uint8_t {
    GENERATES_NOTHING,
    GENERATES_SHAPE, // drawn into a picture with the shapes around it
    GENERATES_TEXT,
    GENERATES_PICTURE,
    GENERATES_FORM_FIELD,
};

struct GraphicKind {
    std::uint32_t code;
    bool fills; // it has a filled form, its code with G_FILLED set
    GeneratedElement element;
};

inline constexpr GraphicKind GRAPHIC_KINDS[] = {
    {G_LINE, false, GENERATES_SHAPE},       {G_TEXT, false, GENERATES_TEXT},
    {G_CIRCLE, true, GENERATES_SHAPE},      {G_ARC, true, GENERATES_NOTHING},
    {G_BOX, true, GENERATES_SHAPE},         {G_POLYLINE, true, GENERATES_SHAPE},
    {G_CURVE, true, GENERATES_SHAPE},       {G_IMAGE, false, GENERATES_PICTURE},
    {G_BITMAP, false, GENERATES_NOTHING},   {G_HOTAREA, false, GENERATES_NOTHING},
    {G_FIELD, false, GENERATES_FORM_FIELD},
};

// The kind of an object type; null for a type that is no object kind, and for the filled form
// of a kind that has none.
constexpr const GraphicKind *FindGraphicKind(std::uint32_t type) {
    for (const GraphicKind &kind : GRAPHIC_KINDS)
        if (kind.code == shape_of(type)) return (type & G_FILLED) && !kind.fills ? nullptr : &kind;
    return nullptr;
}

constexpr GeneratedElement GeneratedElementOf(std::uint32_t type) {
    const GraphicKind *kind = FindGraphicKind(type);
    return kind ? kind->element : GENERATES_NOTHING;
}
