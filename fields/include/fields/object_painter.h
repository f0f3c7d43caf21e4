// The object painter: every canvas object is painted through here, on the screen, into
// exported images and on the printer, in the window's current coordinate mode.
#pragma once

struct CPR_WIN;
struct GpkObject;

// Paints the object when it is live, shown and belongs to the window's current view.
void PaintObjectIfVisible(CPR_WIN *window, GpkObject *object);
// Paints the object when it touches the page rectangle.
void PaintObject(CPR_WIN *window, GpkObject *object);
// 1 when the object's painted area meets the window's page rectangle, else 0.
int ObjectTouchesPageRect(CPR_WIN *window, const GpkObject *object);

// The handles of every selected object and group, and of one object when it or its group is
// selected.
void DrawSelectionHandles(CPR_WIN *window);
void DrawHandlesIfSelected(CPR_WIN *window, GpkObject *object);
