// What the canvas view paints of a page: the margin area and the page's background, and the
// window's objects through the object painter. Rulers are not painted yet.
#pragma once

struct CPR_WIN;
class DrawContext;

// The area being painted (the window's page rectangle, page units) in the margin colour, and
// the page in the window's background colour, or its gradient or tile fill.
void PaintPageArea(CPR_WIN *window, DrawContext *dc);
// Mode 1 paints every object from the bottom of the z-order up, mode 2 the topmost one.
void PaintWindowObjects(int mode, CPR_WIN *window);
