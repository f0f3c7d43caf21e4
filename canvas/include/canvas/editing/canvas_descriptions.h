// A script variable given one slot per object of the side the current view shows and per
// group and group member: the built-in "w_canvas_get".
#pragma once

struct CPR_WIN;
struct Symbol;

// The variable's slots replaced; objects numbered bottom up from 10000 (backwards: the bottom
// one highest), groups and their members as "G%.4d". Its value becomes the number of entries.
Symbol *DescribeCanvasObjects(CPR_WIN *window, Symbol *variable, int backwards);
