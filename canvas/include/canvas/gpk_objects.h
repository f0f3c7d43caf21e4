// Graphic object records of a canvas window: making, copying and freeing them, the window's
// object list, the z-order and the owner of objects placed on container fields.
#pragma once

#include "app/windows/int_range.h"

#include <algorithm>
#include <cstdint>

struct CPR_WIN;
struct GpkList;
struct GpkObject;

enum : std::int32_t { FIELD_TYPE_BUTTON = 1, FIELD_TYPE_CONTAINER = 21 };
enum : std::int32_t { SIDE_MAIN = 1, SIDE_PANEL = 2 };
constexpr std::int32_t TOOL_NONE = 99;

// Null when no record can be had; the window's current drawing style is applied.
GpkObject *NewGpkObject(CPR_WIN *window, std::uint32_t type);
// Null is ignored; does not unlink the object from any list.
void FreeGpkObject(GpkObject *object);
void CopyObjectRecord(CPR_WIN *window, const GpkObject *source, GpkObject *target);
// Replaces the window's object list by an empty one, freeing the old one with its objects.
void InitGpkList(CPR_WIN *window);
// Frees the window's object list, its objects, groups and undo records (window end).
void FreeGpkList(CPR_WIN *window);
void AppendObject(CPR_WIN *window, GpkObject *object);
void UnlinkObject(CPR_WIN *window, GpkObject *object);
// Takes the object out of the list's z-order, leaving it unlinked; the list's ends follow.
void TakeOutOfZOrder(GpkList *list, GpkObject *object);
void ClearCanvas(CPR_WIN *window);
void ResolveObjectOwner(CPR_WIN *window, GpkObject *object);

// The canvas side of objects made now: 1 while the current view is the window's main one.
std::int32_t CurrentCanvasSide(const CPR_WIN *window);
// Coordinates from definitions and drawing lists are kept within COORDINATE_LIMIT page units
// each way, so that sizes, corners and zoomed values cannot overflow. Inline, as every
// corner read or made is held.
inline std::int32_t ClampCoordinate(double value) {
    return held_to_coordinate(value);
}

// Point arrays: engine memory of count pairs; null for a count below 1 or no memory.
std::int32_t *NewPointArray(int count);
// The bounding box of count pairs; all 0 for none. Inline, as every move takes it.
inline void PointBounds(const std::int32_t *points, int count, int *left, int *top, int *right,
                        int *bottom) {
    if (count < 1) {
        *left = *top = *right = *bottom = 0;
        return;
    }
    // In locals: the results may not be stored through on each point.
    std::int32_t l = INT32_MAX, t = INT32_MAX, r = INT32_MIN, b = INT32_MIN;
    for (int i = 0; i < count; ++i) {
        l = std::min(l, points[2 * i]);
        r = std::max(r, points[2 * i]);
        t = std::min(t, points[2 * i + 1]);
        b = std::max(b, points[2 * i + 1]);
    }
    *left = l, *top = t, *right = r, *bottom = b;
}
// The device points from the logical ones through the window's zoom.
void ScaleObjectPoints(CPR_WIN *window, GpkObject *object);
// Every object's device rectangle and points from its page ones at the window's zoom.
void RescaleObjects(CPR_WIN *window);
