// The windows whose chart fields wait to be redrawn. A chart whose value changes marks its
// field and queues its window; the idle handler flushes the queue, so a burst of changes
// redraws each chart once.
#pragma once

#include <vector>

struct CPR_FIELD;
struct CPR_WIN;
struct Symbol;

struct ChartRefreshQueue {
    std::vector<CPR_WIN *> windows; // each at most once, not owned
    bool refresh_pending = false;
    bool refresh_flushing = false;
};

// The process's queue.
ChartRefreshQueue &ChartQueue();

// With a window: queues it once (ignored during a flush). With null: flushes, handing each
// marked chart field of the queued windows its bound variable and clearing its mark.
void QueueWindowRefresh(CPR_WIN *window);
// Empties the queue and clears the pending flag, unless a flush is under way.
void ClearRefreshQueue();
// The idle handler's step: flushes when a window is queued.
void FlushPendingChartRefresh();

// The chart layer redraws a field from its bound variable (the nil symbol when none).
using ChartRedrawer = void (*)(CPR_FIELD *field, Symbol *bound_variable);
void SetChartRedrawer(ChartRedrawer redrawer);
