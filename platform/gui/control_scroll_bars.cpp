// Scroll bars: the user's actions reach the parent as scroll messages with their codes.
#include "platform/gui/control_kinds.h"

#include <QScrollBar>

namespace {

// Scroll-bar actions as the scroll codes of WM_HSCROLL and WM_VSCROLL.
int scroll_code(int action) {
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        return 0; // line up
    case QAbstractSlider::SliderSingleStepAdd:
        return 1;
    case QAbstractSlider::SliderPageStepSub:
        return 2;
    case QAbstractSlider::SliderPageStepAdd:
        return 3;
    case QAbstractSlider::SliderToMinimum:
        return 6;
    case QAbstractSlider::SliderToMaximum:
        return 7;
    default:
        return 5; // thumb track
    }
}

} // namespace

QWidget *make_scroll_bar(WindowStyle style, QWidget *parent) {
    return new QScrollBar(style & SBS_VERT ? Qt::Vertical : Qt::Horizontal, parent);
}

LResult scroll_bar_proc(WindowHandle window, MessageId message, WParam wparam, LParam lparam) {
    auto *bar = qobject_cast<QScrollBar *>(widget_of(window));
    if (!bar) return control_default(window, message, wparam, lparam);
    switch (message) {
    case SBM_SETPOS: {
        int previous = bar->value();
        bar->setValue(int(wparam));
        return previous;
    }
    case SBM_GETPOS:
        return bar->value();
    case SBM_SETRANGE:
        bar->setRange(int(wparam), int(lparam));
        return 0;
    case SBM_GETRANGE:
        if (wparam) *reinterpret_cast<int *>(wparam) = bar->minimum();
        if (lparam) *reinterpret_cast<int *>(lparam) = bar->maximum();
        return 0;
    default:
        return control_default(window, message, wparam, lparam);
    }
}

void connect_scroll_bar(QWidget *widget, WindowHandle window, WindowStyle) {
    auto *bar = qobject_cast<QScrollBar *>(widget);
    if (!bar) return;
    QObject::connect(bar, &QAbstractSlider::actionTriggered, [window, bar](int action) {
        MessageId message = bar->orientation() == Qt::Vertical ? WM_VSCROLL : WM_HSCROLL;
        SendMessage(GetParent(window), message,
                    MAKEWPARAM(scroll_code(action), bar->sliderPosition()), window);
    });
}
