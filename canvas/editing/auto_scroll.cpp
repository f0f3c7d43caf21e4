/*
 * Adjusts the point of a running drag and scrolls the canvas when the pointer leaves it.
 * AutoScrollDuringDrag tries three cases in order: an active container, which limits the point and
 * rules out scrolling; a panel, where the point is kept within the view; and the page view, which
 * is scrolled and has the point moved to its visible edge. Positions come from the gesture's
 * anchor, the selection's bounds and the window's edit state, so those must be up to date before
 * the call.
 */
#include "canvas/editing/auto_scroll.h"

#include "app/canvas_view.h"
#include "app/windows/cpr_win.h"
#include "canvas/editing/mouse_handler.h"
#include "canvas/editing/object_handles.h"
#include "canvas/editing/select_tool.h"
#include "canvas/editing/selection.h"
#include "canvas/graphic_types.h"
#include "records/field_type_codes.h"
#include "records/gpk_records.h"

#include "platform/gui/input_state.h"
#include "platform/gui/message_ids.h"
#include "platform/gui/window_handles.h"
#include "platform/gui/window_timers.h"

#include <QRect>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr std::uint32_t AUTO_SCROLL_MS = 50;

bool scroll_is_active_container(const GpkObject *o) {
    return o->state == OBJECT_LIVE && !o->hidden && shape_of(o->type) == G_FIELD &&
           o->field_type == FIELD_CONTAINER && o->raised;
}

bool scroll_is_group_entry(const void *entry) {
    return *static_cast<const std::uint16_t *>(entry) == RECORD_GROUP;
}

// The point moved so that the span from point - before to point + after lies in 0..size.
int scroll_kept_inside(int point, int before, int after, int size) {
    // With size 200, a point at 10 with 30 before it becomes 30, and one at 190 with 20 after it
    // becomes 180. When the span is too long for both tests to hold, the low side is tested first.
    if (point - before < 0) return before;
    if (point + after > size) return size - after;
    return point;
}

// Not below 0, and up to the next multiple of the step.
int scroll_on_grid(int position, int step) {
    // With step 10, 23 becomes 30, 30 stays and -5 becomes 0. The step must not be 0, which
    // scroll_grid_step ensures.
    position = std::max(0, position);
    if (position % step) position += step - position % step;
    return position;
}

int scroll_grid_step(int step) {
    return std::max(1, step);
}

} // namespace

GpkObject *FindActiveContainer(CPR_WIN *w) {
    if (!w->gpkList) return nullptr;
    for (void *s = w->gpkList->selection; s; s = NextSelectionEntry(s))
        if (!scroll_is_group_entry(s) && scroll_is_active_container(static_cast<GpkObject *>(s)))
            return static_cast<GpkObject *>(s);
    GpkObject *found = nullptr;
    for (GpkObject *o = w->gpkList->first; o && o->z_next; o = o->z_next)
        if (scroll_is_active_container(o)) found = o;
    return found;
}

int ConstrainToActiveContainer(CPR_WIN *w, QPoint a, QPoint *p) {
    GpkObject *k = FindActiveContainer(w);
    // A container that heads the selection is what is being dragged, so it must not confine
    // itself.
    if (!k || static_cast<void *>(k) == static_cast<void *>(w->gpkList->selection)) return 0;
    // Nothing selected (a drawing tool's stroke) leaves nothing to keep inside.
    if ((GetKeyState(VK_CONTROL) & 0x8000) || w->editState[EDIT_HIT_KIND] == HIT_BACKGROUND ||
        !w->gpkList->selection)
        return 1;
    const int kx = k->dev_x, ky = k->dev_y, kw = k->dev_w, kh = k->dev_h;
    if (w->editState[EDIT_DRAG_OPERATION] == DRAG_RESIZE) {
        // For a container at x 100 with width 200, the point stays between 118 and 297.
        p->setX(std::min(std::max(p->x(), kx + 18), kx + kw - 3));
        p->setY(std::min(std::max(p->y(), ky), ky + kh - 3));
        return 1;
    }
    const GpkList *list = w->gpkList;
    // Keeps the whole selection inside, not just the point. With the anchor at 150, a selection
    // from 140 to 180 and lead 18, before is 28 and after is 33. In a container from 100 to 300, a
    // point at 110 becomes 128 and one at 290 becomes 267.
    auto keep = [](int point, int anchor, int low, int high, int start, int size, int lead) {
        const int before = std::abs(anchor - low + lead), after = std::abs(high + 3 - anchor);
        if (start <= point - before)
            return start + size < point + after ? start + size - after : point;
        return start + before;
    };
    p->setX(keep(p->x(), a.x(), list->sel_left, list->sel_right, kx, kw, 18));
    p->setY(keep(p->y(), a.y(), list->sel_top, list->sel_bottom, ky, kh, 3));
    return 1;
}

