// What the object painter asks of the imaging code (drop shadows, pictures, bitmaps), of canvas
// editing (selection handles) and of the field code (charts, labels, containers, the painters
// of each field type). Each side installs its entries; an entry no side installed holds a
// default that reports and draws nothing.
#pragma once

#include "platform/gui/draw_types.h"

#include <cstdint>

struct CPR_WIN;
struct CPR_FIELD;
struct GpkObject;
struct GpkGroup;
class Bitmap;
class CPV2_Image;
class DrawContext;
class ObjectShadow;

struct ObjectPainterHooks {
    // Drop shadows: in force, offsets, the rectangle (left, top, right, bottom) widened to take
    // the shadow in, the rendered image's size and its drawing into the rectangle.
    bool (*shadowInForce)(const ObjectShadow *) = nullptr;
    void (*shadowOffsets)(const ObjectShadow *, int *dx, int *dy) = nullptr;
    void (*extendByShadow)(ObjectShadow *, CPR_WIN *, std::int32_t *rect) = nullptr;
    void (*shadowImageSize)(const ObjectShadow *, int *width, int *height) = nullptr;
    void (*drawShadow)(ObjectShadow *, DrawContext *, const std::int32_t *rect) = nullptr;
    // Pictures: the bounds of the rotated picture (rectangle in and out), its crop rectangle,
    // and its drawing into the window's context (crop null for the whole picture).
    void (*rotatedBounds)(CPV2_Image *, std::int32_t *rect) = nullptr;
    void (*cropRect)(CPV2_Image *, std::int32_t *rect) = nullptr;
    void (*drawImage)(CPR_WIN *, CPV2_Image *, int x, int y, int width, int height,
                      const std::int32_t *crop, bool scale) = nullptr;
    void (*stretchBitmap)(CPR_WIN *, Bitmap *, int x, int y, int width, int height) = nullptr;
    // Selection handles of an object and of a group.
    void (*drawObjectHandles)(CPR_WIN *, GpkObject *) = nullptr;
    void (*drawGroupHandles)(CPR_WIN *, GpkGroup *) = nullptr;
    // The members of a group, as painting the selection paints them.
    void (*paintGroupMembers)(CPR_WIN *, GpkGroup *) = nullptr;
    // A chart field's live control draws the chart into the rectangle.
    void (*drawChart)(CPR_WIN *, const CPR_FIELD *, DrawContext *, const EdgeRect &) = nullptr;
    // A calc field's live sheet prints its cells into the rectangle; false when the field has
    // no sheet view to print.
    bool (*drawCalc)(CPR_WIN *, const CPR_FIELD *, DrawContext *, const EdgeRect &) = nullptr;
    // The label painter given the field record; the container painter.
    void (*paintLabelOfField)(CPR_WIN *, DrawContext *, GpkObject *, const CPR_FIELD *) = nullptr;
    void (*paintContainer)(CPR_WIN *, DrawContext *, GpkObject *) = nullptr;
    // True while the current view runs a page transition.
    bool (*pageTransitionRunning)(CPR_WIN *) = nullptr;
};
ObjectPainterHooks &PainterHooks();
// Fills the empty entries with their reporting defaults.
void CompleteObjectPainterHooks(ObjectPainterHooks &hooks);

// The painter of one field type (codes 0 to 31).
using FieldTypePainter = void (*)(CPR_WIN *window, DrawContext *dc, GpkObject *object);
// Gives back the painter installed before; types out of range are ignored. A type without a
// painter has one that reports and draws nothing.
FieldTypePainter SetFieldTypePainter(int type, FieldTypePainter painter);
FieldTypePainter FieldTypePainterOf(int type);
