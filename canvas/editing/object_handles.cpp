#include "canvas/editing/object_handles.h"

#include "app/windows/cpr_win.h"
#include "canvas/canvas_hits.h"
#include "canvas/editing/hit_tests.h"
#include "canvas/editing/image_handle_seams.h"
#include "canvas/editing/mouse_handler.h"
#include "canvas/editing/page_geometry.h"
#include "canvas/editing/selection.h"
#include "canvas/editing/shape_handles.h"
#include "canvas/editing_seams.h"
#include "canvas/gpk_objects.h"
#include "canvas/graphic_types.h"
#include "canvas/handle_markers.h"
#include "canvas/kinds/object_kind.h"
#include "canvas/text_element.h"
#include "platform/gui/bitmap.h"
#include "platform/gui/draw_context.h"
#include "platform/gui/draw_lease.h"
#include "platform/gui/draw_types.h"
#include "records/field_type_codes.h"
#include "records/gpk_records.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int DIAMOND_RADIUS = 6;
constexpr std::uint32_t NOT_SELECTABLE_BY_BAND = 0xFE000;

QPoint point_at(const std::int32_t *points, int i) {
    return {points[2 * i], points[2 * i + 1]};
}

int middle_of(int a, int b) {
    return std::min(a, b) + std::abs(a - b) / 2;
}

bool is_text_like_field(const GpkObject *o) {
    return shape_of(o->type) == G_FIELD &&
           (o->field_type == FIELD_TEXT || o->field_type == FIELD_NUMERIC ||
            o->field_type == FIELD_MENU);
}

bool has_painted_extent(const GpkObject *o) {
    return is_text_like_field(o) && o->extent_left != -1;
}

// Handles by the point list rather than by the rectangle.
bool uses_point_handles(const GpkObject *o) {
    const std::uint32_t s = shape_of(o->type);
    return o->count != 2 || s == G_LINE || s == G_POLYLINE || s == G_ARC || s == G_CURVE ||
           s == G_IMAGE || s == G_TEXT;
}

bool only_selected(const CPR_WIN *w, const GpkObject *o) {
    return w->gpkList && w->gpkList->selection == o && !o->sel_next;
}

bool side_is_current(const CPR_WIN *w, const GpkObject *o) {
    return (o->side == SIDE_MAIN && w->view == w->activeView) ||
           (o->side == SIDE_PANEL && w->view == w->panelView);
}

// The one-pixel checkerboard of the resource library's pattern bitmap, rows padded to 16 bits.
const Brush &checkerboard_brush() {
    static const std::uint8_t rows[] = {0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0,
                                        0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0};
    static const Brush brush = pattern_brush(create_mono_bitmap(8, 8, rows));
    return brush;
}

void select_inside_band(CPR_WIN *w, const GpkObject *band) {
    const std::int32_t rect[4] = {
        std::min(band->points[0], band->points[2]), std::min(band->points[1], band->points[3]),
        std::max(band->points[0], band->points[2]), std::max(band->points[1], band->points[3])};
    for (GpkObject *o = w->gpkList->first; o; o = o->z_next)
        if (o->state != OBJECT_REMOVED && !(o->type & NOT_SELECTABLE_BY_BAND) &&
            IsObjectInRect(w, o, rect, 0))
            AddToSelection(w, o, SELECT_EXTEND_SHIFT);
}

// The pen mix NOT-XOR with the brush as the pen: drawn twice, the frame is gone.
constexpr std::uint32_t PATTERN_NOT_XOR = 0x00A50065;

void draw_band_frame(DrawContext *dc, int left, int top, int right, int bottom) {
    const int w = right - left, h = bottom - top;
    if (w <= 0 || h <= 0) return;
    const Brush saved_brush = dc->selectBrush(checkerboard_brush());
    const QPoint saved_origin = dc->setBrushOrg(QPoint(0, 0));
    dc->patBlt(left, top, w, 1, PATTERN_NOT_XOR);
    if (h > 1) dc->patBlt(left, bottom - 1, w, 1, PATTERN_NOT_XOR);
    if (h > 2) {
        dc->patBlt(left, top + 1, 1, h - 2, PATTERN_NOT_XOR);
        if (w > 1) dc->patBlt(right - 1, top + 1, 1, h - 2, PATTERN_NOT_XOR);
    }
    dc->setBrushOrg(saved_origin);
    dc->selectBrush(saved_brush);
}

