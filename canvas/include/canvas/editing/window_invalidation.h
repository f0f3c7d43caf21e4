// Invalidating an area of a window's current view.
#pragma once

#include <cstdint>

struct CPR_WIN;

// Without erasing; in canvas windows the rectangle (left, top, right, bottom) is logical and
// is mapped through the window's drawing context (nothing when none can be had).
void InvalidateWindowRect(CPR_WIN *window, const std::int32_t *rect);
