// The thumbnail view's two delayed refreshes: timer 2 reloads the folder half a second after a
// drag moved files away (the target may still be writing), timer 6 refreshes two seconds after
// a context-menu command (the command may still be running). Starting a timer again restarts it;
// each fires once.
#pragma once

#include <QTimer>

#include <functional>

class ViewRefreshTimers {
public:
    static constexpr int RELOAD_TIMER = 2, RELOAD_MS = 500, RELOAD_FLAGS = 0x11;
    static constexpr int REFRESH_TIMER = 6, REFRESH_MS = 2000, REFRESH_FLAGS = 0x1005;

    // `refresh` is the view's RefreshView with the flags, the builder restarted.
    explicit ViewRefreshTimers(std::function<void(int flags)> refresh);

    void StartReload() { m_reload.start(RELOAD_MS); }
    // The trash view's timer 2 waits longer: the trash is still being emptied.
    static constexpr int TRASH_RELOAD_MS = 5000;
    void StartTrashReload() { m_reload.start(TRASH_RELOAD_MS); }
    void StartRefresh() { m_refresh.start(); }
    bool IsReloadPending() const { return m_reload.isActive(); }
    bool IsRefreshPending() const { return m_refresh.isActive(); }

private:
    QTimer m_reload, m_refresh;
};
