/*
 * Keeps each window timer as a QTimer child of the widget, found again by the id in a property. A
 * timeout becomes a WM_TIMER that PreTranslateMessage may consume before the window procedure sees
 * it. Timers repeat until KillTimer or the end of the widget.
 */
#include "platform/gui/window_timers.h"

#include "platform/gui/input_state.h"
#include "platform/gui/window.h"

#include <QTimer>
#include <QVariant>
#include <QWidget>

namespace {

constexpr const char *timer_id_property = "platform.timer";

QTimer *find_timer(QWidget *widget, std::uint32_t id) {
    for (QTimer *timer : widget->findChildren<QTimer *>(QString(), Qt::FindDirectChildrenOnly))
        if (timer->property(timer_id_property).toUInt() == id) return timer;
    return nullptr;
}

void deliver_timer(WindowHandle window, std::uint32_t id) {
    Msg message{window, WM_TIMER, id, 0, GetTickCount(), cursor_screen_position()};
    if (!PreTranslateMessage(message)) SendMessage(window, WM_TIMER, id, 0);
}

} // namespace

std::uint32_t SetTimer(WindowHandle window, std::uint32_t id, std::uint32_t milliseconds) {
    QWidget *widget = widget_of(window);
    if (!widget || id == 0) return 0;
    QTimer *timer = find_timer(widget, id);
    if (!timer) {
        timer = new QTimer(widget); // dies with its window
        timer->setProperty(timer_id_property, id);
        // Captures the handle, not the widget: once the handle is forgotten, a late timeout
        // reaches no procedure.
        QObject::connect(timer, &QTimer::timeout, [window, id] { deliver_timer(window, id); });
    }
    // Starting a running timer restarts it, so setting an id again changes its interval instead of
    // adding a second timer. The clamp keeps large values from turning negative as int.
    timer->start(int(std::min<std::uint32_t>(milliseconds, INT32_MAX)));
    return id;
}

bool KillTimer(WindowHandle window, std::uint32_t id) {
    QWidget *widget = widget_of(window);
    QTimer *timer = widget && id ? find_timer(widget, id) : nullptr;
    delete timer;
    return timer != nullptr;
}
