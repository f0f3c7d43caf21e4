// The small geometric services every editing step uses: rectangles from two corners, the page
// rectangle of a window, grid snap, the direction of a vector and the test whether an object
// lies in or touches a rectangle. Rectangles are left, top, right, bottom.
#pragma once

#include <cstdint>

struct CPR_WIN;
struct GpkObject;

void MakeNormalizedRect(const CPR_WIN *window, std::int32_t *rect, int x1, int y1, int x2, int y2);
// The rectangle moved by the page origin, or as given while an outside context draws.
void SetPageRect(CPR_WIN *window, const std::int32_t *rect);
// From the requested page size and the current view's client area.
void UpdatePageRect(CPR_WIN *window);
// The nearest grid point (a remainder of half the step goes down, negative values toward
// zero); with snapping off or a zero step the point stays.
void SnapToGrid(const CPR_WIN *window, int x, int y, int *out_x, int *out_y);
// The direction in whole degrees, 0 to 359, clockwise on the screen from the positive x axis.
int AngleOfVector(int dx, int dy);
// Inside (touching 0) or overlapping and touching (touching 1), unfilled outlines widened by
// half their line width.
int IsObjectInRect(const CPR_WIN *window, const GpkObject *object, const std::int32_t *rect,
                   int touching);
// The point (from the page's corner) lies in the page, not in its margins.
bool IsPointInPage(const CPR_WIN *window, int x, int y);
// Coordinates below 0 become 0, beyond the page size plus one the page size plus one.
void ClampPointToPage(const CPR_WIN *window, int *x, int *y);
