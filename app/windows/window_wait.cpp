// Waits inside a script call: the loops keep delivering the program's messages, so the
// window events that end the wait are handled meanwhile.
#include "app/windows/cpr_win.h"

#include "platform/gui/message_loop.h"

#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <cstring>

int CPR_WIN::Wait(const char *condition) {
    if (closed) return 0;
    if (!condition) return 1;
    if (std::strcmp(condition, "show") == 0)
        wait_while([this] { return shown == 0; });
    else if (std::strcmp(condition, "hide") == 0)
        wait_while([this] { return shown == 1; });
    else if (std::strcmp(condition, "edit") == 0)
        wait_while([this] { return editWait != 0; });
    return 1;
}

void CPR_WIN::TimedPump(int milliseconds) {
    // Every kind of window keeps pumping: a window without a dialog still has a frame and views
    // that must repaint and answer while the script pauses. Short sleeps keep the loop cheap.
    constexpr int slice_ms = 5;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds) {
        pump_pending_messages();
        long long left = milliseconds - clock.elapsed();
        if (left > 0)
            QThread::msleep(static_cast<unsigned long>(std::min<long long>(left, slice_ms)));
    }
}
