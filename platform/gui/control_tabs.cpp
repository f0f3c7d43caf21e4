// Tab controls: a tab bar whose items the program inserts, over the frame of the page its
// selected tab opens onto; only the user's choice notifies.
#include "platform/gui/control_kinds.h"
#include "platform/gui/tab_hit_test.h"

#include <QMouseEvent>
#include <QStyleOptionTab>
#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>
#include <QTabBar>
#include <QWheelEvent>

#include <cstdint>

namespace {

// The control covers its page too: below tabs at the top, the page's frame fills what the
// tabs leave.
class PagedTabBar : public QTabBar {
public:
    using QTabBar::QTabBar;

protected:
    void paintEvent(QPaintEvent *event) override {
        if (shape() != QTabBar::RoundedNorth) {
            QTabBar::paintEvent(event);
            return;
        }
        QStyleOptionTabWidgetFrame frame;
        frame.initFrom(this);
        const int tabs_height = count() > 0 ? tabRect(0).height() : 0;
        const int overlap = style()->pixelMetric(QStyle::PM_TabBarBaseOverlap, nullptr, this);
        frame.rect = rect().adjusted(0, tabs_height - overlap, 0, 0);
        frame.shape = shape();
        frame.tabBarSize = QSize(width(), tabs_height);
        QStylePainter painter(this);
        painter.drawPrimitive(QStyle::PE_FrameTabWidget, frame);
        // The tabs keep to their strip (a style may fill below a tab), the selected one last
        // and over the frame's edge, so that it opens onto the page.
        painter.setClipRect(QRect(0, 0, width(), tabs_height));
        for (int i = 0; i < count(); ++i)
            if (i != currentIndex()) draw_tab(painter, i);
        if (currentIndex() >= 0) draw_tab(painter, currentIndex());
        (void)event;
    }
    void draw_tab(QStylePainter &painter, int index) {
        QStyleOptionTab tab;
        initStyleOption(&tab, index);
        painter.drawControl(QStyle::CE_TabBarTab, tab);
    }
    // A tab is chosen as the button goes down, whatever the style would wait for.
    void mousePressEvent(QMouseEvent *event) override {
        const int index =
            event->button() == Qt::LeftButton ? tabAt(event->position().toPoint()) : -1;
        if (index >= 0) setCurrentIndex(index);
        QTabBar::mousePressEvent(event);
    }
    // The wheel changes no tab: only clicks, keys and the program choose one.
    void wheelEvent(QWheelEvent *event) override { event->ignore(); }
};

} // namespace

QWidget *make_tab_control(WindowStyle style, QWidget *parent) {
    auto *tabs = new PagedTabBar(parent);
    tabs->setShape(style & TCS_BOTTOM ? QTabBar::RoundedSouth : QTabBar::RoundedNorth);
    tabs->setDrawBase(style & TCS_BOTTOM);
    tabs->setExpanding(false);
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
    case TCM_HITTEST: {
        auto *hit = reinterpret_cast<TabHitTest *>(lparam);
        if (!hit) return -1;
        const int index = tabs->tabAt(hit->point);
        hit->flags = index < 0 ? TCHT_NOWHERE : TCHT_ONITEM;
        return index;
    }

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