void draw_band(CPR_WIN *w, DrawContext *dc, GpkObject *band) {
    DrawRectHandles(dc, point_at(band->dev_points, 0), point_at(band->dev_points, 1), false);
    const int saved_mode = dc->setBkMode(TRANSPARENT);
    const int saved_rop = dc->setRop2(R2_NOTXORPEN);
    draw_band_frame(dc, band->dev_x, band->dev_y, band->dev_x + band->dev_w + 1,
                    band->dev_y + band->dev_h + 1);
    dc->setRop2(saved_rop);
    dc->setBkMode(saved_mode);
    if (w->editState[EDIT_DRAG_OPERATION] == CANVAS_TOOL_MOVE && w->gpkList)
        select_inside_band(w, band);
}

void draw_handles_of_type(CPR_WIN *w, DrawContext *dc, GpkObject *o) {
    const QPoint a = point_at(o->dev_points, 0);
    const QPoint b = o->count > 1 ? point_at(o->dev_points, 1) : a;
    if (shape_of(o->type) == 0) {
        draw_band(w, dc, o);
        return;
    }
    const ObjectKind *kind = FindObjectKind(o->type);
    if (kind && kind->handles) kind->handles(w, dc, o, a, b);
}

bool within(QPoint p, QPoint handle, int reach) {
    return std::abs(p.x() - handle.x()) < reach && std::abs(p.y() - handle.y()) < reach;
}

int find_point_handle(CPR_WIN *w, GpkObject *o, QPoint *p) {
    const std::uint32_t s = shape_of(o->type);
    if (s == G_IMAGE && o->image) {
        int handle = -1;
        return ImageHandles().findHandle(w, o, p, only_selected(w, o), &handle) ? handle : -1;
    }
    if (s == G_TEXT && o->text) {
        ElementPoint at{p->x(), p->y()};
        const int handle = o->text->FindHandleAt(w, o, &at, 0);
        *p = QPoint(at.x, at.y);
        return handle;
    }
    for (int i = 0; i < o->count; ++i)
        if (within(*p, point_at(o->dev_points, i), HANDLE_REACH)) {
            *p = point_at(o->dev_points, i);
            return i;
        }
    return -1;
}

struct Sides {
    int left, top, right, bottom;
};

// A text-like field that painted less than its rectangle is gripped by what it painted.
Sides sides_of(const GpkObject *o, const std::int32_t *points) {
    Sides s{std::min(points[0], points[2]), std::min(points[1], points[3]),
            std::max(points[0], points[2]), std::max(points[1], points[3])};
    if (has_painted_extent(o) && o->extent_left != o->dev_x) {
        s.left = o->extent_left;
        s.right = o->extent_right;
    }
    return s;
}

int container_edge_handle(const Sides &s, QPoint p, int t) {
    const bool across = p.x() > s.left - t && p.x() < s.right + t;
    const bool down = p.y() > s.top - t && p.y() < s.bottom + t;
    if (std::abs(p.y() - s.top) < t && across) return 4;
    if (std::abs(p.y() - s.bottom) < t && across) return 5;
    if (std::abs(p.x() - s.left) < t && down) return 6;
    if (std::abs(p.x() - s.right) < t && down) return 7;
    return -1;
}

// The corners in the order they are tried, then the middles, with their handle numbers.
struct HandleSpot {
    int handle;
    QPoint at;
};
void rect_spots(const Sides &s, HandleSpot *spots) {
    const int mx = s.left + std::abs((s.left - s.right) / 2);
    const int my = s.top + std::abs((s.top - s.bottom) / 2);
    spots[0] = {0, {s.left, s.top}};
    spots[1] = {2, {s.left, s.bottom}};
    spots[2] = {3, {s.right, s.top}};
    spots[3] = {1, {s.right, s.bottom}};
    spots[4] = {4, {mx, s.top}};
    spots[5] = {5, {mx, s.bottom}};
    spots[6] = {6, {s.left, my}};
    spots[7] = {7, {s.right, my}};
}

bool is_container_field(const GpkObject *o) {
    return shape_of(o->type) == G_FIELD && o->field_type == FIELD_TYPE_CONTAINER;
}

} // namespace

void DrawLineHandles(CPR_WIN *, DrawContext *dc, GpkObject *o, QPoint, QPoint) {
    DrawPointHandles(dc, o->dev_points, std::min(o->count, 2), false);
}

