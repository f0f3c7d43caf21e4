// The truth-table index of a pixel bit is pattern * 4 + source * 2 + destination; a pixel's
// result is the OR of the minterms whose table bit is set, taken over all 24 colour bits at once.
#include "platform/gui/raster_ops.h"

#include "platform/gui/bitmap.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Expects x and y from 0 to 7. The backward diagonal runs from (7, 0) to (0, 7), where the sum is
// 7.
bool hatch_bit(int hatch, int x, int y) {
    switch (hatch) {
    case HS_HORIZONTAL:
        return y == 0;
    case HS_VERTICAL:
        return x == 0;
    case HS_FDIAGONAL:
        return x == y;
    case HS_BDIAGONAL:
        return x + y == 7;
    case HS_CROSS:
        return x == 0 || y == 0;
    case HS_DIAGCROSS:
        return x == y || x + y == 7;
    default:
        return false;
    }
}

// Pixel of a brush at tile position (x, y); `gap` is what hatch gaps and set mono bits take.
QRgb brush_tile_pixel(const Brush &brush, QRgb text, QRgb gap, int x, int y) {
    switch (brush.kind) {
    case Brush::Hatched:
        return hatch_bit(brush.hatch, x, y) ? color_to_rgb(brush.color) : gap;
    case Brush::Pattern: {
        const QImage &p = brush.pattern->image();
        // A pattern smaller than the tile repeats within it and a larger one gives only its top
        // left 8 x 8 pixels. With a width of 3, tile column 7 takes pattern column 1.
        const int px = x % p.width(), py = y % p.height();
        if (brush.pattern->monochrome()) return p.pixelIndex(px, py) ? gap : text;
        // The alpha byte is forced to opaque, whatever the pattern image holds.
        return 0xFF000000u | p.pixel(px, py);
    }
    default:
        return color_to_rgb(brush.color);
    }
}

} // namespace

bool make_brush_tile(const Brush &brush, ColorRef text_color, ColorRef background, QPoint origin,
                     BrushTile &tile) {
    // On failure the tile is left untouched, so the caller must check the result before using it.
    if (brush.kind == Brush::Hollow || (brush.kind == Brush::Pattern && !brush.pattern))
        return false;
    const QRgb text = color_to_rgb(text_color), gap = color_to_rgb(background);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            tile.pixel[y][x] = brush_tile_pixel(brush, text, gap, x, y);
    // The pixels are stored unshifted; the origin is applied when BrushTile::at looks one up.
    tile.origin = origin;
    return true;
}

QImage brush_texture(const Brush &brush, ColorRef text_color, ColorRef background,
                     bool opaque_gaps) {
    QImage texture(8, 8, QImage::Format_ARGB32);
    const QRgb text = color_to_rgb(text_color);
    // Only hatch gaps can become transparent. The set bits of a monochrome pattern take the
    // background colour even when opaque_gaps is false.
    const QRgb gap = opaque_gaps || brush.kind != Brush::Hatched ? color_to_rgb(background) : 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            texture.setPixel(x, y, brush_tile_pixel(brush, text, gap, x, y));
    return texture;
}

QImage brush_texture(const BrushTile &tile) {
    // Without an alpha channel the painter copies the tile as it is, with no conversion.
    QImage texture(8, 8, QImage::Format_RGB32);
    // Rows are copied one at a time through scanLine, 8 pixels of 4 bytes each, because the image
    // owns its own row layout.
    for (int y = 0; y < 8; ++y)
        std::memcpy(texture.scanLine(y), tile.pixel[y], sizeof tile.pixel[y]);
    return texture;
}

// Table 0xCC has bits 2, 3, 6 and 7 set, just the indexes that contain 2, so the result is the
// source. Table 0x5A has bits 1, 3, 4 and 6, where pattern and destination differ, so it gives
// pattern XOR destination.
QRgb rop3_pixel(std::uint32_t rop, QRgb pattern, QRgb source, QRgb destination) {
    const std::uint32_t table = rop >> 16 & 0xFF;
    std::uint32_t result = 0;
    for (int i = 0; i < 8; ++i) {
        if (!(table >> i & 1)) continue;
        // Each term is all ones in the bit positions where the three operands match index i, and
        // zero elsewhere. A colour bit matches exactly one index, so the terms can be ORed without
        // disturbing each other.
        result |= ((i & 4) ? pattern : ~pattern) & ((i & 2) ? source : ~source) &
                  ((i & 1) ? destination : ~destination);
    }
    // The complements above also flip the alpha bits, so the top byte is discarded and set to
    // opaque.
    return 0xFF000000u | (result & 0x00FFFFFFu);
}

