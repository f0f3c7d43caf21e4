// The views of a canvas window with a panel, made again when the window changes mode: in input
// mode one canvas view with the panel docked beside it in the frame, in design mode a splitter
// with the main canvas view and the panel's canvas view.
#include "app/windows/cpr_win.h"

#include "app/canvas_view.h"
#include "app/mero_panel.h"
#include "app/mero_splitter_wnd.h"
#include "app/merownd_doc.h"
#include "app/windows/window_create.h"

#include "platform/gui/frames.h"

#include <QLayout>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPointer>

namespace {

constexpr int PANEL_BAR_ID = 1026;
constexpr BarStyle PANEL_BAR_BASE = 0x8;
constexpr BarStyle PANEL_BAR_LEFT = 0x1400;
constexpr BarStyle PANEL_BAR_RIGHT = 0x4100;
constexpr BarStyle PANEL_BAR_BOTTOM = 0x8200;
constexpr BarStyle PANEL_BAR_UPPER = 0x2800;
constexpr BarStyle PANEL_BAR_TOOLTIPS = 0x30;

// The main window that holds a frame's bars and client: the frame itself, or inside a child
// frame a main window made for the purpose around the child's view (with make).
QMainWindow *bar_host(QWidget *frame, bool make) {
    if (auto *main = qobject_cast<QMainWindow *>(frame)) return main;
    auto *child = qobject_cast<QMdiSubWindow *>(frame);
    if (!child) return nullptr;
    if (auto *host = qobject_cast<QMainWindow *>(child->widget())) return host;
    if (!make) return nullptr;
    QWidget *client = child->widget();
    auto *host = new QMainWindow;
    host->setWindowFlags(Qt::Widget);
    QRect place = client ? client->geometry() : child->contentsRect();
    child->setWidget(host);
    host->setGeometry(place);
    if (client) host->setCentralWidget(client);
    host->show();
    return host;
}

// The splitter the frame holds as its client, or among its own children.
StaticSplitter *splitter_of(QWidget *frame) {
    if (QMainWindow *host = bar_host(frame, false))
        return dynamic_cast<StaticSplitter *>(host->centralWidget());
    if (!frame) return nullptr;
    for (QObject *child : frame->children())
        if (auto *splitter = dynamic_cast<StaticSplitter *>(child)) return splitter;
    return nullptr;
}

// The widget becomes the frame's client; the one it replaces is handed back.
QWidget *set_client(QMainWindow *host, QWidget *client) {
    QWidget *old = host->centralWidget() == client ? nullptr : host->takeCentralWidget();
    host->setCentralWidget(client);
    return old;
}

// A canvas view of the window's document, entered in the document as one of its views.
CMeroCanvasView *make_canvas_view(CPR_WIN &w, QWidget *parent) {
    auto *document = static_cast<CMerowndDoc *>(w.document);
    CPR_WIN *creating = WindowBeingCreated;
    WindowBeingCreated = &w;
    auto *view = new CMeroCanvasView(document, parent);
    WindowBeingCreated = creating;
    WindowHandle handle = handle_of(view); // a window of the canvas view class already
    SetDlgCtrlID(handle, FIRST_PANE_ID);
    if (document) document->add_view(handle);
    return view;
}

void initial_update(QWidget *view) {
    if (view) SendMessage(nearest_handle(view), WM_INITIALUPDATE, 0, 0);
}

BarStyle panel_bar_style(const CPR_WIN &w) {
    BarStyle side = w.panelSide == PANEL_SIDE_LEFT     ? PANEL_BAR_LEFT
                    : w.panelSide == PANEL_SIDE_RIGHT  ? PANEL_BAR_RIGHT
                    : w.panelSide == PANEL_SIDE_BOTTOM ? PANEL_BAR_BOTTOM
                                                       : PANEL_BAR_UPPER;
    return PANEL_BAR_BASE | side | (w.toolTipsEnabled ? PANEL_BAR_TOOLTIPS : 0);
}

// The frame lays out its bars and client again, and its size procedure hears of it.
void relayout(QWidget *frame) {
    QSize size = frame->size();
    frame->resize(size - QSize(1, 1));
    frame->resize(size);
}

void discard(QWidget *&widget) {
    if (widget) {
        widget->hide();
        widget->deleteLater();
    }
    widget = nullptr;
}

void focus_view(QWidget *view) {
    if (view) view->setFocus();
}

} // namespace

