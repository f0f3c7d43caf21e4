// Geometry edits of graphic objects after creation: moving by an offset (with grid snap),
// moving or scaling a handle or a point, and the device values recomputed from the logical
// ones. In a canvas window the point slots of the object's definition follow.
#pragma once

struct CPR_WIN;
struct GpkObject;

enum : int { GEOMETRY_SET = 0, GEOMETRY_MOVE = 1, GEOMETRY_SCALE = 2 };

// Objects whose lock is 0 or 2 and that have device points.
void MoveObjectBy(CPR_WIN *window, GpkObject *object, int dx, int dy);
// Mode 0 sets the handle (or point) to (x, y), 1 moves it by (x, y), 2 scales the object about
// the origin (x, y) by the factors. Locked objects are left alone.
void EditObjectGeometry(CPR_WIN *window, GpkObject *object, int handle, int x, int y,
                        double factor_x, double factor_y, int mode);
void UpdateObjectDeviceGeometry(CPR_WIN *window, GpkObject *object);
// The point slots the object's definition has are set to its points (a canvas window's own
// objects only, never a fake one), so that the saved page keeps where the object stands.
void RewriteObjectPoints(CPR_WIN *window, GpkObject *object);
// Moves the corners of a rectangle (x1, y1)-(x2, y2) that a drag of handle 0-3 (corners) or 6-7
// (left and right middles) by (dx, dy) moves; the top and bottom middles (4, 5) are left to the
// caller, which may hold them to a least height.
void MoveHandleCorners(int handle, int dx, int dy, int &x1, int &y1, int &x2, int &y2);
