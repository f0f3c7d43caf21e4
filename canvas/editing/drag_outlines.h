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
