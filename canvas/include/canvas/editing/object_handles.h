// The handles of selected objects: drawing them by object type (with the rubber band and its
// checkerboard frame), and finding which handle lies under a point. Handles of a two-point
// object: 0 top-left, 1 bottom-right, 2 bottom-left, 3 top-right, 4 top, 5 bottom, 6 left and
// 7 right middle, 8 an image's rotation handle; of a point list, the index of the point.
#pragma once

#include <QPoint>

#include <cstdint>

struct CPR_WIN;
struct GpkObject;
class DrawContext;

// What a point hits: a body, a handle, or (for the selection test) only the background.
enum : int { HIT_BODY = 1, HANDLE_HIT = 2, HIT_BACKGROUND = 4 };
// Device pixels either way of a handle's centre that FindObjectHandle accepts (exclusive).
constexpr int HANDLE_REACH = 8;

void DrawObjectHandles(CPR_WIN *window, GpkObject *object);
void DrawRectHandles(DrawContext *dc, QPoint corner1, QPoint corner2, bool highlight);
// points: count pairs of x, y.
void DrawPointHandles(DrawContext *dc, const std::int32_t *points, int count, bool highlight);
void DrawPolylineHandles(DrawContext *dc, const std::int32_t *points, int count);
void DrawFakeLockHandles(DrawContext *dc, QPoint corner1, QPoint corner2);
void DrawGroupRectHandles(DrawContext *dc, QPoint corner1, QPoint corner2);
void DrawDiamondMarker(DrawContext *dc, QPoint point);

// The handle under the device point (moved onto it), or -1.
int FindObjectHandle(CPR_WIN *window, GpkObject *object, QPoint *point);
// HANDLE_HIT when the logical point lies on a handle, else HIT_BODY.
int HitTestObjectHandles(CPR_WIN *window, GpkObject *object, int x, int y);
// The object under the device point, kind HIT_BODY or HANDLE_HIT; null with HIT_BACKGROUND.
GpkObject *HitTestSelectionHandle(CPR_WIN *window, QPoint point, int *kind);
