#include "canvas/editing/refresh_deferral.h"

#include "app/canvas_view_services.h"
#include "app/windows/cpr_win.h"
#include "canvas/canvas_hits.h"
#include "canvas/editing/page_geometry.h"
#include "canvas/editing/window_invalidation.h"
#include "canvas/editing_seams.h"
#include "canvas/graphic_types.h"
#include "canvas/text_element.h"
#include "records/cpr_field.h"
#include "records/field_type_codes.h"
#include "records/gpk_records.h"

#include <QWidget>

#include <algorithm>
#include <climits>

namespace {

struct DeferredWindow {
    CPR_WIN *window;
    DeferredWindow *next;
};

int deferral_count = 0;
DeferredWindow *deferred_head = nullptr;

constexpr int CANVAS_SLACK = 5, OTHER_SLACK = 2;

QWidget *view_of_side(const CPR_WIN *window, int side) {
    if (side != 1) return window->panelView;
    return window->mode == MODE_INPUT && window->inputView ? window->inputView : window->activeView;
}

// Sets the current view to the one that shows a side and puts it back when it goes.
class SideViewScope {
public:
    SideViewScope(CPR_WIN *window, int side) : window_(window), saved_(window->view) {
        if (QWidget *side_view = view_of_side(window, side)) window_->view = side_view;
    }
    ~SideViewScope() { window_->view = saved_; }
    SideViewScope(const SideViewScope &) = delete;
    SideViewScope &operator=(const SideViewScope &) = delete;

private:
    CPR_WIN *window_;
    QWidget *saved_;
};

void inflate(std::int32_t *r, int by) {
    r[0] -= by, r[1] -= by, r[2] += by, r[3] += by;
}

void unite(std::int32_t *r, const std::int32_t *other) {
    r[0] = std::min(r[0], other[0]), r[1] = std::min(r[1], other[1]);
    r[2] = std::max(r[2], other[2]), r[3] = std::max(r[3], other[3]);
}

void paint_area_now(CPR_WIN *window, const std::int32_t *r) {
    SetPageRect(window, r);
    ViewServices().paintWindowObjects(PAINT_ALL_OBJECTS, window);
    UpdatePageRect(window);
}

} // namespace

void GetObjectBounds(CPR_WIN *window, const GpkObject *o, int *left, int *top, int *right,
                     int *bottom) {
    *left = *top = *right = *bottom = 0;
    if (!o) return;
    if (window->mode == MODE_INPUT && (o->type & G_FIELD) && o->control && o->control->control) {
        const QWidget *control = o->control->control;
        *left = o->dev_x, *top = o->dev_y;
        *right = o->dev_x + control->width(), *bottom = o->dev_y + control->height();
        return;
    }
    const std::uint32_t shape = o->type & ~G_FILLED;
    const bool pen = o->line_width > 1 && !(o->type & G_FILLED) &&
                     (shape == G_ARC || shape == G_CURVE || shape == G_POLYLINE || shape == G_LINE);
    const int h = ((pen ? o->line_width : 0) + 1) / 2;
    *left = window->ScaleX(o->x - h);
    *top = window->ScaleY(o->y - h);
    *right = window->ScaleX(o->x + o->w + h);
    *bottom = window->ScaleY(o->y + o->h + h);
    const bool text_like = o->field_type == FIELD_TEXT || o->field_type == FIELD_NUMERIC ||
                           o->field_type == FIELD_MENU;
    if (shape == G_FIELD && text_like && o->extent_left != -1 && o->extent_left != o->dev_x)
        *right += o->extent_left - o->dev_x;
}

int InvalidateObjectGroup(CPR_WIN *window, GpkObject *object) {
    GpkGroup *group = FindGroupOfObject(window, object);
    if (!group) return 0;
    InvalidateGroup(window, group);
    return 1;
}

