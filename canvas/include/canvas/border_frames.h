// Borders of fields and boxed objects in the border styles of definitions (plain, double,
// dotted or dashed rectangles, bevels, the design outline of borderless fields), and the
// background and texture behind an object. Device coordinates; widths in device pixels.
#pragma once

#include "platform/gui/draw_types.h"
#include "records/gpk_records.h"

#include <cstdint>
#include <memory>

struct CPR_WIN;
class DrawContext;
class Bitmap;

// `second` and `flag` are accepted for callers' sake and not used.
void DrawBorderFrame(DrawContext *dc, const EdgeRect &rect, ColorRef color, ColorRef second,
                     std::uint32_t style, int line_style, unsigned width, int flag);
void DrawBevelFrame(DrawContext *dc, int left, int top, int right, int bottom, ColorRef color,
                    std::uint32_t style, unsigned width);
// The corner strokes (square) or dots (round) and the evenly spread marks between them of a
// dotted or dashed frame.
void DrawFrameCorners(DrawContext *dc, int left, int top, int right, int bottom, ColorRef color,
                      unsigned width, int length, bool square);
void DrawFrameEdgeMarks(DrawContext *dc, int left, int top, int right, int bottom, ColorRef color,
                        unsigned width, int length, bool square);
// The dotted one-pixel frame around (left - 1, top - 1, right + 2, bottom + 2) that shows a
// borderless field while designing.
void DrawDesignOutline(DrawContext *dc, const EdgeRect &rect);
// The 8 x 8 checkerboard of that frame, for pattern brushes.
std::shared_ptr<const Bitmap> DesignOutlinePattern();

ColorRef DarkenColor(int amount, ColorRef color);
ColorRef LightenColor(int amount, ColorRef color);

// Background then texture, unless the object is transparent; a rectangle of no width stands
// for the object's own device rectangle. Answers 1.
int PaintFieldFrame(CPR_WIN *window, DrawContext *dc, const GpkObject *object,
                    const EdgeRect &rect);
void FillObjectBackground(DrawContext *dc, const GpkObject *object, const EdgeRect &rect);
void PaintObjectTexture(CPR_WIN *window, DrawContext *dc, const GpkObject *object,
                        const EdgeRect &rect);
