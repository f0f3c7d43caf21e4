// The selection of a canvas window: a list, newest first, of objects and groups linked
// through their selection links, with the union of their device rectangles; the rubber-band
// area; and the active state of container fields.
#pragma once

#include <cstdint>

struct CPR_WIN;
struct GpkObject;

// Bits of AddToSelection's mode that extend the selection instead of replacing it.
constexpr int SELECT_EXTEND_SHIFT = 4, SELECT_EXTEND_CONTROL = 8;
// -1: the entry alone after clearing, as forced (hidden and locked ones too, no group rule).
constexpr int SELECT_FORCED_ALONE = -1;
// -2: the entry added to the selection as forced.
constexpr int SELECT_FORCED_EXTEND = -2;

// The forward link of an entry of the selection list, object or group.
void *NextSelectionEntry(const void *entry);
// 1 when the entry (object or group) is in the window's selection list.
int IsObjectSelected(const CPR_WIN *window, const void *entry);
void RepaintSelection(CPR_WIN *window);
// Brings the objects a container owns, in their order, above it.
void RaiseOwnedObjects(CPR_WIN *window, GpkObject *container, GpkObject *owner);
// A click at the device point activates the container there (and its owners) and deactivates
// the others.
void ActivateContainerAt(CPR_WIN *window, int x, int y);
// The rubber band over the two corners, live and unlocked.
void SetRubberBandRect(CPR_WIN *window, int x1, int y1, int x2, int y2);
// The selection cleared and the rubber band set and finished.
void SetSelectionArea(CPR_WIN *window, int x1, int y1, int x2, int y2);
// Puts an image's rotation handle on the first side (right, bottom, left, top) where it stays
// on the page, or the panel; 1 when the side changed.
int ChooseRotationHandleSide(CPR_WIN *window, GpkObject *object);
// The window whose rubber band marks the area last set, or null.
CPR_WIN *&AreaWindow();
