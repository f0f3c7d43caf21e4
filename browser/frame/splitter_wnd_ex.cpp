/*
 * Lets several views share one splitter pane, one shown at a time, and in style 1 gives the bar a
 * painted grip that collapses or restores the first column. m_views holds the views by id,
 * m_viewPanes the pane each was made for, and m_shownViews the id now shown in each pane, 0 for
 * none. The mouse handlers run beside the base class's dragging: a press records where it began,
 * and the release decides between a click on the grip and a drag.
 */
#include "browser/frame/splitter_wnd_ex.h"

#include "platform/gui/frames.h"
#include "platform/gui/system_tables.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int GRIP_HEIGHT = 80;

QColor splitter_colour(int index) {
    ColorRef c = GetSysColor(index);
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

int pack_pane(int row, int column) {
    // Row in the low 16 bits, column above: row 1, column 2 gives 0x20001. ShowViewById takes it
    // apart the same way.
    return (row & 0xFFFF) | (column << 16);
}

// A vertical stroke of n pixels centred on the row.
void draw_stroke(QPainter &painter, int x, int centre, int n) {
    // Meant for odd n: 5 runs from centre - 2 to centre + 2, and 1 is a single pixel.
    painter.drawLine(x, centre - n / 2, x, centre + n / 2);
}

} // namespace

CSplitterWndEx::CSplitterWndEx(int style, int rows, int columns, QWidget *parent)
    : StaticSplitter(rows, columns, parent), m_nStyle(style) {
    m_shownViews.SetSize(rows, columns);
    if (m_nStyle != 1) return;
    set_bar_size(6);
    set_border(0);
    m_normalPen = splitter_colour(COLOR_BTNSHADOW);
    // Each channel at six tenths, so the grip darkens under the mouse: 160 becomes 96.
    m_hotPen = QColor(int(m_normalPen.red() * 0.6), int(m_normalPen.green() * 0.6),
                      int(m_normalPen.blue() * 0.6));
    m_lightPen = splitter_colour(COLOR_BTNHIGHLIGHT);
}

int CSplitterWndEx::PaneId(int row, int column) {
    // Sixteen ids a row, so ids stay distinct while columns are below 16: row 1, column 2 is
    // FIRST_PANE_ID + 18.
    return FIRST_PANE_ID + row * 16 + column;
}

// The view is only hidden and keeps its id, so ShowViewById can bring it back.
void CSplitterWndEx::HideShownView(int row, int column) {
    int shown = m_shownViews.At(row, column);
    if (QWidget *view = GetViewById(shown)) view->hide();
    m_shownViews.At(row, column) = 0;
}

void CSplitterWndEx::ShowView(int id, int row, int column) {
    QWidget *view = GetViewById(id);
    if (!view) return;
    m_shownViews.At(row, column) = id;
    view->show();
    set_pane(row, column, view);
}

// Returns the new view's id, or -1 for a pane out of range or a view that could not be made. In
// the second case the view hidden to make room is shown again.
int CSplitterWndEx::AddView(int row, int column, const ViewMaker &make) {
    if (row < 0 || row >= m_shownViews.Rows() || column < 0 || column >= m_shownViews.Columns())
        return -1;
    int previous = m_shownViews.At(row, column);
    HideShownView(row, column);
    QWidget *view = make ? make(this) : nullptr;
    if (!view) {
        ShowView(previous, row, column);
        recalc_layout();
        return -1;
    }
    view->resize(10, 10);
    int id = m_nNextViewId++;
    m_views[id] = view;
    m_viewPanes[id] = pack_pane(row, column);
    ShowView(id, row, column);
    repaint();
    return id;
}

void CSplitterWndEx::ShowViewById(int id) {
    auto pane = m_viewPanes.find(id);
    if (pane == m_viewPanes.end() || !GetViewById(id)) return;
    int row = pane->second & 0xFFFF;
    int column = pane->second >> 16;
    HideShownView(row, column);
    ShowView(id, row, column);
    recalc_layout();
}

QWidget *CSplitterWndEx::GetViewById(int id) const {
    auto view = m_views.find(id);
    return view == m_views.end() ? nullptr : view->second.data();
}

int CSplitterWndEx::ViewControlId(const QWidget *view) const {
    for (int row = 0; row < m_shownViews.Rows(); ++row)
        for (int column = 0; column < m_shownViews.Columns(); ++column) {
            int shown = m_shownViews.At(row, column);
            // The test for 0 keeps an empty pane from matching a null view.
            if (shown && GetViewById(shown) == view) return PaneId(row, column);
        }
    return 0;
}

