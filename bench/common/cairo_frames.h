// The timing loop of the Cairo peers: each iteration paints an image surface white, lets
// `draw` draw on it, and flushes it, so that every pixel is written before the next starts.
#pragma once

#include <benchmark/benchmark.h>

#include <cairo.h>

template <class Draw>
void cairo_frames(benchmark::State &state, int width, int height, cairo_antialias_t antialias,
                  Draw draw) {
    cairo_surface_t *surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    for (auto _ : state) {
        cairo_t *cr = cairo_create(surface);
        cairo_set_antialias(cr, antialias);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        draw(cr);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
    }
    cairo_surface_destroy(surface);
}
