// The fields of a window's side panel: field objects on the window's canvas, on the panel side.
#pragma once

struct CPR_WIN;
struct Symbol;

// The panel object's "field*" objects, and those of its superclasses; 1. Sets the window's
// panelHasFields when it made at least one, and then sizes the panel.
int CreateWindowFields(CPR_WIN *window, Symbol *panel);
