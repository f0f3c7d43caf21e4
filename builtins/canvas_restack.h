// Restacking many objects at once: each is relinked in the z-order on its own, and the
// list's index and the views follow once, after the last (the one-object services would
// rebuild the index and repaint for every object).
#pragma once

#include <vector>

struct CPR_WIN;
struct GpkList;
struct GpkObject;

// Takes the object out of the z-order and links it directly above `below` (the bottom when
// null); nothing when it is `below` itself.
void LinkObjectAbove(GpkList *list, GpkObject *object, GpkObject *below);
// After the moves: the index is rebuilt when next asked and the window's canvas views are
// invalidated whole, once; while refreshes are off the objects are marked for the matching
// refreshOn instead, as single changes are.
void FinishRestacking(CPR_WIN *window, const std::vector<GpkObject *> &objects);
