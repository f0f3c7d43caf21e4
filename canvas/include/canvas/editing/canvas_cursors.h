// The cursor a canvas shows for what a press would do at a point: resize by which handle,
// rotate, crop, move, copy, draw, type, zoom, or press a hot area.
#pragma once

#include <QPoint>

struct CPR_WIN;

// Sets the cursor for the page point; 1 when set (or kept by the rules), 0 when the default
// cursor should apply.
int SetCanvasCursor(CPR_WIN *window, QPoint page);
// A move drag turns into a copy (32, while Ctrl and Shift are held) or back (31); 1 when it
// switched.
int SwitchMoveCopyCursor(CPR_WIN *window, int target);
