#include "fields/canvas_view_services.h"

#include "app/canvas_view_services.h"
#include "canvas/canvas_hits.h"
#include "canvas/gpk_objects.h"
#include "canvas/window_events.h"
#include "fields/page_painting.h"

namespace {

bool page_test(const CPR_WIN *window, QPoint page) {
    return IsPointInPage(window, page.x(), page.y());
}

int dispatch_event(QWidget *area, CPR_WIN *window, QWidget *source, std::uint32_t message,
                   const QPoint *page, const char *text, Symbol *value) {
    EventPoint point;
    if (page) point = EventPoint{page->x(), page->y()};
    int changed = 0;
    return DispatchWindowEvent(area, window, source, message, page ? &point : nullptr, text, value,
                               &changed);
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
}
