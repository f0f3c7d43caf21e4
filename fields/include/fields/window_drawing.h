// The drawing entry points that painters and canvas editing share: invalidating a window area
// given in canvas units, primitives drawn with an object's pen, and the dotted tracking
// outlines whose position and size the status bar shows in the window's units.
#pragma once

#include "canvas/editing/window_invalidation.h"

#include <cstdint>

struct CPR_WIN;
struct GpkObject;

void DrawObjectLine(CPR_WIN *window, const GpkObject *object, int x1, int y1, int x2, int y2);
void DrawObjectPolyline(CPR_WIN *window, const GpkObject *object, const std::int32_t *points,
                        int count);
void DrawObjectPolygonFill(CPR_WIN *window, const GpkObject *object, const std::int32_t *points,
                           int count);
void DrawObjectCurve(CPR_WIN *window, const GpkObject *object, const std::int32_t *points,
                     int count);
void DrawObjectCurveFill(CPR_WIN *window, const GpkObject *object, const std::int32_t *points,
                         int count);
void DrawObjectBox(CPR_WIN *window, const GpkObject *object, int x1, int y1, int x2, int y2);
void DrawObjectBoxFill(CPR_WIN *window, const GpkObject *object, int x1, int y1, int x2, int y2);
void DrawObjectCircle(CPR_WIN *window, const GpkObject *object, int x1, int y1, int x2, int y2);
void DrawObjectCircleFill(CPR_WIN *window, const GpkObject *object, int x1, int y1, int x2, int y2);
void DrawObjectArc(CPR_WIN *window, const GpkObject *object, const int *six);
void DrawObjectArcFill(CPR_WIN *window, const GpkObject *object, const int *six);

// Tracking outlines (exclusive-or: drawn twice they are gone), in device pixels.
void DrawWindowLine(CPR_WIN *window, int x1, int y1, int x2, int y2);
void DrawWindowPolyline(CPR_WIN *window, const std::int32_t *points, int count);
void DrawWindowRectangle(CPR_WIN *window, int x1, int y1, int x2, int y2);
void DrawWindowEllipse(CPR_WIN *window, int x1, int y1, int x2, int y2);
void DrawWindowArc(CPR_WIN *window, const int *six);
