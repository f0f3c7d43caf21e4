/*
 * Finds the canvas object under a device point. HitTestObject unscales the point, hands it to the
 * test of the object's kind and falls back to the rectangle; the tests here answer -1 for a miss
 * and 0 or more for a hit. The Find functions run it over the candidates and settle the winner
 * from selection, locks, stacking order and picture transparency. Device and logical coordinates
 * travel side by side, so mind which pair a helper takes.
 */
#include "canvas/editing/hit_tests.h"

#include "app/windows/cpr_win.h"
#include "canvas/canvas_hits.h"
#include "canvas/editing/image_handle_seams.h"
#include "canvas/editing/object_handles.h"
#include "canvas/editing/shape_hits.h"
#include "canvas/gpk_objects.h"
#include "canvas/graphic_types.h"
#include "canvas/kinds/object_kind.h"
#include "canvas/object_index.h"
#include "canvas/text_element.h"
#include "platform/gui/regions.h"
#include "records/cpr_field.h"
#include "records/gpk_records.h"
#include "records/window_record.h"

#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

constexpr int CLOSENESS_LIMIT = 1001;

// Width and height may be negative, so the corners are sorted first: x 100 with w -40 and widen 3
// gives 57 to 103. A negative widen shrinks the rectangle and can turn it inside out, which
// CircleOutlineHit checks for.
EdgeRect logical_rect_of(const GpkObject *o, int widen) {
    return {std::min(o->x, o->x + o->w) - widen, std::min(o->y, o->y + o->h) - widen,
            std::max(o->x, o->x + o->w) + widen, std::max(o->y, o->y + o->h) + widen};
}

// Left and top inclusive, right and bottom exclusive.
bool edge_rect_holds(const EdgeRect &r, int x, int y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

bool handle_hit(CPR_WIN *w, GpkObject *o, int lx, int ly, bool tolerant) {
    return tolerant && HitTestObjectHandles(w, o, lx, ly) == HANDLE_HIT;
}

int rectangle_hit(CPR_WIN *w, GpkObject *o, int x, int y, int lx, int ly, int t0) {
    // A live input control is tested in device units against its own size; other objects are
    // tested in logical units.
    if (QWidget *control = GetInputFieldControl(w, o)) {
        const QRect client = control->rect().translated(o->dev_x, o->dev_y);
        return client.contains(x, y) ? 1 : -1;
    }
    // A filled box is widened by half its pen, rounded up: line width 5 adds 3 on each side unless
    // the tolerance is larger.
    const int t = o->type == G_BOXFILL ? std::max(t0, (o->line_width + 1) / 2) : t0;
    return edge_rect_holds(logical_rect_of(o, t), lx, ly) ? 1 : -1;
}

bool on_current_side(const CPR_WIN *w, const GpkObject *o) {
    return o->side == CurrentCanvasSide(w);
}

// Locks are left out here because the callers treat them differently.
bool eligible(const CPR_WIN *w, const GpkObject *o, std::uint32_t mask, bool tracked_only) {
    return o->kind == RECORD_OBJECT && o->state == OBJECT_LIVE && !o->hidden && o->shown &&
           (!tracked_only || o->track) && (shape_of(o->type) & shape_of(mask)) != 0 &&
           on_current_side(w, o);
}

// Clicks pass through: outside the picture, or on a transparent pixel of one that detects it.
bool passes_through(CPR_WIN *w, GpkObject *o, int x, int y) {
    int transparent = 0;
    const int inside = ImageHitAtPoint(w, o, x, y, &transparent);
    return inside == 0 || (o->detect_transparency && transparent);
}

// Takes the device point and unscales it, unlike handle_hit, which expects logical coordinates.
bool on_handle(CPR_WIN *w, GpkObject *o, int x, int y) {
    return HitTestObjectHandles(w, o, w->UnscaleX(x), w->UnscaleY(y)) == HANDLE_HIT;
}

} // namespace

