/*
 * Feeds one refresh callback from two single-shot timers, each with its own interval and flags; a
 * started timer fires once per start.
 */
#include "browser/views/view_refresh_timers.h"

ViewRefreshTimers::ViewRefreshTimers(std::function<void(int flags)> refresh) {
    for (QTimer *timer : {&m_reload, &m_refresh})
        timer->setSingleShot(true);
    m_reload.setInterval(RELOAD_MS);
    m_refresh.setInterval(REFRESH_MS);
    QObject::connect(&m_reload, &QTimer::timeout, [refresh] { refresh(RELOAD_FLAGS); });
    QObject::connect(&m_refresh, &QTimer::timeout, [refresh] { refresh(REFRESH_FLAGS); });
}