void CPR_WIN::CreatePanel(QWidget *parent) {
    QMainWindow *host = panelSize ? bar_host(parent, true) : nullptr;
    if (!host) {
        panel = nullptr;
        return;
    }
    std::int32_t rect[4];
    GetPanelRect(rect);
    auto *bar = new CMeroPanel(this);
    bar->Create(host, rect, panel_bar_style(*this), PANEL_BAR_ID);
    panel = bar;
}

void CPR_WIN::CreateInputView() {
    QMainWindow *host = bar_host(frame, true);
    if (!host) return;
    CMeroCanvasView *input = make_canvas_view(*this, host);
    if (QWidget *old = set_client(host, input)) old->deleteLater();
    input->show();
    inputView = input;
    initial_update(input);
}

void CPR_WIN::CreatePanelSplitter(QWidget *parent) {
    QMainWindow *host = bar_host(parent, true);
    if (!host) return;
    bool across = panelSide == PANEL_SIDE_LEFT || panelSide == PANEL_SIDE_RIGHT;
    auto *splitter = new CMeroSplitterWnd(across ? 1 : 2, across ? 2 : 1);
    splitter->m_panelWindow = this;
    if (panelSide == PANEL_SIDE_HIDDEN) splitter->HideBars();
    SetDlgCtrlID(attach_window(splitter, WINDOW_CLASS), FIRST_PANE_ID);
    CMeroCanvasView *first = make_canvas_view(*this, splitter);
    CMeroCanvasView *last = make_canvas_view(*this, splitter);
    splitter->set_pane(0, 0, first);
    splitter->set_pane(across ? 0 : 1, across ? 1 : 0, last);
    for (int i = 0; i < 2; ++i) {
        splitter->set_column_info(i, panelSize, 0);
        splitter->set_row_info(i, panelSize, 0);
    }
    bool panel_last = panelSide == PANEL_SIDE_RIGHT || panelSide == PANEL_SIDE_BOTTOM;
    activeView = panel_last ? first : last;
    panelView = panel_last ? last : first;
    if (QWidget *old = set_client(host, splitter)) old->deleteLater();
    splitter->show();
    // The client area the frame gives the splitter, less the bars it holds.
    if (parent->layout()) parent->layout()->activate();
    host->layout()->activate();
    QSize client = splitter->size();
    LayoutPanel(splitter, client.width(), client.height());
    initial_update(activeView);
    initial_update(panelView);
    if (panelSide == PANEL_SIDE_HIDDEN) {
        // A panel on the hidden side stays put away: the main view has the room.
        splitter->set_grid(1, 1, true);
        panelView->hide();
        splitter->RecalcLayout();
    }
    if (panelHidden) splitter->ShowPanel(0);
    // The initial updates left the panel view current and focused; the main view takes over.
    view = activeView;
    focus_view(activeView);
}

StaticSplitter *CPR_WIN::FrameSplitter() const {
    return splitter_of(frame);
}

void CPR_WIN::CloseSplitter() {
    StaticSplitter *splitter = splitter_of(frame);
    if (!splitter) return;
    activeView = panelView = nullptr;
    if (QMainWindow *host = bar_host(frame, false); host && host->centralWidget() == splitter)
        host->takeCentralWidget();
    splitter->hide();
    splitter->deleteLater();
}

// A view may be taken away from inside its own event handler (a script switching modes).
void CPR_WIN::DeletePanel() {
    // The bar holding the panel goes with it.
    auto *strip = dynamic_cast<CMeroPanel *>(panel);
    if (QWidget *bar = strip ? strip->Bar() : nullptr) {
        discard(bar);
        panel = nullptr;
        return;
    }
    discard(panel);
}

void CPR_WIN::DeleteInputView() {
    discard(inputView);
}

void CPR_WIN::EnterInputMode() {
    mode = MODE_INPUT;
    if (frameRelation != FRAME_RELATION_IN_PARENT || !frame) return;
    CloseSplitter();
    CreateInputView();
    CreatePanel(frame);
    // The frame's size handling makes the current view the active one: set both first.
    view = activeView = inputView;
    panelView = panel;
    focus_view(inputView);
    relayout(frame);
}

void CPR_WIN::EnterDesignMode() {
    mode = MODE_DESIGN;
    if (activeView && activeView == inputView) activeView = nullptr;
    if (panelView && panelView == panel) panelView = nullptr;
    view = activeView;
    if (frameRelation != FRAME_RELATION_IN_PARENT || !frame) return;
    DeletePanel();
    DeleteInputView();
    QPointer<QWidget> old_view = activeView;
    CreatePanelSplitter(frame);
    if (old_view && old_view->parentWidget() != splitter_of(frame)) old_view->deleteLater();
    view = activeView;
    focus_view(activeView);
    relayout(frame);
}
