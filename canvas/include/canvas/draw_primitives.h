// The primitive drawers of canvas shapes: lines, polylines, curves, boxes, circles and arcs,
// outlined and filled, in device coordinates of the window's drawing context. The outlined
// ones also draw the dotted rubber bands of the editing tools (no object, band set). Points
// come as the objects keep them: count pairs of x, y.
#pragma once

#include <QPoint>

#include <cstdint>
#include <vector>

struct CPR_WIN;
struct GpkObject;

void DrawLinePrimitive(CPR_WIN *window, const GpkObject *object, int x1, int y1, int x2, int y2,
                       int band);
void DrawPolylinePrimitive(CPR_WIN *window, const GpkObject *object, const std::int32_t *points,
                           int count, int band);
void DrawCurvePrimitive(CPR_WIN *window, const GpkObject *object, const std::int32_t *points,
                        int count);
void DrawBoxPrimitive(CPR_WIN *window, const GpkObject *object, int x1, int y1, int x2, int y2,
                      int band);
void DrawCirclePrimitive(CPR_WIN *window, const GpkObject *object, int x, int y, int w, int h,
                         int band);
void DrawArcPrimitive(CPR_WIN *window, const GpkObject *object, int cx, int cy, int sx, int sy,
                      int ex, int ey, int band);
void DrawPolygonFillPrimitive(CPR_WIN *window, const GpkObject *object, const std::int32_t *points,
                              int count);
void DrawCurveFillPrimitive(CPR_WIN *window, const GpkObject *object, const std::int32_t *points,
                            int count);
void DrawBoxFillPrimitive(CPR_WIN *window, const GpkObject *object, int x1, int y1, int x2, int y2);
void DrawCircleFillPrimitive(CPR_WIN *window, const GpkObject *object, int x, int y, int w, int h);
void DrawArcFillPrimitive(CPR_WIN *window, const GpkObject *object, int cx, int cy, int sx, int sy,
                          int ex, int ey);

// A curve closes on itself when its ends lie less than 10 pixels apart.
bool CurveIsClosed(const QPoint *points, int count);
// The cubic segments (start, two control points, end) through the points; none for fewer
// than 3 points.
struct CubicSegment {
    QPoint p0, p1, p2, p3;
};
std::vector<CubicSegment> CurveSegments(const QPoint *points, int count, bool closed);
// Each segment flattened into 11 points, in order. `segments` receives their number when
// given.
std::vector<QPoint> FlattenCurve(const QPoint *points, int count, bool closed,
                                 int *segments = nullptr);