int CircleOutlineHit(CPR_WIN *w, GpkObject *o, const KindHitPoint &p) {
    if (handle_hit(w, o, p.lx, p.ly, p.tolerant)) return 1;
    int t = p.tolerance;
    if (p.tolerance < 4 && o->line_width < 4) t = 4;
    const int ring = std::max(t, o->line_width);
    const EdgeRect outer = logical_rect_of(o, t + 1);
    // The box first: most points miss it, and a region costs far more.
    if (!edge_rect_holds(outer, p.lx, p.ly) || !ellipse_region(outer).contains(QPoint(p.lx, p.ly)))
        return -1;
    // The hit band is what lies between outer and inner. A circle from 0 to 100 with line width 1
    // and no tolerance has t 4, outer -5 to 105 and inner 5 to 95: x 2 at mid-height hits, the
    // centre misses.
    const EdgeRect inner = logical_rect_of(o, -(ring + 1));
    // A small circle leaves no inner part, so whatever passed the outer test counts: at 8 units
    // across, inner would run from 5 to 3.
    if (inner.right <= inner.left || inner.bottom <= inner.top) return 1;
    return ellipse_region(inner).contains(QPoint(p.lx, p.ly)) ? -1 : 1;
}

int FilledCircleHit(CPR_WIN *w, GpkObject *o, const KindHitPoint &p) {
    if (handle_hit(w, o, p.lx, p.ly, p.tolerant)) return 1;
    const int t = std::max(p.tolerance, (o->line_width + 1) / 2);
    // The point becomes a square 2t wide, since QRect corners are inclusive: t 2 at x 10 covers 8
    // to 11. With t 0 the square is empty and would intersect nothing, so a single unit replaces
    // it.
    QRect probe(QPoint(p.lx - t, p.ly - t), QPoint(p.lx + t - 1, p.ly + t - 1));
    if (probe.isEmpty()) probe = QRect(p.lx, p.ly, 1, 1);
    const EdgeRect outer = logical_rect_of(o, t + 1);
    if (!probe.intersects(
            QRect(QPoint(outer.left, outer.top), QPoint(outer.right - 1, outer.bottom - 1))))
        return -1;
    return ellipse_region(outer).intersects(probe) ? 1 : -1;
}

int PolygonHit(CPR_WIN *w, GpkObject *o, const KindHitPoint &p) {
    if (handle_hit(w, o, p.lx, p.ly, p.tolerant)) return 1;
    // HitTestObject has already turned away a count of 0 or less, which this size relies on.
    std::vector<QPoint> points(std::size_t(o->count));
    for (int i = 0; i < o->count; ++i)
        points[std::size_t(i)] = QPoint(o->points[2 * i], o->points[2 * i + 1]);
    // ALTERNATE fills by the even-odd rule, so a doubly covered area of a self-crossing polygon is
    // a miss.
    return polygon_region(points.data(), o->count, ALTERNATE).contains(QPoint(p.lx, p.ly)) ? 1 : -1;
}

int BoxOutlineHit(CPR_WIN *, GpkObject *o, const KindHitPoint &p) {
    int t = p.tolerance;
    if (p.tolerance < 3 && o->line_width < 3) t = 2;
    const int w = std::max(t, o->line_width);
    const int left = o->points[0], top = o->points[1];
    const int right = o->count > 1 ? o->points[2] : left,
              bottom = o->count > 1 ? o->points[3] : top;
    // Each strip reaches t outside its edge and w inside. For a box 10,10 to 110,60 with line
    // width 1 and no tolerance both are 2: the top strip spans y 8 to 12, so 50,11 hits and 50,30
    // misses.
    const EdgeRect strips[] = {{left - t, top - t, right + t, top + w},
                               {left - t, bottom - w, right + t, bottom + t},
                               {left - t, top - t, left + w, bottom + t},
                               {right - w, top - t, right + t, bottom + t}};
    for (const EdgeRect &s : strips)
        if (edge_rect_holds(s, p.lx, p.ly)) return 1;
    return -1;
}

int PolylineHit(CPR_WIN *, GpkObject *o, const KindHitPoint &p) {
    // A lone point has no segment and is not hit. The comparison is with -1 because a point
    // exactly on the line gives 0.
    for (int i = 0; i + 1 < o->count; ++i) {
        const int *q = o->points + 2 * i;
        if (PointNearSegment(p.lx, p.ly, q[0], q[1], q[2], q[3], p.tolerant) != -1) return 1;
    }
    return -1;
}

int LineHit(CPR_WIN *, GpkObject *o, const KindHitPoint &p) {
    if (o->count < 2) return -1;
    // Passes on the closeness value rather than 1, so callers must test for -1, not for a positive
    // answer.
    return PointNearSegment(p.lx, p.ly, o->points[0], o->points[1], o->points[2], o->points[3],
                            p.tolerant);
}

