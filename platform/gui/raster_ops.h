// Raster operations on surface pixels: the three-operand block transfers evaluated bit by bit
// from their truth table, the brush's 8 x 8 tile they take their pattern from, and the
// painter composition modes that carry the two-operand mixes.
#pragma once

#include "platform/gui/draw_types.h"

#include <QPainter>
#include <QRegion>

#include <cstdint>

// One 8 x 8 repetition of a brush as surface pixels, tile[y][x] lying at brush origin + (x, y)
// modulo 8. Monochrome patterns and hatch gaps take the context's text and background colours.
struct BrushTile {
    QRgb pixel[8][8];
    QPoint origin;
    QRgb at(int x, int y) const { return pixel[(y - origin.y()) & 7][(x - origin.x()) & 7]; }
};

// False for a hollow brush, which has no pixels.
bool make_brush_tile(const Brush &brush, ColorRef text_color, ColorRef background, QPoint origin,
                     BrushTile &tile);
// The tile as an image for a painter's texture brush; hatch gaps are transparent unless
// `opaque_gaps`.
QImage brush_texture(const Brush &brush, ColorRef text_color, ColorRef background,
                     bool opaque_gaps);
// The tile itself as an image for a painter's texture brush; its pixels are all opaque.
QImage brush_texture(const BrushTile &tile);

constexpr bool rop3_uses_source(std::uint32_t rop) {
    const std::uint32_t t = rop >> 16 & 0xFF;
    return ((t >> 2) ^ t) & 0x33;
}
constexpr bool rop3_uses_pattern(std::uint32_t rop) {
    const std::uint32_t t = rop >> 16 & 0xFF;
    return ((t >> 4) ^ t) & 0x0F;
}

// The operation's result for one pixel triple (colour bits only).
QRgb rop3_pixel(std::uint32_t rop, QRgb pattern, QRgb source, QRgb destination);

// Applies `rop` to the destination pixels of `area` (device pixels, already clipped to the
// destination). The source pixel for destination (x, y) is source(x + source_offset.x(),
// y + source_offset.y()); `source` and `pattern` may be null when the operation does not use
// them.
void apply_rop3(QImage &destination, const QRegion &area, std::uint32_t rop, const QImage *source,
                QPoint source_offset, const BrushTile *pattern);

// The composition mode of a two-operand mix; R2_NOP draws nothing and has none (false).
bool rop2_composition(int rop2, QPainter::CompositionMode &mode);

// The `from` rectangle of `source` resized to `to` by nearest pixels, mirrored as asked, as
// a 32-bit image of the `part` of that size that is wanted.
QImage stretch_pixels(const QImage &source, const QRect &from, QSize to, const QRect &part,
                      bool mirror_x, bool mirror_y);
