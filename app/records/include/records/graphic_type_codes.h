// The type codes of canvas objects and drawing-list entries, one table for the canvas, the
// painters and the HTML generator: a filled shape is its outline's code with G_FILLED set.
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
