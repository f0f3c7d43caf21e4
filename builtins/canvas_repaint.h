// Repainting after the z-order of many objects changed at once.
#pragma once

#include <vector>

struct CPR_WIN;
struct GpkObject;

// The window's canvas views are invalidated whole, once; while refreshes are off the objects
// are marked for the matching refreshOn instead, as single changes are.
void RepaintRestackedObjects(CPR_WIN *window, const std::vector<GpkObject *> &objects);
