/*
 * Connects the canvas view and the painters to page painting, hit tests and event dispatch through
 * tables of function pointers. The installer fills the tables; the small functions before it adapt
 * the arguments where the two sides differ, or answer a question about the current view or a
 * group. It has to run before anything calls through these entries.
 */
#include "fields/canvas_view_providers.h"

#include "app/canvas_view_services.h"
#include "app/windows/cpr_win.h"
#include "app/windows/page_transitions.h"
#include "canvas/canvas_hits.h"
#include "canvas/editing/groups.h"
#include "canvas/gpk_objects.h"
#include "canvas/window_events.h"
#include "fields/object_painter.h"
#include "fields/page_painting.h"
#include "fields/painter_seams.h"
#include "records/gpk_records.h"

namespace {

bool page_test(const CPR_WIN *window, QPoint page) {
    return IsPointInPage(window, page.x(), page.y());
}

int dispatch_event(QWidget *area, CPR_WIN *window, QWidget *source, std::uint32_t message,
                   const QPoint *page, const char *text, Symbol *value) {
    EventPoint point;
    // A missing position is passed on as null, so it stays distinct from the point 0, 0.
    if (page) point = EventPoint{page->x(), page->y()};
    // DispatchWindowEvent needs somewhere to put this flag; it is dropped here and the caller gets
    // just the return value.
    int changed = 0;
    return DispatchWindowEvent(area, window, source, message, page ? &point : nullptr, text, value,
                               &changed);
}

// Images are painted meanwhile only while the current view runs a transition.
bool transition_running(CPR_WIN *window) {
    const ShowsPageTransitions *view = PageTransitionsOf(window->view);
    // A view that offers no transitions counts as having none running.
    return view && view->hasPageTransition();
}

// In the z-order, so that members overlap as they do on the page.
void paint_group_members(CPR_WIN *window, GpkGroup *group) {
    // A missing or no longer live group, or a window without an object list, paints nothing.
    if (!group || group->state != OBJECT_LIVE || !window->gpkList) return;
    for (GpkObject *o = window->gpkList->first; o; o = o->z_next)
        if (FindGroupOfObject(window, o) == group) PaintObjectIfVisible(window, o);
}

} // namespace

void InstallCanvasViewServices() {
    CanvasViewServices &services = ViewServices();
    services.paintPageArea = PaintPageArea;
    services.paintWindowObjects = PaintWindowObjects;
    services.paintPageSurroundings = PaintPageSurroundings;
    services.rescaleObjects = RescaleObjects;
    services.isPointInPage = page_test;
    services.dispatchWindowEvent = dispatch_event;
    services.setMessageBeingHandled = SetMessageBeingHandled;
    PainterHooks().pageTransitionRunning = transition_running;
    PainterHooks().paintGroupMembers = paint_group_members;
}