// A width below 1 counts as collapsed. The width is saved on collapsing and used on the next call,
// so a column dragged to 200 comes back at 200.
void CSplitterWndEx::TogglePane(int column) {
    if (m_nStyle != 1) return;
    int width = column_size(column);
    if (width < 1) {
        set_column_info(column, m_nSavedWidth, 0);
    } else {
        m_nSavedWidth = width;
        set_column_info(column, 0, 0);
    }
    recalc_layout();
}

QRect CSplitterWndEx::BarRect() const {
    int b = border_size();
    return QRect(b + column_size(0), b, bar_size(), height() - 2 * b);
}

QRect CSplitterWndEx::GripRect() const {
    QRect bar = BarRect();
    // Centred, but never above 2: a bar 300 high puts the grip at 110, one 60 high would give -10
    // and gets 2.
    int top = std::max((bar.height() - GRIP_HEIGHT) / 2, 2);
    return QRect(bar.left(), top, bar.width(), GRIP_HEIGHT);
}

bool CSplitterWndEx::BarMoved(QPoint at) const {
    // A negative start means no press is being followed. Only x counts, so sliding up or down the
    // grip is still a click.
    return m_nTrackStartX >= 0 && at.x() != m_nTrackStartX;
}

void CSplitterWndEx::paintEvent(QPaintEvent *e) {
    StaticSplitter::paintEvent(e);
    if (m_nStyle != 1 || columns() != 2 || bar_size() == 0) return;
    QRect grip = GripRect();
    int left = grip.left();
    int top = grip.top();
    int bottom = top + GRIP_HEIGHT;
    QPainter painter(this);
    painter.setPen(grip.contains(m_hover) ? m_hotPen : m_normalPen);
    int right = left + bar_size() - 2;
    painter.drawLine(left, top, right, top);
    painter.drawLine(left, bottom, right, bottom);
    // Pointing right while the column is collapsed, left otherwise.
    bool collapsed = ColumnCollapsed();
    // The three strokes form an arrowhead, 5, 3, 1 pixels long when collapsed and 1, 3, 5 when
    // open.
    for (int centre : {top + 6, bottom - 7})
        for (int step = 0; step < 3; ++step)
            draw_stroke(painter, left + 1 + step, centre, collapsed ? 5 - 2 * step : 1 + 2 * step);
    for (int y = top + 14; y < bottom - 10; y += 3)
        painter.drawPoint(left + 3, y);
    // The light dots sit one pixel up and left of the dark ones, which makes them look raised.
    painter.setPen(m_lightPen);
    for (int y = top + 13; y < bottom - 11; y += 3)
        painter.drawPoint(left + 2, y);
}

void CSplitterWndEx::UpdateCursor(QPoint at) {
    if (m_nStyle == 1 && columns() == 2 && GripRect().contains(at) &&
        (!tracking_bar() || !BarMoved(at)))
        setCursor(Qt::PointingHandCursor);
}

void CSplitterWndEx::mousePressEvent(QMouseEvent *e) {
    StaticSplitter::mousePressEvent(e);
    // Read after the base class has handled the press, since that is what starts the tracking.
    if (tracking_bar()) m_nTrackStartX = e->position().toPoint().x();
}

void CSplitterWndEx::mouseMoveEvent(QMouseEvent *e) {
    StaticSplitter::mouseMoveEvent(e);
    if (m_nStyle != 1) return;
    QPoint at = e->position().toPoint();
    m_hover = at;
    UpdateCursor(at);
    // The grip's highlight follows the mouse.
    update(BarRect());
}

void CSplitterWndEx::leaveEvent(QEvent *e) {
    StaticSplitter::leaveEvent(e);
    // A point outside the grip, so the next painting uses the normal pen.
    m_hover = QPoint(-1, -1);
    update(BarRect());
}

void CSplitterWndEx::mouseReleaseEvent(QMouseEvent *e) {
    QPoint at = e->position().toPoint();
    // Worked out before the base class sees the release and before the start is reset, as it
    // depends on both. A click cancels the tracking, so it toggles the column and does not also
    // end as a drag.
    bool click = m_nStyle == 1 && tracking_bar() == 1 && e->button() == Qt::LeftButton &&
                 !BarMoved(at) && GripRect().contains(at);
    if (click) {
        cancel_tracking();
        TogglePane(0);
    } else {
        StaticSplitter::mouseReleaseEvent(e);
    }
    if (e->button() == Qt::LeftButton) m_nTrackStartX = -1;
}
