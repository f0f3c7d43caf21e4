// What the object records need of canvas editing: the selection, in-place text editing, the
// groups, the inside test of owners. The hook tables behind them are in editing_hooks.h and
// object_imaging_hooks.h.
#pragma once

#include "canvas/editing/alignment.h"
#include "canvas/editing/groups.h"
#include "canvas/item_rect.h"

#include <QPoint>

struct CPR_FIELD;
struct CPR_WIN;
struct GpkObject;
class QWidget;
struct GpkGroup;
struct Symbol;

void ClearSelection(CPR_WIN *window);
// A right press on a window or field control (point in the caller's client pixels); non-zero
// when the context handling took it, 0 when the caller's own handling (a context menu) runs.
// Canvas views and dialogs give it to the mouse procedure; otherwise "mouse3" of the window
// or field names a procedure or (for a window) a window command.
int SendContextEvent(QWidget *source, CPR_WIN *window, CPR_FIELD *field, unsigned flags,
                     QPoint point);
// Writes a position (a, b) and a size or second point (c, d) into the two status panes that
// show them.
void ShowPositionSizeStatus(CPR_WIN *window, int a, int b, int c, int d);
void EndTextEditing(CPR_WIN *window);
// The group rule of the selection: for an object, its first live group (for a group,
// itself). Asked to select (select true): a selected group is taken out (answer 0); else in
// single mode the selection becomes the group alone, in extend mode the group is pushed unless
// a member is selected (answer 1 when the group was selected). Asked to unselect: 1 when a
// selected group was taken out. An object in no group answers 0, and in single selecting mode
// the selection is cleared first.
int SelectGroup(CPR_WIN *window, void *entry, bool single, bool select);

// Canvas editing services that object messages and geometry edits call.
// Invalidates the object's painted extent on the view of its side, or, while refreshes are
// off, marks it for the matching refreshOn.
void InvalidateObject(CPR_WIN *window, GpkObject *object);
// Moves the object and the objects a container owns; the geometry is written back by the
// geometry edit itself.
void MoveCanvasObject(CPR_WIN *window, GpkObject *object, int dx, int dy);
// The handle (1 the bottom-right corner) moved to (x, y) in page units.
void ResizeCanvasObject(CPR_WIN *window, GpkObject *object, int handle, int x, int y);
// Device bounds of the logical rectangle, widened by half the pen of unfilled lines, arcs,
// polylines and curves wider than 1; 0, 0, 0, 0 for no object.
void GetObjectBounds(CPR_WIN *window, const GpkObject *object, int *left, int *top, int *right,
                     int *bottom);
// Hides or shows the object with the objects a container owns; in design mode the
// definition's "status" says "hide" while it is hidden.
void SetObjectHidden(CPR_WIN *window, GpkObject *object, int hidden);
void LowerObjectToBottom(CPR_WIN *window, GpkObject *object);
void LowerObjectOneLevel(CPR_WIN *window, GpkObject *object);
void RaiseObjectToTop(CPR_WIN *window, GpkObject *object);
void RaiseObjectOneLevel(CPR_WIN *window, GpkObject *object);
// Above (1) or below (0) the object whose definition has that name; nothing when none.
void PlaceObjectRelative(CPR_WIN *window, GpkObject *object, const char *name, int above);
// Takes the object out of the z-order and links it above `below` (the bottom when null).
void RelinkObjectAbove(CPR_WIN *window, GpkObject *object, GpkObject *below);
// Marks a live object that is not locked deleted (kept for undo), with a container's objects,
// as one undo step; 1 deleted (with its twin on a child canvas), 0 refused. A deleted link line
// is then reported to the field layer, which drops its link.
int DeleteCanvasObject(CPR_WIN *window, GpkObject *object);
using LinkLineDeletedHandler = void (*)(CPR_WIN *window, GpkObject *line);
void SetLinkLineDeletedHandler(LinkLineDeletedHandler handler);
// Mode 0 selects the entry (object or group) alone, bits 4 and 8 extend (a selected entry
// is taken out), -1 selects it alone as forced and other negative modes extend as forced
// (hidden and locked entries too, without the group rule). 1 when the entry is selected.
int AddToSelection(CPR_WIN *window, GpkObject *object, int mode);
void RemoveFromSelection(CPR_WIN *window, GpkObject *object);
void UnselectGroup(CPR_WIN *window, GpkGroup *group);
// The union of the selected records' device rectangles into the list's selection rectangle.
void UpdateSelectionRect(CPR_WIN *window);
// One coordinate snapped as SnapToGrid (canvas/editing/page_geometry.h) snaps a point. Axis 0
// is x, 1 is y.
int SnapToGrid(CPR_WIN *window, int value, int axis);
// The slot's first value, when it has one, replaced by the value.
void ReplaceSlot(Symbol *frame, const char *name, Symbol *value, Symbol *certification,
                 Symbol *justification);
// A copy of the font text before its last comma (the whole text without one) becomes the
// object's, its font from the cache; a plain text object's font takes its element's rotation. 1.
int SetObjectFontFromSpec(CPR_WIN *window, GpkObject *object, const char *spec);

// What the window command language asks of canvas editing. The small ones are built here;
// the others stand behind EditingHooks() until canvas editing fills them.
// Appends an object or group to the selection; forced adds a locked or hidden one too.
void AddItemToSelection(CPR_WIN *window, void *item, bool forced);
// The rectangle of a selected object or group, in page units.
ItemRect SelectedItemRect(CPR_WIN *window, void *item);
// The selected objects become deleted, recorded as one undo group.
void DeleteSelection(CPR_WIN *window);
void CutSelection(CPR_WIN *window);
void CopySelection(CPR_WIN *window);
void PasteSelection(CPR_WIN *window);
void FitPageToObjects(CPR_WIN *window, ItemRect rect);
