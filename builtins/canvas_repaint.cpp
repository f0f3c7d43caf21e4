/*
 * Repaints after a restack, by object while refreshes are deferred and by whole view otherwise.
 */
#include "builtins/canvas_repaint.h"

#include "app/windows/cpr_win.h"
#include "canvas/editing/refresh_deferral.h"
#include "canvas/editing_seams.h"
#include "platform/gui/scroll_view.h"

#include <QWidget>

#include <algorithm>

void RepaintRestackedObjects(CPR_WIN *window, const std::vector<GpkObject *> &objects) {
    if (objects.empty()) return;
    if (RefreshDeferralCount() != 0) {
        for (GpkObject *o : objects)
            InvalidateObject(window, o);
        return;
    }
    // One place for each of the four view pointers below; several may name the same widget, which
    // is then invalidated only once.
    QWidget *seen[4] = {};
    int count = 0;
    for (QWidget *view : {window->view, window->activeView, window->panelView, window->inputView}) {
        if (!view || std::find(seen, seen + count, view) != seen + count) continue;
        seen[count++] = view;
        invalidate_view(view);
    }
}
