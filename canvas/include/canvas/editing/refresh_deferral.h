// Repaint requests of canvas changes: the painted extent of an object becomes an invalidated
// rectangle of the view of its side, or, while scripts have refreshes off (a count for the
// whole program), the object is marked and its window queued so that the matching refreshOn
// repaints each window once.
#pragma once

struct CPR_WIN;
struct GpkObject;

// 1 when the object is a member of a live group, whose area was invalidated instead.
int InvalidateObjectGroup(CPR_WIN *window, GpkObject *object);
// Painted at once against the area (corners in any order); nothing while refreshes are off.
void RepaintArea(CPR_WIN *window, int x1, int y1, int x2, int y2);
// As RepaintArea, invalidating the area first.
void InvalidateArea(CPR_WIN *window, int x1, int y1, int x2, int y2);
void RefreshOff();
// Flushes the queue once the count is back to 0. A refreshOn without its refreshOff leaves the
// count at 0, so that refreshes are never stuck off.
void RefreshOn();
int RefreshDeferralCount();
// Queued at most once, in the order windows come.
void DeferWindowRepaint(CPR_WIN *window);
// Before a window record goes: its queue entry goes with it.
void CancelWindowRepaint(CPR_WIN *window);
// True while the window waits in the queue.
bool IsWindowRepaintDeferred(const CPR_WIN *window);
// The live objects marked while refreshes were off, painted as the union of their rectangles.
void RepaintPendingObjects(CPR_WIN *window);
