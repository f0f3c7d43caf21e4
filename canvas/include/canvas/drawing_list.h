// A canvas loaded from its window definition's drawing list, and written back to one. Each
// entry names a graphic type and either gives the object's own definition or, like a pen
// plotter, bare coordinates: moves to points and then a shape through them.
#pragma once

#include <cstdint>

struct CPR_WIN;
struct GpkObject;
struct SlotPacket;
struct Symbol;

// The pending points shared by all windows; an entry that would add more is refused.
constexpr int PENDING_POINT_LIMIT = 1000;
int PendingPointCount();
void ClearPendingPoints();

// 1 when the canvas was loaded from the definition's slots, 0 when there was nothing to load.
int LoadCanvasFromSlots(CPR_WIN *window, Symbol *definition);
void CreateObjectsFromSlots(CPR_WIN *window, SlotPacket *node, int top_level);
// 1 when handled; 0 for a point-only entry (G_MOVE, G_MOVER) and a refused one.
int CreateObjectFromEntry(CPR_WIN *window, std::uint32_t type, SlotPacket *slot);
// The drawing list of the window's current view written into the target, which then holds
// the number of objects counted.
void WriteCanvasToSlots(CPR_WIN *window, GpkObject *first, Symbol *target, int direction);
// One entry named index + 10000 whose value is the type symbol and whose certification is the
// object's definition (a field's script object); index + step.
int DescribeObject(Symbol *variable, Symbol *type_symbol, const GpkObject *object, int index,
                   int step);
// A hot area of 50 x 50 round (x, y); false for an invalid window.
bool PutHotAreaAt(CPR_WIN *window, int x, int y, Symbol *definition);