int TextObjectHit(CPR_WIN *, GpkObject *o, const KindHitPoint &p) {
    if (!o->text) return -1;
    const EdgeRect r = logical_rect_of(o, p.tolerance);
    const std::int32_t rect[4] = {r.left, r.top, r.right, r.bottom};
    return o->text->HitTest(p.lx, p.ly, rect) == -1 ? -1 : 1;
}

int ImageObjectHit(CPR_WIN *w, GpkObject *o, const KindHitPoint &p) {
    // The tolerance counts as device pixels here and is unscaled to logical units; it is used only
    // when the object has no image.
    const int t = p.tolerant ? w->UnscaleX(HIT_TOLERANCE) : 0;
    if (!o->image) return edge_rect_holds(logical_rect_of(o, t), p.lx, p.ly) ? 1 : -1;
    if (ImageHandles().pointInImage(w, o, p.lx, p.ly)) return 1;
    if (p.tolerant && ImageHandles().rotationHandleAt(w, o, p.x, p.y)) return 1;
    return -1;
}

int PointNearSegment(int px, int py, int x1, int y1, int x2, int y2, bool tolerant) {
    const int t = tolerant ? HIT_TOLERANCE : 0;
    // The box keeps out points beyond the ends, because the formula below measures against the
    // endless line.
    if (px < std::min(x1, x2) - t || px > std::max(x1, x2) + t || py < std::min(y1, y2) - t ||
        py > std::max(y1, y2) + t)
        return -1;
    // The value is distance times segment length. For 0,0 to 30,40 and the point 15,22 it is |600
    // - 660| = 60, or 1.2 units over length 50. Long segments are therefore stricter: the limit
    // allows 10 units at length 100 but 1 at length 1000. Two equal ends give 0, so being in the
    // box is enough.
    const long long d = std::llabs((long long)(y2 - y1) * px + (long long)(x1 - x2) * py +
                                   (long long)x2 * y1 - (long long)x1 * y2);
    return d < CLOSENESS_LIMIT ? int(d) : -1;
}

int HitTestObject(CPR_WIN *w, GpkObject *o, int x, int y, bool tolerant) {
    if (!o || !o->points || o->count <= 0) return -1;
    const int t0 = tolerant ? HIT_TOLERANCE : 0;
    const int lx = w->UnscaleX(x), ly = w->UnscaleY(y);
    const KindHitPoint point{x, y, lx, ly, t0, tolerant};
    if (const ObjectKind *kind = FindObjectKind(o->type)) {
        auto hit = (o->type & G_FILLED) ? kind->hit_filled : kind->hit;
        if (hit) return hit(w, o, point);
    }
    return rectangle_hit(w, o, x, y, lx, ly, t0);
}

int ImageHitAtPoint(CPR_WIN *w, GpkObject *o, int x, int y, int *transparent) {
    if (transparent) *transparent = 0;
    if (shape_of(o->type) != G_IMAGE || !o->detect_transparency || !o->image) return 1;
    int pixel_transparent = 0;
    const int inside = ImageHandles().visiblePixelAt(w, o, x, y, &pixel_transparent);
    if (transparent) *transparent = pixel_transparent;
    return inside;
}

QWidget *GetInputFieldControl(const CPR_WIN *w, const GpkObject *o) {
    if (w->mode != MODE_INPUT || shape_of(o->type) != G_FIELD || !o->control) return nullptr;
    return o->control->control;
}

