/*
 * Collects windows whose charts need repainting and redraws their marked chart fields together in
 * one flush. QueueWindowRefresh does both jobs: a window is added once, and null starts the flush.
 */
#include "calc/chart/chart_refresh_queue.h"

#include "fields/field_types.h"
#include "records/cpr_field.h"

#include "app/windows/cpr_win.h"
#include "engine/kelgen.h"

#include <algorithm>

namespace {
// While this is null, a flush clears the marks without drawing.
ChartRedrawer chart_redrawer = nullptr;

void redraw_marked_charts(CPR_WIN *window) {
    for (CPR_FIELD *field = window->firstField; field; field = field->next) {
        if (field->type != FIELD_CHART || !field->chartRedrawWanted) continue;
        if (chart_redrawer)
            chart_redrawer(field, field->boundNumber ? symbol_of_number(field->boundNumber)
                                                     : nil_symbol());
        // Cleared after the redraw, so a mark set again during it is dropped too.
        field->chartRedrawWanted = 0;
    }
}
} // namespace

ChartRefreshQueue &ChartQueue() {
    static ChartRefreshQueue queue;
    return queue;
}

void QueueWindowRefresh(CPR_WIN *window) {
    ChartRefreshQueue &queue = ChartQueue();
    if (queue.refresh_flushing) return;
    if (window) {
        if (std::find(queue.windows.begin(), queue.windows.end(), window) != queue.windows.end())
            return;
        // Bare pointers are kept, so a queued window must stay alive until the flush or
        // ClearRefreshQueue.
        queue.windows.push_back(window);
        queue.refresh_pending = true;
        return;
    }
    // Set before the loop, since adding or clearing windows during it would invalidate the
    // iteration.
    queue.refresh_flushing = true;
    // A redraw may notify again; such windows are ignored until the flush ends.
    for (CPR_WIN *queued : queue.windows)
        redraw_marked_charts(queued);
    queue.windows.clear();
    queue.refresh_pending = false;
    queue.refresh_flushing = false;
}

void ClearRefreshQueue() {
    ChartRefreshQueue &queue = ChartQueue();
    if (queue.refresh_flushing) return;
    queue.windows.clear();
    queue.refresh_pending = false;
}

void FlushPendingChartRefresh() {
    if (ChartQueue().refresh_pending) QueueWindowRefresh(nullptr);
}

void SetChartRedrawer(ChartRedrawer redrawer) {
    chart_redrawer = redrawer;
}
