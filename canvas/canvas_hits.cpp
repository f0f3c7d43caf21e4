#include "canvas/canvas_hits.h"

#include "app/windows/cpr_win.h"
#include "canvas/gpk_objects.h"
#include "canvas/graphic_types.h"
#include "canvas/object_index.h"
#include "records/gpk_records.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace {

bool device_rect_holds(const GpkObject *o, int x, int y) {
    int left = std::min(o->dev_x, o->dev_x + o->dev_w);
    int right = std::max(o->dev_x, o->dev_x + o->dev_w);
    int top = std::min(o->dev_y, o->dev_y + o->dev_h);
    int bottom = std::max(o->dev_y, o->dev_y + o->dev_h);
    int half = IsLineOrShape(o->type) && !(o->type & G_FILLED) ? o->line_width / 2 : 0;
    return x >= left - half && x <= right + half && y >= top - half && y <= bottom + half;
}

bool hittable(const GpkObject *o, int side, std::uint32_t mask, bool tracked_only) {
    return o->state == OBJECT_LIVE && o->shown && !o->hidden && o->side == side &&
           (shape_of(o->type) & mask) != 0 && (!tracked_only || o->track);
}

} // namespace

void *NextSelected(const void *item) {
    auto kind = *static_cast<const std::uint16_t *>(item);
    if (kind == RECORD_GROUP) return static_cast<const GpkGroup *>(item)->sel_next;
    return static_cast<const GpkObject *>(item)->sel_next;
}

bool IsObjectSelected2(const CPR_WIN *window, const void *item) {
    if (!window->gpkList || !item) return false;
    for (void *s = window->gpkList->selection; s; s = NextSelected(s))
        if (s == item) return true;
    return false;
}

namespace {

// The selection first, then the candidates under the point, topmost first.
GpkObject *selected_or_candidate_at(GpkList *list, int side, int x, int y, std::uint32_t mask,
                                    bool tracked_only, const std::vector<GpkObject *> &near) {
    for (void *s = list->selection; s; s = NextSelected(s)) {
        if (*static_cast<std::uint16_t *>(s) != RECORD_OBJECT) continue;
        auto *o = static_cast<GpkObject *>(s);
        if (hittable(o, side, mask, tracked_only) && device_rect_holds(o, x, y)) return o;
    }
    for (GpkObject *o : near)
        if (hittable(o, side, mask, tracked_only) && device_rect_holds(o, x, y)) return o;
    return nullptr;
}

} // namespace

GpkObject *FindSelectedObjectAt(CPR_WIN *window, int x, int y, std::uint32_t mask,
                                bool tracked_only) {
    GpkList *list = window->gpkList;
    if (!list) return nullptr;
    static std::vector<GpkObject *> near;
    ObjectsNearPoint(list, x, y, near);
    return selected_or_candidate_at(list, CurrentCanvasSide(window), x, y, mask, tracked_only,
                                    near);
}

GpkObject *FindTrackableObjectAt(CPR_WIN *window, int x, int y, std::uint32_t mask,
                                 GpkObject *preferred) {
    GpkList *list = window->gpkList;
    if (!list) return nullptr;
    int side = CurrentCanvasSide(window);
    static std::vector<GpkObject *> near;
    ObjectsNearPoint(list, x, y, near);
    for (GpkObject *o : near)
        if (hittable(o, side, mask, true) && o->lock != LOCK_LOCKED && device_rect_holds(o, x, y))
            return o;
    if (preferred && device_rect_holds(preferred, x, y)) return preferred;
    // As the selected-first search, on the candidates already found.
    return selected_or_candidate_at(list, side, x, y, mask, true, near);
}

void GetGroupRect(const GpkGroup *group, std::int32_t *rect) {
    rect[0] = rect[1] = INT_MAX;
    rect[2] = rect[3] = INT_MIN;
    for (const GpkMember *m = group->members; m; m = m->next) {
        const GpkObject *o = m->object;
        rect[0] = std::min({rect[0], o->x, o->x + o->w});
        rect[1] = std::min({rect[1], o->y, o->y + o->h});
        rect[2] = std::max({rect[2], o->x, o->x + o->w});
        rect[3] = std::max({rect[3], o->y, o->y + o->h});
    }
    if (!group->members) rect[0] = rect[1] = rect[2] = rect[3] = 0;
}

GpkGroup *FindGroupAt(CPR_WIN *window, int x, int y, bool selected_only) {
    if (!window->gpkList) return nullptr;
    for (GpkGroup *g = window->gpkList->groups; g; g = g->next) {
        if (g->state != OBJECT_LIVE || (selected_only && !IsObjectSelected2(window, g))) continue;
        std::int32_t r[4];
        GetGroupRect(g, r);
        window->ScaleRect(r);
        if (x >= r[0] - 5 && x <= r[2] + 5 && y >= r[1] - 5 && y <= r[3] + 5) return g;
    }
    return nullptr;
}
