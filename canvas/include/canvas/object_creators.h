// The object creators that every creation path uses: each makes the record with the window's
// current drawing style, sets its geometry, records the slot it came from, appends it (it is
// then the window's `last`) and repeats itself in the window's redirect window.
#pragma once

#include <cstdint>

struct CPR_WIN;
struct SlotPacket;
struct Symbol;

void NewMoveObject(CPR_WIN *window, int x, int y, SlotPacket *slot);
void NewLineObject(CPR_WIN *window, int x1, int y1, int x2, int y2, SlotPacket *slot);
// Refused when x1 = x2 or y1 = y2.
void NewBoxObject(CPR_WIN *window, std::uint32_t filled, int x1, int y1, int x2, int y2,
                  SlotPacket *slot);
void NewCircleObject(CPR_WIN *window, std::uint32_t filled, int x1, int y1, int x2, int y2,
                     SlotPacket *slot);
void NewHotAreaObject(CPR_WIN *window, int x1, int y1, int x2, int y2, SlotPacket *slot,
                      Symbol *definition);
// The arrays (engine memory of `count` pairs) become the object's; the arc takes three points:
// centre, start and end.
void NewArcObject(CPR_WIN *window, std::uint32_t filled, std::int32_t *points, int count,
                  SlotPacket *slot);
void NewPolylineObject(CPR_WIN *window, std::uint32_t filled, std::int32_t *points, int count,
                       SlotPacket *slot);
void NewCurveObject(CPR_WIN *window, std::uint32_t filled, std::int32_t *points, int count,
                    SlotPacket *slot);
// Kind 2 gives an HTML element, any other a plain one. With x2 or y2 0 the object is sized
// from its text in its font.
void NewTextObject(CPR_WIN *window, int kind, const char *text, int x1, int y1, int x2, int y2,
                   SlotPacket *slot);
// An image object, without picture when none loads.
void NewImageObject(CPR_WIN *window, Symbol *name, const char *file, int x1, int y1, int x2, int y2,
                    const std::int32_t *size, SlotPacket *slot);
// Refused when x1 = x2 or y1 = y2 or the bitmap does not load.
void NewBitmapObject(CPR_WIN *window, const char *bitmap_name, int x1, int y1, int x2, int y2,
                     SlotPacket *slot);
// Refused when x1 = x2 or y1 = y2.
void NewFieldObject(CPR_WIN *window, Symbol *definition, int x1, int y1, int x2, int y2,
                    SlotPacket *slot, int word);

// The arc geometry: the end point on the circle of the start point, the rectangle the
// circle's bounding square (logical values only).
void ComputeArcGeometry(struct GpkObject *object);
