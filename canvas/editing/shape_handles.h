// The handle drawings the object kinds share; a and b are the object's first two device points.
#pragma once

#include <QPoint>

struct CPR_WIN;
struct GpkObject;
class DrawContext;

// The two ends.
void DrawLineHandles(CPR_WIN *window, DrawContext *dc, GpkObject *object, QPoint a, QPoint b);
// One handle on every point.
void DrawPointListHandles(CPR_WIN *window, DrawContext *dc, GpkObject *object, QPoint a, QPoint b);
// Every point, or the locked form for a fake-locked object.
void DrawPolylineObjectHandles(CPR_WIN *window, DrawContext *dc, GpkObject *object, QPoint a,
                               QPoint b);
// The eight handles of the rectangle, or the locked form for a fake-locked object.
void DrawFrameHandles(CPR_WIN *window, DrawContext *dc, GpkObject *object, QPoint a, QPoint b);
// Around the painted extent of a text-like field, else around its rectangle.
void DrawFieldObjectHandles(CPR_WIN *window, DrawContext *dc, GpkObject *object, QPoint a,
                            QPoint b);
void DrawImageObjectHandles(CPR_WIN *window, DrawContext *dc, GpkObject *object, QPoint a,
                            QPoint b);
void DrawTextObjectHandles(CPR_WIN *window, DrawContext *dc, GpkObject *object, QPoint a, QPoint b);
