// The verbs of boxes, circles, polylines and curves beyond the common ones: the filled and
// outlined forms and the fills.
#pragma once

struct CPR_WIN;
struct GpkObject;

// 1 when applied; 0 for arcs and other types and for unknown verbs.
int HandleShapeMessage(CPR_WIN *window, GpkObject *object, const char *text, int write_back);
