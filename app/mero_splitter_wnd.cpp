/*
 * Lets the panel side in the window record decide how the splitter lays out and drags its panes.
 * While the side is PANEL_SIDE_HIDDEN, mouse input is dropped and a resize takes the base class's
 * path; otherwise LayoutPanel places the panes. ShowPanel moves between the two states, and a
 * tracked drag comes back through on_tracked to PanelResized. m_panelWindow is set after
 * construction, so code that reads it tests for null first.
 */
#include "app/mero_splitter_wnd.h"

#include "app/canvas_view.h"
#include "app/merownd_app.h"
#include "app/windows/cpr_win.h"

#include <QMouseEvent>

namespace {

constexpr int SPLITTER_BAR = 7;
constexpr int SPLITTER_BORDER = 2;
// Systems from this class on keep a border round the panes when the bar is away.
constexpr std::int32_t OS_CLASS_WITH_BORDERS = 16;

} // namespace

CMeroSplitterWnd::CMeroSplitterWnd(int rows, int columns, QWidget *parent)
    : StaticSplitter(rows, columns, parent) {
    on_tracked = [this] { PanelResized(); };
}

void CMeroSplitterWnd::SetHiddenBorder() {
    if (OsVersionClass >= OS_CLASS_WITH_BORDERS) set_border(SPLITTER_BORDER);
}

void CMeroSplitterWnd::HideBars() {
    set_bar_size(0);
    // Gives 0 for class 15 and 2 for class 16, whereas SetHiddenBorder leaves the border untouched
    // below 16.
    set_border(OsVersionClass < OS_CLASS_WITH_BORDERS ? 0 : SPLITTER_BORDER);
}

void CMeroSplitterWnd::ShowPanel(int show) {
    if (!m_panelWindow) return;
    CPR_WIN &w = *m_panelWindow;
    if (!show) {
        // A second hide must not save the hidden side and the 1 by 1 grid over the values to be
        // restored.
        if (w.panelSide != PANEL_SIDE_HIDDEN) {
            m_savedSide = w.panelSide;
            m_savedRows = rows();
            m_savedCols = columns();
            // The panel pane comes first for left and upper panels; the main view keeps the
            // room in every case.
            set_grid(1, 1, w.panelSide != PANEL_SIDE_RIGHT && w.panelSide != PANEL_SIDE_BOTTOM);
            w.panelSide = PANEL_SIDE_HIDDEN;
        }
        set_bar_size(0);
        SetHiddenBorder();
        if (w.panelView) w.panelView->hide();
    } else {
        // 0 means nothing is saved, so showing a panel that is already shown leaves side and grid
        // alone.
        if (m_savedSide) {
            w.panelSide = m_savedSide;
            set_grid(m_savedRows, m_savedCols);
            m_savedSide = 0;
        }
        set_bar_size(SPLITTER_BAR);
        if (w.panelView) w.panelView->show();
    }
    RecalcLayout();
    update();
}

void CMeroSplitterWnd::recalc_layout() {
    StaticSplitter::recalc_layout();
    if (!m_panelWindow) return;
    // activeView may be null, of another class or placed elsewhere; only a canvas view directly
    // inside this splitter is refitted.
    if (auto *main = dynamic_cast<CMeroCanvasView *>(m_panelWindow->activeView);
        main && main->parentWidget() == this)
        main->RecalcScrollSizes(main->Document());
}

void CMeroSplitterWnd::resizeEvent(QResizeEvent *e) {
    if (m_panelWindow && m_panelWindow->panelSide != PANEL_SIDE_HIDDEN)
        m_panelWindow->LayoutPanel(this, width(), height());
    else
        StaticSplitter::resizeEvent(e);
}

bool CMeroSplitterWnd::NoBarToDrag() const {
    return !m_panelWindow || m_panelWindow->panelSide == PANEL_SIDE_HIDDEN;
}

void CMeroSplitterWnd::mousePressEvent(QMouseEvent *e) {
    if (!NoBarToDrag()) StaticSplitter::mousePressEvent(e);
}

void CMeroSplitterWnd::mouseMoveEvent(QMouseEvent *e) {
    if (!NoBarToDrag()) StaticSplitter::mouseMoveEvent(e);
}

void CMeroSplitterWnd::mouseDoubleClickEvent(QMouseEvent *e) {
    if (!NoBarToDrag()) StaticSplitter::mouseDoubleClickEvent(e);
}

void CMeroSplitterWnd::PanelResized() {
    if (!m_panelWindow) return;
    CPR_WIN &w = *m_panelWindow;
    // Both conditions must hold for the new size to be ignored; otherwise the record is given it.
    if (w.frameRelation == FRAME_RELATION_IN_PARENT && w.mode == MODE_INPUT) return;
    w.SyncPanelSize(this);
}
