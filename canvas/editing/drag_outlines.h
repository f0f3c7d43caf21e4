// The outlines a drag shows: an object resized by one handle (or scaled about an origin) and
// an object moved with its top-left on the grid. Drawn by inversion: drawn twice, they are
// gone. Points and displacements in view pixels.
#pragma once

struct CPR_WIN;
struct GpkObject;

// (x, y) the displacement of the handle, or with scaled the origin of the factors.
void DrawResizeOutline(CPR_WIN *window, GpkObject *object, int handle, int x, int y, bool scaled,
                       double sx, double sy);
void DrawMoveOutline(CPR_WIN *window, GpkObject *object, int dx, int dy);
// A text, numeric or menu field whose painted content starts elsewhere than its device x: its
// outline and kept ratio follow the painted rectangle (extent_left to extent_bottom).
bool PaintedElsewhere(const GpkObject *object);
// The rubber figure of the current tool between two view points: a line for the line, arc,
// polygon, curve and link tools, an ellipse for circles, a rectangle otherwise.
void DrawToolFeedback(CPR_WIN *window, int x1, int y1, int x2, int y2);
