#include "canvas/canvas_hits.h"

#include "app/windows/cpr_win.h"
#include "records/gpk_records.h"

#include <algorithm>
#include <climits>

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
