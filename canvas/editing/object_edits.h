// The elementary edits of canvas objects beyond those the object messages reach through
// canvas/editing_seams.h: the twin on the child canvas, the attribute objects a resize makes
// redundant, copies, and the reading-order arrangement of an area.
#pragma once

#include <cstdint>

struct CPR_WIN;
struct GpkObject;

// The first object of the child canvas with the object's type and device rectangle, or null.
GpkObject *FindTwinObject(CPR_WIN *child, const GpkObject *object);
// Of two adjacent colour, text colour, line width or font objects of one kind the lower one is
// removed.
void DropRedundantAttributeObjects(CPR_WIN *window);
// A copy at the top of the z-order, moved by the device offset with its position and points on
// the grid, with a definition of its own (keep: with the source's style class); null for a
// null source.
GpkObject *DuplicateObject(CPR_WIN *window, GpkObject *source, int dx, int dy, int keep);
// Links the object into the chain (through its z-order links) by device y, then x; after
// those equal to it.
void InsertByReadingOrder(GpkObject **head, GpkObject *object);
// The free objects wholly inside the device area move, in reading order, to the top.
void ArrangeObjectsInArea(CPR_WIN *window, const std::int32_t *area);