// Both images must hold 32-bit pixels, as their rows are accessed as QRgb. Nothing is clipped
// here: the area has to lie inside the destination and, once shifted by source_offset, inside the
// source.
void apply_rop3(QImage &destination, const QRegion &area, std::uint32_t rop, const QImage *source,
                QPoint source_offset, const BrushTile *pattern) {
    // An operand the table ignores is replaced by 0, which cannot change the result and saves
    // reading it. An operand the table needs but that is null also counts as 0, which is black.
    const bool with_source = rop3_uses_source(rop) && source;
    const bool with_pattern = rop3_uses_pattern(rop) && pattern;
    for (const QRect &r : area) {
        for (int y = r.top(); y <= r.bottom(); ++y) {
            auto *d = reinterpret_cast<QRgb *>(destination.scanLine(y));
            // The row pointer is shifted once so that s[x] is the source pixel for destination
            // column x. With an offset of -10, destination column 10 reads source column 0.
            const QRgb *s =
                with_source
                    ? reinterpret_cast<const QRgb *>(source->constScanLine(y + source_offset.y())) +
                          source_offset.x()
                    : nullptr;
            for (int x = r.left(); x <= r.right(); ++x) {
                const QRgb p = with_pattern ? pattern->at(x, y) : 0;
                // The old d[x] is read as the destination operand before the result replaces it.
                d[x] = rop3_pixel(rop, p, s ? s[x] : 0, d[x]);
            }
        }
    }
}

bool rop2_composition(int rop2, QPainter::CompositionMode &mode) {
    using M = QPainter::CompositionMode;
    // The table is indexed by the mix code minus 1, so its order must follow the codes. The R2_NOP
    // entry is never handed out but keeps the later entries in place.
    static constexpr M modes[16] = {
        M::RasterOp_ClearDestination,           // R2_BLACK
        M::RasterOp_NotSourceAndNotDestination, // R2_NOTMERGEPEN
        M::RasterOp_NotSourceAndDestination,    // R2_MASKNOTPEN
        M::RasterOp_NotSource,                  // R2_NOTCOPYPEN
        M::RasterOp_SourceAndNotDestination,    // R2_MASKPENNOT
        M::RasterOp_NotDestination,             // R2_NOT
        M::RasterOp_SourceXorDestination,       // R2_XORPEN
        M::RasterOp_NotSourceOrNotDestination,  // R2_NOTMASKPEN
        M::RasterOp_SourceAndDestination,       // R2_MASKPEN
        M::RasterOp_NotSourceXorDestination,    // R2_NOTXORPEN
        M::CompositionMode_Destination,         // R2_NOP
        M::RasterOp_NotSourceOrDestination,     // R2_MERGENOTPEN
        M::CompositionMode_SourceOver,          // R2_COPYPEN
        M::RasterOp_SourceOrNotDestination,     // R2_MERGEPENNOT
        M::RasterOp_SourceOrDestination,        // R2_MERGEPEN
        M::RasterOp_SetDestination,             // R2_WHITE
    };
    // On failure `mode` keeps its old value; codes outside the table are refused along with
    // R2_NOP.
    if (rop2 < R2_BLACK || rop2 > R2_WHITE || rop2 == R2_NOP) return false;
    mode = modes[rop2 - 1];
    return true;
}

// Each wanted pixel is mapped back to a source pixel, so only `part` is computed, however large
// `to` is. Widening 2 columns to 6 takes source columns 0, 0, 0, 1, 1, 1, and mirrored 1, 1, 1, 0,
// 0, 0.
QImage stretch_pixels(const QImage &source, const QRect &from, QSize to, const QRect &part,
                      bool mirror_x, bool mirror_y) {
    // The loops below read and write rows as QRgb, so other formats are converted first.
    const QImage rgb = source.format() == QImage::Format_RGB32
                           ? source
                           : source.convertToFormat(QImage::Format_RGB32);
    QImage out(part.size(), QImage::Format_RGB32);
    if (out.isNull() || from.isEmpty() || to.isEmpty()) return out;
    // Every row takes the same source columns, -1 outside the source.
    const int width = part.width(), source_width = rgb.width(), source_height = rgb.height();
    std::vector<int> columns(static_cast<std::size_t>(width));
    for (int x = 0; x < width; ++x) {
        // Mirroring counts from the far edge of the full target size, not of `part`, so separately
        // drawn parts still fit together.
        const int column = mirror_x ? to.width() - 1 - (part.left() + x) : part.left() + x;
        // The product is taken in 64 bits because column times width can exceed an int when both
        // are large.
        const int sx = from.left() + int(std::int64_t(column) * from.width() / to.width());
        columns[std::size_t(x)] = sx >= 0 && sx < source_width ? sx : -1;
    }
    // No source row has this number, so the first output row is never copied from a row before it.
    int previous_sy = INT_MIN;
    for (int y = 0; y < part.height(); ++y) {
        const int row = mirror_y ? to.height() - 1 - (part.top() + y) : part.top() + y;
        const int sy = from.top() + int(std::int64_t(row) * from.height() / to.height());
        auto *d = reinterpret_cast<QRgb *>(out.scanLine(y));
        // Enlarging repeats source rows: a row like the one before is copied.
        if (sy == previous_sy) {
            std::memcpy(d, out.constScanLine(y - 1), std::size_t(width) * sizeof(QRgb));
            continue;
        }
        // Set before the range check, so consecutive rows outside the source are copied as well
        // instead of being filled again.
        previous_sy = sy;
        if (sy < 0 || sy >= source_height) {
            // Whatever lies outside the source comes out opaque white, here for a whole row and
            // below for single columns.
            std::fill(d, d + width, 0xFFFFFFFFu);
            continue;
        }
        const auto *s = reinterpret_cast<const QRgb *>(rgb.constScanLine(sy));
        for (int x = 0; x < width; ++x) {
            const int sx = columns[std::size_t(x)];
            d[x] = sx >= 0 ? s[sx] : 0xFFFFFFFFu;
        }
    }
    return out;
}