namespace {

// The object's area on the view of its side, with its border, picture or text extent; out of
// line, as the moves of a canvas that no view shows pass the checks before it.
[[gnu::noinline]] void invalidate_on_view(CPR_WIN *window, GpkObject *o) {
    SideViewScope scope(window, o->side);
    std::int32_t r[4], c[4];
    int l, t, rr, b;
    GetObjectBounds(window, o, &l, &t, &rr, &b);
    MakeNormalizedRect(window, r, l, t, rr, b);
    std::copy(r, r + 4, c);
    const bool bordered = (o->border & BORDER_STYLE_MASK) != 0 &&
                          ((o->type & (G_IMAGE | G_FIELD)) != 0 ||
                           ((o->type & G_TEXT) != 0 && o->text_kind != TEXT_KIND_HTML));
    if (bordered) {
        inflate(c, o->line_width);
        unite(r, c);
    }
    if (o->type == G_IMAGE && o->image) {
        ViewServices().rotatedBounds(o->image, r);
    } else if (o->type == G_TEXT && o->text) {
        std::int32_t inner[4] = {0, 0, r[2] - r[0] - 1, r[3] - r[1] - 1};
        o->text->AdjustRect(inner, 1, 1);
        const int x = r[0], y = r[1];
        r[0] = x + inner[0], r[1] = y + inner[1], r[2] = x + inner[2], r[3] = y + inner[3];
    }
    inflate(r, window->kind == WINDOW_CANVAS ? CANVAS_SLACK : OTHER_SLACK);
    InvalidateWindowRect(window, r);
}

} // namespace

void InvalidateObject(CPR_WIN *window, GpkObject *o) {
    if (!window || !o) return;
    // A group record has no object fields behind its first ones, not even the pending flag.
    if (o->kind == RECORD_GROUP) return;
    // Most lists hold no group; every move asks twice.
    if (window->gpkList && window->gpkList->groups && InvalidateObjectGroup(window, o)) return;
    if (deferral_count != 0) {
        o->repaint_pending = 1;
        DeferWindowRepaint(window);
        return;
    }
    // No view shows the side: the bounds would go nowhere.
    if (window->view || view_of_side(window, o->side)) invalidate_on_view(window, o);
}

void RepaintArea(CPR_WIN *window, int x1, int y1, int x2, int y2) {
    if (deferral_count != 0) return;
    std::int32_t r[4];
    MakeNormalizedRect(window, r, x1, y1, x2, y2);
    paint_area_now(window, r);
}

void InvalidateArea(CPR_WIN *window, int x1, int y1, int x2, int y2) {
    if (deferral_count != 0) return;
    std::int32_t r[4];
    MakeNormalizedRect(window, r, x1, y1, x2, y2);
    InvalidateWindowRect(window, r);
    paint_area_now(window, r);
}

void RefreshOff() {
    ++deferral_count;
}

void RefreshOn() {
    deferral_count = std::max(0, deferral_count - 1);
    if (deferral_count > 0) return;
    while (DeferredWindow *node = deferred_head) {
        deferred_head = node->next;
        RepaintPendingObjects(node->window);
        delete node;
    }
}

int RefreshDeferralCount() {
    return deferral_count;
}

void DeferWindowRepaint(CPR_WIN *window) {
    DeferredWindow **link = &deferred_head;
    for (; *link; link = &(*link)->next)
        if ((*link)->window == window) return;
    *link = new DeferredWindow{window, nullptr};
}

void CancelWindowRepaint(CPR_WIN *window) {
    for (DeferredWindow **link = &deferred_head; *link; link = &(*link)->next) {
        if ((*link)->window != window) continue;
        DeferredWindow *gone = *link;
        *link = gone->next;
        delete gone;
        return;
    }
}

bool IsWindowRepaintDeferred(const CPR_WIN *window) {
    for (DeferredWindow *node = deferred_head; node; node = node->next)
        if (node->window == window) return true;
    return false;
}

void RepaintPendingObjects(CPR_WIN *window) {
    if (!window->gpkList) return;
    std::int32_t u[4] = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    bool any = false;
    for (GpkObject *o = window->gpkList->first; o; o = o->z_next) {
        if (o->state != OBJECT_LIVE || !o->repaint_pending) continue;
        o->repaint_pending = 0;
        const std::int32_t r[4] = {o->dev_x, o->dev_y, o->dev_x + o->dev_w, o->dev_y + o->dev_h};
        unite(u, r);
        any = true;
    }
    if (!any) return;
    InvalidateWindowRect(window, u);
    paint_area_now(window, u);
}
