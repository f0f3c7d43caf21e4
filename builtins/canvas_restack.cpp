/*
 * Relinks objects in a doubly linked z-order, then settles index and views together.
 * LinkObjectAbove leaves the index alone, so FinishRestacking must follow the last move.
 */
#include "builtins/canvas_restack.h"

#include "app/windows/cpr_win.h"
#include "canvas/editing/refresh_deferral.h"
#include "canvas/editing_seams.h"
#include "canvas/gpk_objects.h"
#include "canvas/object_index.h"
#include "platform/gui/scroll_view.h"
#include "records/gpk_records.h"

#include <QWidget>

#include <algorithm>

void LinkObjectAbove(GpkList *list, GpkObject *o, GpkObject *below) {
    if (o == below) return;
    // Must come before below->z_next is read, which could still be the object itself. With A, B,
    // C, linking C above A first leaves A, B and then gives A, C, B.
    TakeOutOfZOrder(list, o);
    o->z_prev = below;
    o->z_next = below ? below->z_next : list->first;
    if (o->z_next)
        o->z_next->z_prev = o;
    else
        list->last = o;
    if (below)
        below->z_next = o;
    else
        list->first = o;
}

void FinishRestacking(CPR_WIN *window, const std::vector<GpkObject *> &objects) {
    if (objects.empty()) return;
    // Dropped even while refreshes are deferred, since the order has already changed.
    ForgetIndexedList(window->gpkList);
    if (RefreshDeferralCount() != 0) {
        for (GpkObject *o : objects)
            InvalidateObject(window, o);
        return;
    }
    QWidget *seen[4] = {};
    int count = 0;
    for (QWidget *view : {window->view, window->activeView, window->panelView, window->inputView}) {
        if (!view || std::find(seen, seen + count, view) != seen + count) continue;
        seen[count++] = view;
        invalidate_view(view);
    }
}
