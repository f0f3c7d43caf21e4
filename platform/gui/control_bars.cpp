#include "platform/gui/control_bars.h"

#include <QLabel>
#include <QMainWindow>
#include <QShowEvent>

Qt::DockWidgetAreas dock_areas_of(BarStyle style) {
    Qt::DockWidgetAreas areas = Qt::NoDockWidgetArea;
    if (style & CBRS_ALIGN_LEFT) areas |= Qt::LeftDockWidgetArea;
    if (style & CBRS_ALIGN_TOP) areas |= Qt::TopDockWidgetArea;
    if (style & CBRS_ALIGN_RIGHT) areas |= Qt::RightDockWidgetArea;
    if (style & CBRS_ALIGN_BOTTOM) areas |= Qt::BottomDockWidgetArea;
    return areas;
}

ControlBar::ControlBar(QMainWindow *frame, QWidget *content, BarStyle style, int id,
                       const char *window_class)
    : QDockWidget(frame), frame(frame), style(style) {
    window = attach_window(this, window_class);
    SetDlgCtrlID(window, id);
    setWidget(content);
    setAllowedAreas(dock_areas_of(style));
    update_features();
    for (Qt::DockWidgetArea side : {Qt::TopDockWidgetArea, Qt::BottomDockWidgetArea,
                                    Qt::LeftDockWidgetArea, Qt::RightDockWidgetArea})
        if (dock_at(side)) return;
    frame->addDockWidget(Qt::TopDockWidgetArea, this);
    setFloating(true);
}

bool ControlBar::dock_at(Qt::DockWidgetArea area) {
    if (!isAreaAllowed(area)) return false;
    setFloating(false);
    frame->addDockWidget(area, this);
    return true;
}

void ControlBar::float_at(QPoint screen) {
    setFloating(true);
    move(screen);
}

void ControlBar::set_fixed(bool fixed) {
    fixed_ = fixed;
    update_features();
}

void ControlBar::update_features() {
    DockWidgetFeatures features = DockWidgetClosable;
    if (!fixed_) features |= DockWidgetMovable | DockWidgetFloatable;
    setFeatures(features);
}

void ControlBar::setVisible(bool visible) {
    showing_itself = true;
    QDockWidget::setVisible(visible);
    showing_itself = false;
}

// The frame shows and hides the bar along with itself without calling the bar's own
// setVisible; a bar hidden that way still counts as shown itself.
void ControlBar::showEvent(QShowEvent *e) {
    QDockWidget::showEvent(e);
    SendMessage(window, WM_SHOWWINDOW, 1, showing_itself ? 0 : SW_PARENTOPENING);
}

void ControlBar::hideEvent(QHideEvent *e) {
    QDockWidget::hideEvent(e);
    SendMessage(window, WM_SHOWWINDOW, 0, showing_itself || isHidden() ? 0 : SW_PARENTCLOSING);
}

PaneStatusBar::PaneStatusBar(QWidget *parent)
    : QStatusBar(parent), pane_holder(new QWidget), pane_row(new QHBoxLayout(pane_holder)) {
    setSizeGripEnabled(false);
    pane_row->setContentsMargins(0, 0, 0, 0);
    pane_row->addStretch(0); // the room no pane takes, after the panes
    addWidget(pane_holder, 1);
}

void PaneStatusBar::set_indicators(int count) {
    for (Pane &pane : panes)
        delete pane.label;
    panes.clear();
    for (int i = 0; i < count; ++i) {
        auto *label = new QLabel;
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setFixedWidth(0);
        pane_row->insertWidget(i, label);
        panes.push_back({label, 0, 0});
    }
}

int PaneStatusBar::pane_width(int index) const {
    if (index < 0 || index >= pane_count()) return 0;
    return panes[std::size_t(index)].label->minimumWidth();
}

bool PaneStatusBar::set_pane_info(int index, int id, std::uint32_t style, int width) {
    if (index < 0 || index >= pane_count()) return false;
    Pane &pane = panes[std::size_t(index)];
    pane.id = id;
    pane.style = style;
    pane.label->setFrameShape(style & SBPS_NOBORDERS ? QFrame::NoFrame : QFrame::Panel);
    pane.label->setFrameShadow(style & SBPS_POPOUT ? QFrame::Raised : QFrame::Sunken);
    pane.label->setEnabled(!(style & SBPS_DISABLED));
    if (style & SBPS_STRETCH) {
        pane.label->setMinimumWidth(width);
        pane.label->setMaximumWidth(QWIDGETSIZE_MAX);
    } else {
        pane.label->setFixedWidth(width);
    }
    pane_row->setStretch(index, style & SBPS_STRETCH ? 1 : 0);
    return true;
}

int PaneStatusBar::pane_id(int index) const {
    return index >= 0 && index < pane_count() ? panes[std::size_t(index)].id : -1;
}

std::uint32_t PaneStatusBar::pane_style(int index) const {
    return index >= 0 && index < pane_count() ? panes[std::size_t(index)].style : 0;
}

bool PaneStatusBar::set_pane_text(int index, const QString &text) {
    if (index < 0 || index >= pane_count()) return false;
    panes[std::size_t(index)].label->setText(text);
    return true;
}

QString PaneStatusBar::pane_text(int index) const {
    return index >= 0 && index < pane_count() ? panes[std::size_t(index)].label->text() : QString();
}

QSize PaneStatusBar::minimumSizeHint() const {
    return QSize(0, QStatusBar::minimumSizeHint().height());
}

QRect PaneStatusBar::pane_rect(int index) const {
    if (index < 0 || index >= pane_count()) return QRect();
    return panes[std::size_t(index)].label->geometry().translated(pane_holder->pos());
}
