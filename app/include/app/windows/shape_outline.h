// The box behind a canvas object or a field: filled in its background colour and outlined in
// its border style, with the colours and transparent flag of the field when it shows one.
#pragma once

#include "platform/gui/draw_types.h"

struct GpkObject;
class DrawContext;

// The inclusive box left..right, top..bottom.
void DrawShapeOutline(DrawContext *dc, int left, int top, int right, int bottom,
                      const GpkObject *object);

// Control edges around the box, its inside filled with `fill` unless hollow: 0 sunken and 1
// raised (grown by 2), 2 a black rectangle grown by 1, 5 a groove on the box itself; other
// styles draw nothing. The previous pen and brush are kept.
enum : int { EDGE_SUNKEN = 0, EDGE_RAISED = 1, EDGE_BLACK_FRAME = 2, EDGE_ETCHED = 5 };
void DrawBorderStyle(DrawContext *dc, int left, int top, int right, int bottom, ColorRef fill,
                     int style, bool hollow);
