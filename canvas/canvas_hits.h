// What event dispatch asks of canvas editing: the page test, the object and group under a
// point, the selection test and the rectangle of a group.
#pragma once

#include "canvas/editing/page_geometry.h"

#include <cstdint>

struct CPR_WIN;
struct GpkObject;
struct GpkGroup;

// Every type from a line to a field, outlined or filled.
constexpr std::uint32_t MASK_TRACKABLE = 0x80001FFC;

// The topmost live, shown, tracked object on the active side (not locked) under the point;
// else the preferred object when the point still hits it; else the selected-first search.
GpkObject *FindTrackableObjectAt(CPR_WIN *window, int x, int y, std::uint32_t mask,
                                 GpkObject *preferred);
// Objects of the selection first, then the z-order from the top; with tracked_only only
// objects whose tracking flag is set.
GpkObject *FindSelectedObjectAt(CPR_WIN *window, int x, int y, std::uint32_t mask,
                                bool tracked_only);
// A group (with selected_only one of the selection) whose zoomed rectangle, widened by 5,
// holds the point.
GpkGroup *FindGroupAt(CPR_WIN *window, int x, int y, bool selected_only);
// The object or group is in the window's selection list.
bool IsObjectSelected2(const CPR_WIN *window, const void *item);
// Left, top, right, bottom in page units: the union of the members' rectangles.
void GetGroupRect(const GpkGroup *group, std::int32_t *rect);
// The item after this one in a selection list, which holds objects and groups.
void *NextSelected(const void *item);
