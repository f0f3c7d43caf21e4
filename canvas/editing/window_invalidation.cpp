#include "canvas/editing/window_invalidation.h"

#include "app/windows/cpr_win.h"

#include "platform/gui/draw_context.h"
#include "platform/gui/scroll_view.h"

#include <QPoint>
#include <QRect>
#include <QWidget>

void InvalidateWindowRect(CPR_WIN *window, const std::int32_t *rect) {
    if (!window || !window->view) return;
    QPoint a(rect[0], rect[1]), b(rect[2], rect[3]);
    if (window->kind == WINDOW_CANVAS) {
        DrawContext *dc = window->GetDrawDC();
        if (!dc) return;
        a = dc->lpToDp(a);
        b = dc->lpToDp(b);
        window->ReleaseDrawDC();
    }
    // A view with a backing image paints it again for the area, not just shows it.
    const QRect area = QRect(a, b - QPoint(1, 1)).normalized();
    invalidate_view(window->view, &area);
}
