// The hit tests the object kinds share: -1 for a miss, any other value for a hit (a line's
// closeness, 0 to 1000).
#pragma once

#include "canvas/kinds/object_kind.h"

struct CPR_WIN;
struct GpkObject;

int CircleOutlineHit(CPR_WIN *window, GpkObject *object, const KindHitPoint &point);
int FilledCircleHit(CPR_WIN *window, GpkObject *object, const KindHitPoint &point);
// Inside the filled outline, even-odd.
int PolygonHit(CPR_WIN *window, GpkObject *object, const KindHitPoint &point);
// On one of the four strips of the outline.
int BoxOutlineHit(CPR_WIN *window, GpkObject *object, const KindHitPoint &point);
int PolylineHit(CPR_WIN *window, GpkObject *object, const KindHitPoint &point);
int LineHit(CPR_WIN *window, GpkObject *object, const KindHitPoint &point);
int TextObjectHit(CPR_WIN *window, GpkObject *object, const KindHitPoint &point);
// The picture's own shape, or its rotation handle when selected.
int ImageObjectHit(CPR_WIN *window, GpkObject *object, const KindHitPoint &point);