void DrawPointListHandles(CPR_WIN *, DrawContext *dc, GpkObject *o, QPoint, QPoint) {
    DrawPointHandles(dc, o->dev_points, o->count, false);
}

void DrawPolylineObjectHandles(CPR_WIN *, DrawContext *dc, GpkObject *o, QPoint, QPoint) {
    if (o->lock == LOCK_FAKE)
        DrawPolylineHandles(dc, o->dev_points, o->count);
    else
        DrawPointHandles(dc, o->dev_points, o->count, false);
}

void DrawFrameHandles(CPR_WIN *, DrawContext *dc, GpkObject *o, QPoint a, QPoint b) {
    if (o->lock == LOCK_FAKE)
        DrawFakeLockHandles(dc, a, b);
    else
        DrawRectHandles(dc, a, b, false);
}

void DrawFieldObjectHandles(CPR_WIN *, DrawContext *dc, GpkObject *o, QPoint a, QPoint b) {
    if (has_painted_extent(o))
        DrawRectHandles(dc, {o->extent_left, o->extent_top}, {o->extent_right, o->extent_bottom},
                        false);
    else
        DrawRectHandles(dc, a, b, false);
}

void DrawImageObjectHandles(CPR_WIN *w, DrawContext *dc, GpkObject *o, QPoint a, QPoint b) {
    if (o->image)
        ImageHandles().drawHandles(w, o, dc, only_selected(w, o));
    else
        DrawRectHandles(dc, a, b, false);
}

void DrawTextObjectHandles(CPR_WIN *, DrawContext *dc, GpkObject *o, QPoint a, QPoint b) {
    if (!o->text) return;
    const ElementPoint tl{a.x(), a.y()}, br{b.x(), b.y()};
    o->text->DrawHandles(dc, &tl, &br, 0, 0);
}

void DrawRectHandles(DrawContext *dc, QPoint c1, QPoint c2, bool highlight) {
    DrawLargeHandleMarker(dc, c1, highlight);
    DrawLargeHandleMarker(dc, c2, highlight);
    DrawLargeHandleMarker(dc, {c2.x(), c1.y()}, highlight);
    DrawLargeHandleMarker(dc, {c1.x(), c2.y()}, highlight);
    const int mx = middle_of(c1.x(), c2.x()), my = middle_of(c1.y(), c2.y());
    DrawHandleMarker(dc, {mx, c1.y()}, highlight);
    DrawHandleMarker(dc, {mx, c2.y()}, highlight);
    DrawHandleMarker(dc, {c1.x(), my}, highlight);
    DrawHandleMarker(dc, {c2.x(), my}, highlight);
}

void DrawPointHandles(DrawContext *dc, const std::int32_t *points, int count, bool highlight) {
    for (int i = 0; i < count; ++i)
        DrawHandleMarker(dc, point_at(points, i), highlight);
}

void DrawPolylineHandles(DrawContext *dc, const std::int32_t *points, int count) {
    if (count <= 0) return;
    DrawEndpointMarker(dc, point_at(points, 0), 1);
    for (int i = 1; i + 1 < count; ++i)
        DrawVertexMarker(dc, point_at(points, i));
    if (count > 1) DrawEndpointMarker(dc, point_at(points, count - 1), 0);
}

void DrawFakeLockHandles(DrawContext *dc, QPoint c1, QPoint c2) {
    for (QPoint p : {c1, c2, QPoint(c2.x(), c1.y()), QPoint(c1.x(), c2.y())})
        DrawEndpointMarker(dc, p, 1);
    const int mx = middle_of(c1.x(), c2.x()), my = middle_of(c1.y(), c2.y());
    for (QPoint p :
         {QPoint(mx, c1.y()), QPoint(mx, c2.y()), QPoint(c1.x(), my), QPoint(c2.x(), my)})
        DrawVertexMarker(dc, p);
}

void DrawGroupRectHandles(DrawContext *dc, QPoint c1, QPoint c2) {
    const int mx = middle_of(c1.x(), c2.x()), my = middle_of(c1.y(), c2.y());
    for (QPoint p : {c1, c2, QPoint(c2.x(), c1.y()), QPoint(c1.x(), c2.y()), QPoint(mx, c1.y()),
                     QPoint(mx, c2.y()), QPoint(c1.x(), my), QPoint(c2.x(), my)})
        DrawDiamondMarker(dc, p);
}

