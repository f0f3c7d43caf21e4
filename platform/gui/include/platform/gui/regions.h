// Clipping regions in device pixels, built as the drawing contexts expect them: right and
// bottom edges lie outside, polygons fill by the given fill mode.
#pragma once

#include "platform/gui/draw_types.h"

#include <QPoint>
#include <QRegion>

QRegion rect_region(const EdgeRect &rect);
QRegion ellipse_region(const EdgeRect &rect);
// ALTERNATE or WINDING.
QRegion polygon_region(const QPoint *points, int count, int fill_mode);
