// What the canvas view paints of a page, in three layers: the page (its colour, gradient, tile
// or background picture, the grid and the margin marks), the window's objects through the
// object painter, and the surroundings of the page (the workspace colour and the page frame).
// No window shows rulers, so none are painted.
#pragma once

#include "platform/gui/draw_types.h"

struct CPR_WIN;
class DrawContext;

// Modes of PaintWindowObjects besides those of app/canvas_view_services.h.
constexpr int PAINT_OBJECTS_NO_HANDLES = 3;
constexpr int PAINT_SELECTED_OBJECTS = 5;

// Grid style bits; both together draw dots.
constexpr unsigned GRID_VERTICAL_LINES = 1;
constexpr unsigned GRID_HORIZONTAL_LINES = 2;

// The grey that stands for a pure white workspace colour around the page.
constexpr ColorRef PAGE_SURROUNDINGS_GREY = 0x646464;

// The page layer of the area being painted (the window's page rectangle).
void PaintPageArea(CPR_WIN *window, DrawContext *dc);
// Mode 1 paints every object from the bottom of the z-order up and the selection handles,
// mode 3 every object without handles, mode 5 only the selected objects and the members of
// selected groups; other modes the topmost object. The child canvas follows the same way.
void PaintWindowObjects(int mode, CPR_WIN *window);
// The workspace colour right of and below the page (and left and above it when the page is
// scrolled into the client), and a black frame around the page; only for a page of a set size
// in the page view or the page input view.
void PaintPageSurroundings(CPR_WIN *window, DrawContext *dc);

// The pieces of the page layer: one background kind, then the grid dots; the margin marks.
// `page` is the page rectangle, `area` the part of it being painted.
void PaintPageGradient(CPR_WIN *window, DrawContext *dc, const EdgeRect &page,
                       const EdgeRect &area);
void PaintPageTile(CPR_WIN *window, DrawContext *dc, const EdgeRect &page, const EdgeRect &area);
void PaintPageBackgroundImage(CPR_WIN *window, DrawContext *dc, const EdgeRect &page,
                              const EdgeRect &area);
void PaintPageMargins(CPR_WIN *window, DrawContext *dc, const EdgeRect &page, const EdgeRect &area);
