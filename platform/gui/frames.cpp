#include "platform/gui/frames.h"

#include "platform/gui/event_bridge.h"

#include <QEvent>
#include <QMdiArea>
#include <QTimer>
#include <QWindowStateChangeEvent>

void SizeReporter::resized(const QWidget *widget) {
    // The window layer has just delivered WM_SIZE for this resize.
    reported_kind = window_size_kind(widget);
}

void SizeReporter::state_changed(QWidget *widget, Qt::WindowStates old_state) {
    // Between restored and maximised the size changes, and the resize reports it. Into and
    // out of minimised a window may keep its size: the report then waits for a resize and is
    // made only when none came.
    if (!(old_state & Qt::WindowMinimized) && !widget->isMinimized()) return;
    QTimer::singleShot(0, widget, [this, widget] {
        int kind = window_size_kind(widget);
        if (kind == reported_kind) return;
        reported_kind = kind;
        QSize client = widget->size();
        SendMessage(handle_of(widget), WM_SIZE, WParam(kind),
                    kind == SIZE_MINIMIZED ? 0 : MAKELPARAM(client.width(), client.height()));
    });
}

bool ShowWindow(WindowHandle window, int show_command) {
    QWidget *widget = widget_of(window);
    if (!widget) return false;
    bool was_visible = widget->isVisible();
    switch (show_command) {
    case SW_HIDE:
        widget->hide();
        break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
        widget->showMinimized();
        break;
    case SW_SHOWMAXIMIZED:
        widget->showMaximized();
        break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
        widget->showNormal();
        break;
    default:
        widget->show();
        break;
    }
    return was_visible;
}

bool IsIconic(WindowHandle window) {
    QWidget *widget = widget_of(window);
    return widget && widget->isMinimized();
}

bool IsZoomed(WindowHandle window) {
    QWidget *widget = widget_of(window);
    return widget && widget->isMaximized();
}

FrameWindow::FrameWindow(const char *window_class, QWidget *owner)
    : ReportingWindow(window_class, owner, owner ? Qt::Window : Qt::WindowFlags()) {}

ChildFrame::ChildFrame(const char *window_class) : ReportingWindow(window_class) {
    setAttribute(Qt::WA_DeleteOnClose);
}

MdiFrame::MdiFrame(const char *window_class, QWidget *owner)
    : FrameWindow(window_class, owner), area(new QMdiArea) {
    area->setBackground(QColor(128, 128, 128));
    setCentralWidget(area);
    connect(area, &QMdiArea::subWindowActivated, this, &MdiFrame::on_activated);
}

// The children die after this part of the frame; their activations go nowhere then.
MdiFrame::~MdiFrame() {
    disconnect(area, nullptr, this, nullptr);
}

void MdiFrame::on_activated(QMdiSubWindow *now) {
    // The area also reports no active child when the frame itself loses activation; the
    // children keep theirs then.
    if (!now && !area->subWindowList().isEmpty() && widget_of(active)) return;
    WindowHandle gaining = handle_of(now);
    WindowHandle losing = widget_of(active) ? active : 0;
    if (gaining == losing) return;
    active = gaining;
    if (losing) SendMessage(losing, WM_MDIACTIVATE, losing, LParam(gaining));
    if (gaining) SendMessage(gaining, WM_MDIACTIVATE, losing, LParam(gaining));
}

void MdiFrame::add_child(ChildFrame *child, int show_command) {
    area->addSubWindow(child);
    ShowWindow(child->handle(), show_command);
    activate(child);
}

ChildFrame *MdiFrame::active_child(bool *maximized) const {
    auto *child = dynamic_cast<ChildFrame *>(area->activeSubWindow());
    if (!child) child = dynamic_cast<ChildFrame *>(widget_of(active));
    if (maximized) *maximized = child && child->isMaximized();
    return child;
}

std::vector<ChildFrame *> MdiFrame::children() const {
    std::vector<ChildFrame *> out;
    for (QMdiSubWindow *sub : area->subWindowList(QMdiArea::CreationOrder))
        if (auto *child = dynamic_cast<ChildFrame *>(sub)) out.push_back(child);
    return out;
}

void MdiFrame::activate(ChildFrame *child) {
    area->setActiveSubWindow(child);
    // Without a window-system activation the area may not report it; the frame does.
    on_activated(child);
}

void MdiFrame::tile() {
    area->tileSubWindows();
}

void MdiFrame::cascade() {
    area->cascadeSubWindows();
}

WindowHandle Document::first_view() const {
    for (WindowHandle view : views)
        if (IsWindow(view)) return view;
    return 0;
}

ChildFrame *DocumentTemplate::open_frame(MdiFrame &frame, Document &document,
                                         int show_command) const {
    auto *child = new ChildFrame(frame_class);
    child->setWindowTitle(document.title);
    if (make_view) {
        QWidget *view = make_view(document, child);
        WindowHandle view_window = attach_window(view, view_class);
        SetDlgCtrlID(view_window, FIRST_PANE_ID);
        child->setWidget(view);
        document.add_view(view_window);
        SendMessage(view_window, WM_INITIALUPDATE, 0, 0);
    }
    frame.add_child(child, show_command);
    return child;
}
