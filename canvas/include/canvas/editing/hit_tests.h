// Which graphic object lies under a view point: each primitive with its own tolerance, and the
// searches over a canvas in which a selected object wins, clicks pass through the transparent
// pixels of images and locked objects are never found. A test answers -1 for a miss and any
// other value for a hit (for lines the closeness, 0 to 1000).
#pragma once

#include <cstdint>

struct CPR_WIN;
struct GpkObject;
class QWidget;

// Marks the link lines drawn between list fields.
constexpr std::int32_t SUBTYPE_LINK_LINE = 0x80000;
// Added on every side of a selected object's test.
constexpr int HIT_TOLERANCE = 5;

// (x, y) in view pixels; tolerant for selected objects.
int HitTestObject(CPR_WIN *window, GpkObject *object, int x, int y, bool tolerant);
// Twice the area of the triangle of the point and the ends when the point lies in the
// segment's box (widened by 5 when tolerant) and that area is below 1001; else -1.
int PointNearSegment(int px, int py, int x1, int y1, int x2, int y2, bool tolerant);
GpkObject *FindObjectAt(CPR_WIN *window, int x, int y, std::uint32_t mask, bool tracked_only);
GpkObject *FindTrackableObjectAt(CPR_WIN *window, int x, int y, std::uint32_t mask,
                                 GpkObject *previous);
GpkObject *FindLinkLineAt(CPR_WIN *window, int x, int y);
// 0 when the point lies outside the visible pixels of an image object; transparent set when
// the pixel there is transparent. Every other object answers 1.
int ImageHitAtPoint(CPR_WIN *window, GpkObject *object, int x, int y, int *transparent);
// The native control of a field object while the window is in input mode.
QWidget *GetInputFieldControl(const CPR_WIN *window, const GpkObject *object);