int AutoScrollDuringDrag(CPR_WIN *w, QPoint a, QPoint *p) {
    if (!w || w->kind != WINDOW_CANVAS || !w->gpkList) return 0;
    if (w->pageWidth == -1 || w->pageHeight == -1) return 0;
    // Comes before the tracking test, so the container limits the point even when tracking is
    // idle.
    if (ConstrainToActiveContainer(w, a, p)) return 0;
    if (w->editState[EDIT_TRACKING] == TRACKING_IDLE) return 0;
    const GpkList *list = w->gpkList;
    // A window without a panel has one view, its page view and its panel view at once.
    if (w->view && w->view == w->panelView && w->view != w->activeView) {
        const int width = w->view->width(), height = w->view->height();
        if (!list->selection || w->editState[EDIT_DRAG_OPERATION] == DRAG_RESIZE) {
            p->setX(std::clamp(p->x(), 0, width));
            p->setY(std::clamp(p->y(), 0, height));
        } else {
            // The distances from the anchor to the selection's sides are kept, so the dragged
            // selection as a whole stays in the panel.
            p->setX(scroll_kept_inside(p->x(), std::abs(a.x() - list->sel_left),
                                       std::abs(list->sel_right - a.x()), width));
            p->setY(scroll_kept_inside(p->y(), std::abs(a.y() - list->sel_top),
                                       std::abs(list->sel_bottom - a.y()), height));
        }
        return 1;
    }
    auto *view = dynamic_cast<CMeroCanvasView *>(w->view);
    if (!view) return 0;
    const QRect client = view->clientRect();
    // The real pointer is read because the caller may already have clamped p to the page, which
    // would hide that the pointer is outside the view.
    const QPoint pointer = view->mapFromGlobal(cursor_screen_position());
    if (client.contains(pointer)) return 0;
    std::int32_t page[4];
    w->GetPageRect(page, false);
    const int page_w = page[2] - page[0] + 1, page_h = page[3] - page[1] + 1;
    const int step_x = scroll_grid_step(w->gridStepX), step_y = scroll_grid_step(w->gridStepY);
    const bool right = pointer.x() >= client.left() + client.width();
    const bool left = pointer.x() <= client.left();
    const bool below = pointer.y() >= client.top() + client.height();
    const bool above = pointer.y() <= client.top();
    int dx = 0, dy = 0;
    // A direction scrolls only when the page is at least as large as the view. With a grid step of
    // 10, leaving on the right gives 20.
    if (client.width() <= page_w) dx = right ? 2 * step_x : left ? -2 * step_x : 0;
    if (client.height() <= page_h) dy = below ? 2 * step_y : above ? -2 * step_y : 0;
    if (dx == 0 && dy == 0) return 0;
    // A scroll position of 25 moved by 20 gives 45 and is rounded up to 50, so the view rests on
    // grid steps.
    const QPoint scrolled(scroll_on_grid(view->scrollPosition().x() + dx, step_x),
                          scroll_on_grid(view->scrollPosition().y() + dy, step_y));
    const int answer = view->ScrollToPoint(scrolled - QPoint(w->marginX, w->marginY));
    // The visible part of the page after the scroll, in page pixels.
    const QPoint shown = view->ClientToPage(client.topLeft());
    // The dragged point follows to the edge that has just come into view, and is then held to the
    // page's last pixel.
    if (right) p->setX(shown.x() + client.width());
    if (left) p->setX(shown.x());
    if (below) p->setY(shown.y() + client.height());
    if (above) p->setY(shown.y());
    p->setX(std::clamp(p->x(), 0, std::max(0, page_w - 1)));
    p->setY(std::clamp(p->y(), 0, std::max(0, page_h - 1)));
    view->update();
    // The flag keeps later moves from starting the timer again while it is marked as running.
    if (!view->m_autoScrollTimer) {
        view->m_autoScrollTimer = 1;
        SetTimer(handle_of(view), AUTO_SCROLL_TIMER_ID, AUTO_SCROLL_MS);
    }
    return answer;
}
