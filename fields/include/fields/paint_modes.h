// The three coordinate modes painters work in: screen (device values as they stand), logical
// (unzoomed lines: logical values as they stand) and outside context (printing or export:
// logical values times the window's print factors).
#pragma once

#include "platform/gui/draw_types.h"

#include <cstdint>
#include <vector>

struct CPR_WIN;
struct GpkObject;

bool InScreenMode(const CPR_WIN *window);
bool InOutsideMode(const CPR_WIN *window);

struct ModeRect {
    int x = 0, y = 0, w = 0, h = 0;
};
// The object's rectangle in the window's current mode.
ModeRect ObjectModeRect(const CPR_WIN *window, const GpkObject *object);
// The object's points in the current mode: its own array, or in outside-context mode a
// multiplied copy held in `copy`. Null when the object has none.
const std::int32_t *ObjectModePoints(const CPR_WIN *window, const GpkObject *object,
                                     std::vector<std::int32_t> &copy);
// (x, y, x + w, y + h) of the device rectangle: the rectangle field painters work in.
EdgeRect FieldFormRect(const GpkObject *object);
