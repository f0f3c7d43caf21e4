// What event dispatch asks of canvas editing: the page test, the object and group under a
// point, the selection test and the rectangle of a group.
#pragma once

#include "canvas/editing/groups.h"
#include "canvas/editing/hit_tests.h"
#include "canvas/editing/page_geometry.h"

#include <cstdint>

struct CPR_WIN;
struct GpkObject;
struct GpkGroup;

// Every type from a line to a field, outlined or filled.
constexpr std::uint32_t MASK_TRACKABLE = 0x80001FFC;

// The object or group is in the window's selection list.
bool IsObjectSelected2(const CPR_WIN *window, const void *item);
// The item after this one in a selection list, which holds objects and groups.
void *NextSelected(const void *item);
