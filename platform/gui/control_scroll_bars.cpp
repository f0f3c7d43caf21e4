// Scroll bars: the user's actions reach the parent as scroll messages with their codes.
#include "platform/gui/control_kinds.h"
#include "platform/gui/scroll_view.h"

#include <QKeyEvent>
#include <QScrollBar>

namespace {

// Scroll-bar actions as the scroll codes of WM_HSCROLL and WM_VSCROLL.
int scroll_code(int action) {
    // Actions with no step of their own, such as SliderMove while the thumb is dragged, fall to 5.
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

// The control's keys, whatever the bar's direction: up, left and page up go toward low.
class KeyedScrollBar : public QScrollBar {
public:
    using QScrollBar::QScrollBar;

protected:
    void keyPressEvent(QKeyEvent *event) override {
        const QAbstractSlider::SliderAction action = slider_key_action(event->key());
        if (action == QAbstractSlider::SliderNoAction) return QScrollBar::keyPressEvent(event);
        // triggerAction moves the bar and emits actionTriggered, so a key goes out through the
        // same handler as a click on the arrows. Keys without an action keep Qt's own handling.
        triggerAction(action);
        event->accept();
    }
};

} // namespace

// The one key table for scroll bars and track bars, so both agree on directions. SliderNoAction
// tells the caller to leave the key to Qt.
QAbstractSlider::SliderAction slider_key_action(int key) {
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        return QAbstractSlider::SliderSingleStepSub;
    case Qt::Key_Right:
    case Qt::Key_Down:
        return QAbstractSlider::SliderSingleStepAdd;
    case Qt::Key_PageUp:
        return QAbstractSlider::SliderPageStepSub;
    case Qt::Key_PageDown:
        return QAbstractSlider::SliderPageStepAdd;
    case Qt::Key_Home:
        return QAbstractSlider::SliderToMinimum;
    case Qt::Key_End:
        return QAbstractSlider::SliderToMaximum;
    default:
        return QAbstractSlider::SliderNoAction;
    }
}

QWidget *make_scroll_bar(WindowStyle style, QWidget *parent) {
    return new KeyedScrollBar(style & SBS_VERT ? Qt::Vertical : Qt::Horizontal, parent);
}

LResult scroll_bar_proc(WindowHandle window, MessageId message, WParam wparam, LParam lparam) {
    auto *bar = qobject_cast<QScrollBar *>(widget_of(window));
    if (!bar) return control_default(window, message, wparam, lparam);
    switch (message) {
    case SBM_SETPOS: {
        int previous = bar->value();
        // setValue keeps the position within the range: 50 in a range of 0 to 10 becomes 10. It
        // emits no actionTriggered, so the parent hears nothing.
        bar->setValue(int(wparam));
        return previous;
    }
    case SBM_GETPOS:
        return bar->value();
    case SBM_SETRANGE:
        bar->setRange(int(wparam), int(lparam));
        return 0;
    case SBM_GETRANGE:
        // Either pointer may be null when the caller wants one end only.
        if (wparam) *reinterpret_cast<int *>(wparam) = bar->minimum();
        if (lparam) *reinterpret_cast<int *>(lparam) = bar->maximum();
        return 0;
    default:
        return control_default(window, message, wparam, lparam);
    }
}

void send_scroll_move(WindowHandle control, bool vertical, int code, int position) {
    const MessageId message = vertical ? WM_VSCROLL : WM_HSCROLL;
    const WParam wparam = MAKEWPARAM(code, position);
    // The control gets the message first in reflected form; a nonzero answer means it dealt with
    // the move and the parent isn't told.
    if (SendMessage(control, WM_REFLECT_BASE + message, wparam, control)) return;
    SendMessage(GetParent(control), message, wparam, control);
}

void connect_scroll_bar(QWidget *widget, WindowHandle window, WindowStyle) {
    auto *bar = qobject_cast<QScrollBar *>(widget);
    if (!bar) return;
    QObject::connect(bar, &QAbstractSlider::actionTriggered, [window, bar](int action) {
        // While actionTriggered runs, sliderPosition() already has the new place but value() still
        // has the old one: a step of 1 from 10 gives 11 and 10.
        send_scroll_move(window, bar->orientation() == Qt::Vertical, scroll_code(action),
                         bar->sliderPosition());
    });
    // Letting go of the thumb is no action in Qt, so the final position needs its own signal.
    QObject::connect(bar, &QAbstractSlider::sliderReleased, [window, bar] {
        send_scroll_move(window, bar->orientation() == Qt::Vertical, SB_THUMBPOSITION,
                         bar->sliderPosition());
    });
}
