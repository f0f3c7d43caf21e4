// Cairo sources for the peers of the drawing benchmarks: a colour from 0xRRGGBB, and a
// repeating pattern of an 8 x 8 tile.
#pragma once

#include <QImage>

#include <cairo.h>

#include <cstdint>
#include <cstring>

inline void cairo_rgb(cairo_t *cr, std::uint32_t rgb) {
    cairo_set_source_rgb(cr, (rgb >> 16 & 0xFF) / 255.0, (rgb >> 8 & 0xFF) / 255.0,
                         (rgb & 0xFF) / 255.0);
}

// The pattern keeps its own reference to the tile's surface; destroy only the pattern.
inline cairo_pattern_t *cairo_tile_pattern(const QImage &tile_pixels) {
    cairo_surface_t *tile = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 8, 8);
    const QImage rgb = tile_pixels.convertToFormat(QImage::Format_RGB32);
    cairo_surface_flush(tile);
    for (int y = 0; y < 8; ++y)
        std::memcpy(cairo_image_surface_get_data(tile) + y * cairo_image_surface_get_stride(tile),
                    rgb.constScanLine(y), 32);
    cairo_surface_mark_dirty(tile);
    cairo_pattern_t *pattern = cairo_pattern_create_for_surface(tile);
    cairo_surface_destroy(tile);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_NEAREST);
    return pattern;
}
