/*
 * Passes drawing calls on to the shared primitives in two families. The DrawObject calls hand over
 * a GpkObject and, where the primitive takes a mode, NORMAL; the DrawWindow calls hand over no
 * object and TRACKING, then show the figure's numbers through show_status.
 */
#include "fields/window_drawing.h"

#include "app/windows/cpr_win.h"
#include "canvas/draw_primitives.h"
#include "canvas/editing_seams.h"

#include "platform/gui/draw_context.h"

#include <QRect>
#include <QWidget>

#include <cstdlib>

namespace {
constexpr int NORMAL = 0, TRACKING = 1;

// a and c are x values, b and d y values; each pair is unscaled on its own axis before it is
// shown.
void show_status(CPR_WIN *w, int a, int b, int c, int d) {
    ShowPositionSizeStatus(w, w->UnscaleX(a), w->UnscaleY(b), w->UnscaleX(c), w->UnscaleY(d));
}
} // namespace

void DrawObjectLine(CPR_WIN *w, const GpkObject *o, int x1, int y1, int x2, int y2) {
    DrawLinePrimitive(w, o, x1, y1, x2, y2, NORMAL);
}
void DrawObjectPolyline(CPR_WIN *w, const GpkObject *o, const std::int32_t *points, int count) {
    DrawPolylinePrimitive(w, o, points, count, NORMAL);
}
void DrawObjectPolygonFill(CPR_WIN *w, const GpkObject *o, const std::int32_t *points, int count) {
    DrawPolygonFillPrimitive(w, o, points, count);
}
void DrawObjectCurve(CPR_WIN *w, const GpkObject *o, const std::int32_t *points, int count) {
    DrawCurvePrimitive(w, o, points, count);
}
void DrawObjectCurveFill(CPR_WIN *w, const GpkObject *o, const std::int32_t *points, int count) {
    DrawCurveFillPrimitive(w, o, points, count);
}
void DrawObjectBox(CPR_WIN *w, const GpkObject *o, int x1, int y1, int x2, int y2) {
    DrawBoxPrimitive(w, o, x1, y1, x2, y2, NORMAL);
}
void DrawObjectBoxFill(CPR_WIN *w, const GpkObject *o, int x1, int y1, int x2, int y2) {
    DrawBoxFillPrimitive(w, o, x1, y1, x2, y2);
}
void DrawObjectCircle(CPR_WIN *w, const GpkObject *o, int x1, int y1, int x2, int y2) {
    // The primitive takes a width and height, not a second corner: (10, 20) to (50, 40) becomes 40
    // by 20.
    DrawCirclePrimitive(w, o, x1, y1, x2 - x1, y2 - y1, NORMAL);
}
void DrawObjectCircleFill(CPR_WIN *w, const GpkObject *o, int x1, int y1, int x2, int y2) {
    DrawCircleFillPrimitive(w, o, x1, y1, x2 - x1, y2 - y1);
}
// p must hold six numbers, which are passed on in their order.
void DrawObjectArc(CPR_WIN *w, const GpkObject *o, const int *p) {
    DrawArcPrimitive(w, o, p[0], p[1], p[2], p[3], p[4], p[5], NORMAL);
}
void DrawObjectArcFill(CPR_WIN *w, const GpkObject *o, const int *p) {
    DrawArcFillPrimitive(w, o, p[0], p[1], p[2], p[3], p[4], p[5]);
}

void DrawWindowLine(CPR_WIN *w, int x1, int y1, int x2, int y2) {
    DrawLinePrimitive(w, nullptr, x1, y1, x2, y2, TRACKING);
    show_status(w, x1, y1, x2, y2);
}

void DrawWindowPolyline(CPR_WIN *w, const std::int32_t *points, int count) {
    // Without a point there is nothing to read for the status below.
    if (count < 1) return;
    DrawPolylinePrimitive(w, nullptr, points, count, TRACKING);
    // Points are x, y pairs and count is in pairs: with 3 points the last begins at index 4.
    const std::int32_t *last = points + 2 * (count - 1);
    show_status(w, points[0], points[1], last[0], last[1]);
}

void DrawWindowRectangle(CPR_WIN *w, int x1, int y1, int x2, int y2) {
    DrawBoxPrimitive(w, nullptr, x1, y1, x2, y2, TRACKING);
    // Shows a size instead of an end point, counting both edges: x from 10 to 19 gives 10, in
    // either direction.
    show_status(w, x1, y1, std::abs(x2 - x1) + 1, std::abs(y2 - y1) + 1);
}

void DrawWindowEllipse(CPR_WIN *w, int x1, int y1, int x2, int y2) {
    DrawCirclePrimitive(w, nullptr, x1, y1, x2 - x1, y2 - y1, TRACKING);
    show_status(w, x1, y1, x2, y2);
}

void DrawWindowArc(CPR_WIN *w, const int *p) {
    DrawArcPrimitive(w, nullptr, p[0], p[1], p[2], p[3], p[4], p[5], TRACKING);
    // Only the last two pairs are shown.
    show_status(w, p[2], p[3], p[4], p[5]);
}
