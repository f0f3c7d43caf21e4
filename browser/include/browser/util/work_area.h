// Saved window places brought back onto the screens: a rectangle keeps its size and is moved
// into the work area of the attached monitors by four rules, in order: a bottom below the
// area's bottom comes up to it; a right edge beyond the area's right comes back to it; a top
// above the area's top comes down to it; a rectangle wholly left of the area starts at its
// left edge.
#pragma once

#include <QRect>

QRect MoveIntoWorkArea(QRect rect, const QRect &work_area);
