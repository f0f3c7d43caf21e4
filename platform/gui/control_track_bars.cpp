// Track bars: a slider with optional tick marks whose moves reach the control, then its
// parent, as scroll messages. A vertical bar has its low end at the top; Up, Left and Page Up
// move toward low.
#include "platform/gui/control_kinds.h"
#include "platform/gui/scroll_view.h"
#include "platform/gui/track_bars.h"

#include <QKeyEvent>
#include <QSlider>

#include <algorithm>

namespace {

// Wraps a Qt slider as a track bar: messages read or set it with its signals blocked, while the
// user's moves go out through send_scroll_move with the codes chosen here. Keys are turned into
// slider actions by slider_key_action, so keyboard and mouse meet in the same actionTriggered
// handler. For steps, pages and jumps to an end, that handler brings the value up to the new
// position before it sends.
int track_code(int action) {
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        return SB_LINEUP;
    case QAbstractSlider::SliderSingleStepAdd:
        return SB_LINEDOWN;
    case QAbstractSlider::SliderPageStepSub:
        return SB_PAGEUP;
    case QAbstractSlider::SliderPageStepAdd:
        return SB_PAGEDOWN;
    case QAbstractSlider::SliderToMinimum:
        return SB_TOP;
    case QAbstractSlider::SliderToMaximum:
        return SB_BOTTOM;
    default:
        return SB_THUMBTRACK;
    }
}

QSlider::TickPosition tick_side(const QSlider *slider) {
    return slider->orientation() == Qt::Vertical ? QSlider::TicksRight : QSlider::TicksBelow;
}

class KeyedSlider : public QSlider {
public:
    using QSlider::QSlider;

protected:
    // Qt's own slider takes Up as a step toward the maximum, so the keys in the shared table are
    // caught before it sees them.
    void keyPressEvent(QKeyEvent *event) override {
        const QAbstractSlider::SliderAction action = slider_key_action(event->key());
        if (action == QAbstractSlider::SliderNoAction) return QSlider::keyPressEvent(event);
        triggerAction(action);
        event->accept();
    }
};

} // namespace

QWidget *make_track_bar(WindowStyle style, QWidget *parent) {
    auto *slider = new KeyedSlider(style & TBS_VERT ? Qt::Vertical : Qt::Horizontal, parent);
    // Qt puts the minimum of a vertical slider at the bottom; inverting the appearance moves it to
    // the top without changing the values.
    slider->setInvertedAppearance(slider->orientation() == Qt::Vertical);
    slider->setRange(0, 100);
    slider->setTickInterval(1);
    // TBS_NOTICKS wins over TBS_AUTOTICKS when both are set.
    slider->setTickPosition(style & TBS_AUTOTICKS && !(style & TBS_NOTICKS) ? tick_side(slider)
                                                                            : QSlider::NoTicks);
    return slider;
}

LResult track_bar_proc(WindowHandle window, MessageId message, WParam wparam, LParam lparam) {
    auto *slider = qobject_cast<QSlider *>(widget_of(window));
    if (!slider) return control_default(window, message, wparam, lparam);
    // Lives until return, so it covers every case below, control_default included.
    QSignalBlocker quiet(slider); // only the user's moves notify
    switch (message) {
    case TBM_GETPOS:
        return slider->value();
    case TBM_GETRANGEMIN:
        return slider->minimum();
    case TBM_GETRANGEMAX:
        return slider->maximum();
    case TBM_SETPOS:
        slider->setValue(int(lparam));
        return 0;
    case TBM_SETRANGEMIN:
        slider->setMinimum(int(lparam));
        return 0;
    case TBM_SETRANGEMAX:
        slider->setMaximum(int(lparam));
        return 0;
    case TBM_SETTICFREQ:
        // Qt takes an interval of 0 as leave to choose its own, so the smallest kept is 1.
        slider->setTickInterval(std::max(1, int(wparam)));
        return 0;
    case TBM_SETPAGESIZE: {
        int previous = slider->pageStep();
        slider->setPageStep(int(lparam));
        return previous;
    }
    case TBM_GETPAGESIZE:
        return slider->pageStep();
    default:
        return control_default(window, message, wparam, lparam);
    }
}

void connect_track_bar(QWidget *widget, WindowHandle window, WindowStyle) {
    auto *slider = qobject_cast<QSlider *>(widget);
    if (!slider) return;
    QObject::connect(slider, &QAbstractSlider::actionTriggered, [window, slider](int action) {
        // The move is the control's own: it has its position before anyone hears of it.
        if (action != QAbstractSlider::SliderMove) {
            // Qt sets the value only after this handler returns. Doing it now lets a receiver that
            // asks TBM_GETPOS see the new place: a page of 10 from 20 reads 30, not 20.
            QSignalBlocker quiet(slider);
            slider->setValue(slider->sliderPosition());
        }
        send_scroll_move(window, slider->orientation() == Qt::Vertical, track_code(action),
                         slider->sliderPosition());
    });
    QObject::connect(slider, &QAbstractSlider::sliderReleased, [window, slider] {
        const bool vertical = slider->orientation() == Qt::Vertical;
        // A receiver may move the slider in answer to the first message, so the position is read
        // afresh for the second.
        send_scroll_move(window, vertical, SB_THUMBPOSITION, slider->sliderPosition());
        send_scroll_move(window, vertical, SB_ENDSCROLL, slider->sliderPosition());
    });
}
