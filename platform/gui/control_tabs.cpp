// Tab controls: a tab bar whose items the program inserts; only the user's choice notifies.
#include "platform/gui/control_kinds.h"

#include <QTabBar>

#include <cstdint>

QWidget *make_tab_control(WindowStyle style, QWidget *parent) {
    auto *tabs = new QTabBar(parent);
    tabs->setShape(style & TCS_BOTTOM ? QTabBar::RoundedSouth : QTabBar::RoundedNorth);
    tabs->setDrawBase(true);
    return tabs;
}

LResult tab_control_proc(WindowHandle window, MessageId message, WParam wparam, LParam lparam) {
    auto *tabs = qobject_cast<QTabBar *>(widget_of(window));
    if (!tabs) return control_default(window, message, wparam, lparam);
    switch (message) {
    case TCM_GETITEMCOUNT:
        return tabs->count();
    case TCM_INSERTITEM: {
        QSignalBlocker quiet(tabs); // only the user's choice notifies
        return tabs->insertTab(int(wparam), message_text(lparam));
    }
    case TCM_DELETEITEM: {
        if (int(wparam) < 0 || int(wparam) >= tabs->count()) return 0;
        QSignalBlocker quiet(tabs);
        tabs->removeTab(int(wparam));
        return 1;
    }
    case TCM_GETCURSEL:
        return tabs->currentIndex();
    case TCM_SETCURSEL: {
        int previous = tabs->currentIndex();
        if (int(wparam) < 0 || int(wparam) >= tabs->count()) return -1;
        QSignalBlocker quiet(tabs);
        tabs->setCurrentIndex(int(wparam));
        return previous;
    }
    default:
        return control_default(window, message, wparam, lparam);
    }
}

void connect_tab_control(QWidget *widget, WindowHandle window, WindowStyle) {
    auto *tabs = qobject_cast<QTabBar *>(widget);
    if (!tabs) return;
    QObject::connect(tabs, &QTabBar::currentChanged, [window] {
        NotifyHeader header{window, GetDlgCtrlID(window), TCN_SELCHANGE};
        SendMessage(GetParent(window), WM_NOTIFY, WParam(header.id),
                    LParam(reinterpret_cast<std::intptr_t>(&header)));
    });
}
