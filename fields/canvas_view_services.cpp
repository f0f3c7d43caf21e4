/*
 * Fills the view's service table and one painter hook, so that the canvas view reaches painting,
 * hit tests and event dispatch through function pointers. The functions before the installer adapt
 * arguments or read the view's transition state; they keep no data between calls.
 */
#include "fields/canvas_view_services.h"

#include "app/canvas_view.h"
#include "app/canvas_view_services.h"
#include "app/windows/cpr_win.h"
#include "canvas/canvas_hits.h"
#include "canvas/gpk_objects.h"
#include "canvas/window_events.h"
#include "fields/page_painting.h"
#include "fields/painter_seams.h"

namespace {

bool page_test(const CPR_WIN *window, QPoint page) {
    return IsPointInPage(window, page.x(), page.y());
}

int dispatch_event(QWidget *area, CPR_WIN *window, QWidget *source, std::uint32_t message,
                   const QPoint *page, const char *text, Symbol *value) {
    // Lives on the stack, so the pointer passed below is good for the length of the call.
    EventPoint point;
    if (page) point = EventPoint{page->x(), page->y()};
    int changed = 0;
    return DispatchWindowEvent(area, window, source, message, page ? &point : nullptr, text, value,
                               &changed);
}

// Images are painted meanwhile only while the current view runs a transition.
bool transition_running(CPR_WIN *window) {
    // The cast gives null for a null view or one of another class, and both mean that no
    // transition runs.
    auto *view = dynamic_cast<CMeroCanvasView *>(window->view);
    // The kind must lie from 1 to 16 and steps must remain set: kind 16 with 5 steps is running,
    // kind 0 or a step count of 0 is not.
    return view && view->m_effectKind >= 1 && view->m_effectKind <= 16 && view->m_effectSteps > 0;
}

} // namespace

void InstallCanvasViewServices() {
    CanvasViewServices &services = ViewServices();
    services.paintPageArea = PaintPageArea;
    services.paintWindowObjects = PaintWindowObjects;
    services.rescaleObjects = RescaleObjects;
    services.isPointInPage = page_test;
    services.dispatchWindowEvent = dispatch_event;
    services.setMessageBeingHandled = SetMessageBeingHandled;
    PainterHooks().pageTransitionRunning = transition_running;
}
