// Canvas objects with logical and device points, for the hit and handle tests.
#pragma once

#include "canvas_fixture.h"

#include "canvas/gpk_objects.h"

#include <initializer_list>

// Appends an object of the type through the points (x, y pairs), its rectangle their bounds
// (width and height count both edges, as the geometry edits keep them).
inline GpkObject *append_shape(CPR_WIN *window, std::uint32_t type,
                               std::initializer_list<int> coordinates, int line_width = 1) {
    GpkObject *o = NewGpkObject(window, type);
    o->count = int(coordinates.size() / 2);
    o->points = NewPointArray(o->count);
    o->dev_points = NewPointArray(o->count);
    int i = 0;
    for (int c : coordinates)
        o->points[i++] = c;
    int left, top, right, bottom;
    PointBounds(o->points, o->count, &left, &top, &right, &bottom);
    o->x = left, o->y = top, o->w = right - left + 1, o->h = bottom - top + 1;
    o->line_width = line_width;
    ScaleObjectPoints(window, o);
    o->dev_x = window->ScaleX(o->x), o->dev_y = window->ScaleY(o->y);
    o->dev_w = window->ScaleX(o->w), o->dev_h = window->ScaleY(o->h);
    AppendObject(window, o);
    return o;
}