void DrawDiamondMarker(DrawContext *dc, QPoint p) {
    const int x = p.x(), y = p.y(), r = DIAMOND_RADIUS;
    const Brush saved_brush = dc->selectBrush(solid_brush(0xC0C0C0));
    const Pen saved_pen = dc->selectPen(make_pen(PS_SOLID, 1, 0));
    const QPoint diamond[] = {{x - r, y}, {x, y - r}, {x + r, y}, {x, y + r}};
    dc->polygon(diamond, 4);
    dc->selectPen(null_pen());
    dc->selectBrush(solid_brush(0xFFFFFF));
    const QPoint light[] = {{x, y - r},     {x - r, y},     {x, y + r},
                            {x, y + r - 1}, {x - r + 1, y}, {x, y - r + 1}};
    dc->polygon(light, 6);
    dc->selectBrush(solid_brush(0x808080));
    const QPoint shadow[] = {{x, y - r},     {x + r, y},     {x, y + r},
                             {x, y + r - 1}, {x + r - 1, y}, {x, y - r + 1}};
    dc->polygon(shadow, 6);
    dc->selectBrush(saved_brush);
    dc->selectPen(saved_pen);
}

void DrawObjectHandles(CPR_WIN *w, GpkObject *o) {
    if (!o || w->printDC || !side_is_current(w, o) || o->state != OBJECT_LIVE || !o->dev_points ||
        o->count <= 0)
        return;
    DrawContextLease dc(*w);
    if (dc) draw_handles_of_type(w, dc.get(), o);
}

int FindObjectHandle(CPR_WIN *w, GpkObject *o, QPoint *p) {
    if (!o || o->kind != RECORD_OBJECT || !o->dev_points || o->count <= 0) return -1;
    if (uses_point_handles(o)) return find_point_handle(w, o, p);
    const Sides s = sides_of(o, o->dev_points);
    if (is_container_field(o)) {
        HandleSpot corners[8];
        rect_spots(s, corners);
        for (int i = 0; i < 4; ++i)
            if (within(*p, corners[i].at, HANDLE_REACH)) {
                *p = corners[i].at;
                return corners[i].handle;
            }
        return container_edge_handle(s, *p, HANDLE_REACH);
    }
    HandleSpot spots[8];
    rect_spots(s, spots);
    for (const HandleSpot &spot : spots)
        if (within(*p, spot.at, HANDLE_REACH)) {
            *p = spot.at;
            return spot.handle;
        }
    return -1;
}

int HitTestObjectHandles(CPR_WIN *w, GpkObject *o, int x, int y) {
    if (!o || !o->points || o->count <= 0) return HIT_BODY;
    const int t = w->UnscaleX(HIT_TOLERANCE);
    const QPoint p(x, y);
    const std::uint32_t s = shape_of(o->type);
    if (s == G_IMAGE && o->image)
        return ImageHandles().hitTestHandle(w, o, x, y, only_selected(w, o)) == HANDLE_HIT
                   ? HANDLE_HIT
                   : HIT_BODY;
    if (s == G_TEXT && o->text) return o->text->GetHitKind(w, o, x, y, 0);
    if (!uses_point_handles(o)) {
        const Sides sides = sides_of(o, o->points);
        if (is_container_field(o))
            return container_edge_handle(sides, p, t) != -1 ? HANDLE_HIT : HIT_BODY;
        HandleSpot spots[8];
        rect_spots(sides, spots);
        for (const HandleSpot &spot : spots)
            if (within(p, spot.at, t)) return HANDLE_HIT;
        return HIT_BODY;
    }
    for (int i = 0; i < o->count; ++i)
        if (within(p, point_at(o->points, i), t)) return HANDLE_HIT;
    return HIT_BODY;
}

GpkObject *HitTestSelectionHandle(CPR_WIN *w, QPoint p, int *kind) {
    *kind = 0;
    if (!w->gpkList) return nullptr;
    GpkObject *o = FindObjectAt(w, p.x(), p.y(), MASK_TRACKABLE, false);
    if (o) {
        *kind = HitTestObjectHandles(w, o, w->UnscaleX(p.x()), w->UnscaleY(p.y()));
        if (*kind != 0) return o;
    }
    *kind = HIT_BACKGROUND;
    return nullptr;
}
