// A drag that nears an edge: the dragged selection kept inside the active container field, the
// point kept in the panel, and the page view scrolled by two grid steps while the pointer is
// outside it (a timer repeats the move while the pointer stays out). Points in view pixels.
#pragma once

#include <QPoint>

struct CPR_WIN;
struct GpkObject;

// The first active container of the selection, else the last active one below the topmost
// object; null when none.
GpkObject *FindActiveContainer(CPR_WIN *window);
// 1 when an active container other than the selection's head exists (the point may have moved
// to keep the selection dragged from the anchor inside it); else 0.
int ConstrainToActiveContainer(CPR_WIN *window, QPoint anchor, QPoint *point);
// Non-zero when the point was kept in the panel or the view scrolled.
int AutoScrollDuringDrag(CPR_WIN *window, QPoint anchor, QPoint *point);
