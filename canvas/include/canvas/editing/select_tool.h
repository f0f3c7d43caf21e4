// The select tool: a press picks what it hits (an unselected object is only selected), a drag
// shows the move or resize as outlines and the release makes it, Esc drops it. Also the
// drag-point constraints of Shift (lines and squares) and of a kept aspect ratio.
#pragma once

#include <QPoint>

#include <cstdint>

struct CPR_WIN;
struct GpkObject;

// Drag operations of a gesture.
enum : int { DRAG_MOVE = 31, DRAG_COPY = 32, DRAG_RESIZE = 33, DRAG_ROTATE = 34 };

// The tool handler of the select tool (point in page units).
void SelectToolHandler(CPR_WIN *window, std::uint32_t message, QPoint &point, std::uint32_t keys);
// A double click at the view point: a text object under it opens in place, anything else is
// the script's "function" event.
void DoubleClickObject(CPR_WIN *window, QPoint point, std::uint32_t keys);
// 1 when the dragged handle keeps the object's ratio: Shift or Alt, reversed by the Shift
// inversion switch and for a text or field first in the selection; never with Ctrl.
int KeepsAspect(const CPR_WIN *window, std::uint32_t keys);
// With Shift held: onto the horizontal or vertical through the anchor for lines and the line
// tools, onto a diagonal otherwise.
void ConstrainDragPoint(CPR_WIN *window, QPoint anchor, QPoint *point);
// The corner handle dragged from press point keeps the ratio of the object it grips.
void ConstrainResizeAspect(CPR_WIN *window, int handle, QPoint press, QPoint *point);
// In the strip by which a container is moved rather than selected into.
int IsInContainerGrip(const GpkObject *object, int x, int y);
