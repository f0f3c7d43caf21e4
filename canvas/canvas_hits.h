// What event dispatch asks of canvas editing: the page test, the object and group under a
// point, the selection test and the rectangle of a group.
#pragma once

#include "canvas/editing/hit_tests.h"
#include "canvas/editing/page_geometry.h"

#include <cstdint>

struct CPR_WIN;
struct GpkObject;
struct GpkGroup;

// Every type from a line to a field, outlined or filled.
constexpr std::uint32_t MASK_TRACKABLE = 0x80001FFC;

// A group (with selected_only one of the selection) whose zoomed rectangle, widened by 5,
// holds the point.
GpkGroup *FindGroupAt(CPR_WIN *window, int x, int y, bool selected_only);
// The object or group is in the window's selection list.
bool IsObjectSelected2(const CPR_WIN *window, const void *item);
// Left, top, right, bottom in page units: the union of the members' rectangles.
void GetGroupRect(const GpkGroup *group, std::int32_t *rect);
// The item after this one in a selection list, which holds objects and groups.
void *NextSelected(const void *item);
