/*
 * Shows a strip of fixed depth in a frame's bar and lets a CPR_WIN record draw it and answer its
 * mouse through replaceable hooks. Create must follow construction, since it makes the ControlBar
 * that holds the panel. Painting, mouse and cursor calls first point the record's view at this
 * panel; painting puts the old view back, the other two leave it set. With a null or closed record
 * the panel paints only its background and edge, and mouse events go to the base class.
 */
#include "app/mero_panel.h"

#include "app/canvas_view_services.h"
#include "app/windows/cpr_win.h"
#include "platform/base/hook_defaults.h"

#include "platform/gui/draw_context.h"
#include "platform/gui/system_tables.h"

#include <QMainWindow>
#include <QMouseEvent>

#include <algorithm>

namespace {

// The hooks are called below with no null test, so the table is completed here as well as in
// SetPanelHooks.
PanelHooks panel_hooks = Completed(PanelHooks{}, CompletePanelHooks);
// The length a stretching bar asks for: the frame gives it what there is.
constexpr int STRETCHED = 32767;

// A ColorRef holds red in its low byte: 0x00C08040 becomes red 0x40, green 0x80 and blue 0xC0.
QColor system_qcolor(int index) {
    ColorRef c = GetSysColor(index);
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

bool bar_is_horizontal(BarStyle style) {
    return style & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
}

} // namespace

void CompletePanelHooks(PanelHooks &hooks) {
    FillMissingHook<"PanelHooks.paintObjects">(hooks.paintObjects);
    FillMissingHook<"PanelHooks.mouse">(hooks.mouse);
}

void SetPanelHooks(PanelHooks hooks) {
    panel_hooks = Completed(hooks, CompletePanelHooks);
}

CMeroPanel::CMeroPanel(CPR_WIN *window)
    : BackingImageView(nullptr, system_qcolor(COLOR_BTNFACE)), m_window(window) {
    // Without tracking, Qt reports moves only while a button is held, and the cursor would not
    // follow the pointer.
    setMouseTracking(true);
}

int CMeroPanel::Create(QMainWindow *frame, const std::int32_t *rect, BarStyle bar_style, int id) {
    // The rectangle is left, top, right, bottom: {0, 0, 600, 28} gives 600 by 28, of which a top
    // or bottom bar pins the 28 and a side bar the 600.
    m_fixedSize = QSize(rect[2] - rect[0], rect[3] - rect[1]);
    bar_ = new ControlBar(frame, this, bar_style, id, WINDOW_CLASS);
    bar_->set_fixed(true);
    // A panel is a plain strip: no caption, no close box.
    auto *no_title = new QWidget(bar_);
    no_title->setFixedSize(0, 0);
    bar_->setTitleBarWidget(no_title);
    // The bar keeps its depth; along its side it stretches over the frame.
    if (bar_is_horizontal(bar_style))
        setFixedHeight(m_fixedSize.height());
    else
        setFixedWidth(m_fixedSize.width());
    setMinimumSize(minimumSize().expandedTo(QSize(1, 1)));
    bar_->show();
    return 0;
}

void CMeroPanel::SetDepth(int depth) {
    if (bar_ && bar_is_horizontal(bar_->bar_style())) {
        m_fixedSize.setHeight(depth);
        setFixedHeight(depth);
    } else {
        m_fixedSize.setWidth(depth);
        setFixedWidth(depth);
    }
    // Tells the layout that sizeHint, which returns m_fixedSize, has changed.
    updateGeometry();
}

QSize CMeroPanel::CalcFixedLayout(bool stretch, bool horizontal) const {
    // For a fixed size of 600 by 28, stretching gives 32767 by 28 when horizontal and 600 by 32767
    // when vertical.
    return QSize(stretch && horizontal ? STRETCHED : m_fixedSize.width(),
                 stretch && !horizontal ? STRETCHED : m_fixedSize.height());
}

QSize CMeroPanel::sizeHint() const {
    return m_fixedSize;
}

void CMeroPanel::paintContent(const QRect &area) {
    if (area.isEmpty()) return;
    DrawContext dc(*this);
    // QRect's right and bottom are inclusive, so 1 is added to reach the outer edge: left 10 and
    // width 5 give right 14, edge 15.
    dc.fillRect({area.left(), area.top(), area.right() + 1, area.bottom() + 1},
                solid_brush(GetSysColor(COLOR_BTNFACE)));
    if (m_window && !m_window->closed) {
        CPR_WIN &w = *m_window;
        QWidget *saved_view = w.view;
        std::int32_t saved_page[4];
        std::copy(std::begin(w.pageRect), std::end(w.pageRect), saved_page);
        w.view = this;
        w.pageRect[0] = area.left();
        w.pageRect[1] = area.top();
        w.pageRect[2] = area.right() + 1;
        w.pageRect[3] = area.bottom() + 1;
        // The record borrows dc for the hook call alone and has to hand it back before dc goes out
        // of scope.
        w.UseOutsideDC(&dc, this);
        panel_hooks.paintObjects(&w);
        w.ReturnOutsideDC(this);
        std::copy(std::begin(saved_page), std::end(saved_page), w.pageRect);
        w.view = saved_view;
    }
    // The raised edge: light along the top, shadow along the bottom.
    Pen saved = dc.selectPen(make_pen(PS_SOLID, 1, 0xFFFFFF));
    dc.moveTo(0, 0);
    dc.lineTo(width(), 0);
    dc.selectPen(make_pen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW)));
    dc.moveTo(0, height() - 1);
    dc.lineTo(width(), height() - 1);
    dc.selectPen(saved);
}

int CMeroPanel::mouse(MessageId message, QPoint point) {
    if (!m_window || m_window->closed) return 0;
    m_window->view = this;
    return panel_hooks.mouse(m_window, this, message, point.x(), point.y());
}

void CMeroPanel::mousePressEvent(QMouseEvent *e) {
    MessageId message = e->button() == Qt::LeftButton    ? WM_LBUTTONDOWN
                        : e->button() == Qt::RightButton ? WM_RBUTTONDOWN
                                                         : 0;
    if (!message || !mouse(message, e->position().toPoint())) BackingImageView::mousePressEvent(e);
}

void CMeroPanel::mouseReleaseEvent(QMouseEvent *e) {
    // Only the left button's release is offered to the hook; other releases go straight to the
    // base class.
    if (e->button() != Qt::LeftButton || !mouse(WM_LBUTTONUP, e->position().toPoint()))
        BackingImageView::mouseReleaseEvent(e);
}

bool CMeroPanel::OnSetCursor(QPoint client) {
    if (!m_window || m_window->closed) return false;
    m_window->view = this;
    // The panel draws in client units, so they are its logical units too.
    if (ViewServices().setCanvasCursor(m_window, client)) return true;
    unsetCursor();
    return false;
}

void CMeroPanel::mouseMoveEvent(QMouseEvent *e) {
    // The toolkit has no cursor query of its own: each move over the panel asks it.
    OnSetCursor(e->position().toPoint());
    if (!mouse(WM_MOUSEMOVE, e->position().toPoint())) BackingImageView::mouseMoveEvent(e);
}