namespace {

// The objects that may be under the device point, bottom first: those the index finds there,
// and the selected ones, the only ones hit with a tolerance and by their handles.
const std::vector<GpkObject *> &objects_near(CPR_WIN *w, int x, int y) {
    // Both lists are reused from call to call, so a caller must finish with the returned reference
    // before asking again.
    static std::vector<GpkObject *> selected, near;
    selected.clear();
    for (void *s = w->gpkList->selection; s; s = NextSelected(s))
        selected.push_back(static_cast<GpkObject *>(s));
    // One unit either way for the rounding of the unscaled point.
    ObjectsNearLogicalPoint(w->gpkList, w->UnscaleX(x), w->UnscaleY(y), 1, selected, near);
    return near;
}

// The hit among the objects near the point: the selected ones first, then upwards.
GpkObject *find_object_among(CPR_WIN *w, const std::vector<GpkObject *> &near, int x, int y,
                             std::uint32_t mask, bool tracked_only) {
    GpkList *list = w->gpkList;
    GpkObject *candidate = nullptr;
    for (void *s = list->selection; s; s = NextSelected(s)) {
        auto *o = static_cast<GpkObject *>(s);
        if (!eligible(w, o, mask, tracked_only) || o->lock == LOCK_LOCKED) continue;
        if (HitTestObject(w, o, x, y, true) == -1) continue;
        // Over a see-through spot the body is not hit, but a handle there still is.
        if (passes_through(w, o, x, y)) {
            if (on_handle(w, o, x, y)) return o;
            continue;
        }
        if (on_handle(w, o, x, y)) return o;
        candidate = o;
        break;
    }
    // The walk below can hit LOCK_FAKE objects only when a selected object was hit first.
    const int lock_allowed = candidate ? LOCK_FAKE : LOCK_NONE;
    // The walk upwards from the first object, or from above the selected one hit, over the
    // objects that can be hit at all.
    auto from = near.begin();
    // With A, B and C stacked upwards and B selected, a point over A and B gives B, since the walk
    // starts above it; a point over all three gives C.
    if (candidate) {
        from = std::find(near.begin(), near.end(), candidate);
        if (from != near.end()) ++from;
    }
    for (auto at = from; at != near.end(); ++at) {
        GpkObject *o = *at;
        if (!eligible(w, o, mask, tracked_only)) continue;
        if (o->lock != LOCK_NONE && o->lock != lock_allowed) continue;
        const bool selected = IsObjectSelected2(w, o);
        if (HitTestObject(w, o, x, y, selected) == -1) continue;
        if (passes_through(w, o, x, y)) {
            if (selected && on_handle(w, o, x, y)) return o;
            continue;
        }
        candidate = o;
    }
    return candidate;
}

} // namespace

GpkObject *FindObjectAt(CPR_WIN *w, int x, int y, std::uint32_t mask, bool tracked_only) {
    if (!w->gpkList) return nullptr;
    return find_object_among(w, objects_near(w, x, y), x, y, mask, tracked_only);
}

GpkObject *FindTrackableObjectAt(CPR_WIN *w, int x, int y, std::uint32_t mask,
                                 GpkObject *previous) {
    GpkList *list = w->gpkList;
    if (!list) return nullptr;
    const std::vector<GpkObject *> &near = objects_near(w, x, y);
    // Topmost first, so the first hit wins. LOCK_FAKE is accepted in this pass, and only
    // LOCK_LOCKED is turned away.
    for (auto at = near.rbegin(); at != near.rend(); ++at) {
        GpkObject *o = *at;
        if (eligible(w, o, mask, true) && o->lock != LOCK_LOCKED &&
            HitTestObject(w, o, x, y, IsObjectSelected2(w, o)) != -1)
            return o;
    }
    // The previous object is kept while the point still hits it and the pass above found nothing.
    // It is dereferenced, so it must still exist.
    if (previous && HitTestObject(w, previous, x, y, IsObjectSelected2(w, previous)) != -1)
        return previous;
    return find_object_among(w, near, x, y, mask, true);
}

GpkObject *FindLinkLineAt(CPR_WIN *w, int x, int y) {
    GpkList *list = w->gpkList;
    if (!list) return nullptr;
    auto link_hit = [&](GpkObject *o) {
        return o->kind == RECORD_OBJECT && o->state == OBJECT_LIVE && on_current_side(w, o) &&
               o->subtype == SUBTYPE_LINK_LINE && (o->type & G_POLYLINE) &&
               HitTestObject(w, o, x, y, IsObjectSelected2(w, o)) != -1;
    };
    GpkObject *candidate = nullptr;
    for (void *s = list->selection; s && !candidate; s = NextSelected(s))
        if (link_hit(static_cast<GpkObject *>(s))) candidate = static_cast<GpkObject *>(s);
    // The walk starts at the selected hit, if there is one, and goes on to the end, so a link line
    // higher up takes over.
    for (GpkObject *o = candidate ? candidate : list->first; o; o = o->z_next)
        if (link_hit(o)) candidate = o;
    return candidate;
}
