// A Cairo source colour from 0xRRGGBB, for the peers of the drawing benchmarks.
#pragma once

#include <cairo.h>

#include <cstdint>

inline void cairo_rgb(cairo_t *cr, std::uint32_t rgb) {
    cairo_set_source_rgb(cr, (rgb >> 16 & 0xFF) / 255.0, (rgb >> 8 & 0xFF) / 255.0,
                         (rgb & 0xFF) / 255.0);
}
