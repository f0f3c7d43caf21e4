// A spatial index of each drawing list, kept in step with it, so that finding the objects
// under a point or the fields around an object does not walk the whole z-order. Callers apply
// their own rules to the candidates; the index only narrows them down.
#pragma once

#include <vector>

struct GpkList;
struct GpkObject;

// The list changes: an object linked at the top, one unlinked or freed, one whose device
// rectangle or line width changed, and the whole list rescaled, relinked or freed.
void IndexAppendedObject(GpkList *list, GpkObject *object);
void ForgetIndexedObject(GpkObject *object);
void ReindexObject(GpkObject *object);
void ReindexList(GpkList *list);
void ForgetIndexedList(GpkList *list);

// The objects of the list that, unselected, may be hit within `margin` of the logical point
// (their rectangle and points widened by their line; pictures by the circle they turn in),
// and those of `also` that are in the list, each once, bottom first as the z-order walk
// meets them.
void ObjectsNearLogicalPoint(GpkList *list, int x, int y, int margin,
                             const std::vector<GpkObject *> &also, std::vector<GpkObject *> &out);

// The field objects below the object in the z-order whose device rectangle may hold the
// object's device bounds, nearest first; false when the object is not in the list's z-order
// walk, so that the caller must walk it.
bool FieldsAroundObject(GpkList *list, GpkObject *object, std::vector<GpkObject *> &out);

// The objects of the list that a screen paint of the device area may find to touch it, bottom
// first as the z-order walk meets them: each object whose device rectangle, widened by its line
// (a picture by the circle it turns in), meets the area, and every drawing attribute, field and
// shadowed object. The painter applies its own test to each.
void ObjectsPaintingDeviceRect(GpkList *list, int left, int top, int right, int bottom,
                               std::vector<GpkObject *> &out);
