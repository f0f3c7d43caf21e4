// The rubber band of the thumbnail view: drawn with a dotted pen that inverts what lies under
// it, so drawing it twice erases it; the selection follows it while it is dragged, and the
// view scrolls while it is dragged above or below the window.
#include "browser/thumbview/browser_app_view.h"

#include "platform/base/system_colours.h"
#include "platform/gui/draw_context.h"
#include "platform/gui/draw_types.h"

#include <QTimer>

#include <algorithm>
#include <cstdlib>

namespace {

// The scroll step for a pointer `distance` pixels outside the window.
int scroll_step(int distance) {
    if (distance < 20) return 1;
    if (distance < 40) return 5;
    if (distance < 60) return 10;
    return 20;
}

// The rectangle between two corners, right and bottom edges outside it.
QRect between(QPoint a, QPoint b) {
    const QPoint top_left(std::min(a.x(), b.x()), std::min(a.y(), b.y()));
    return QRect(top_left, QSize(std::abs(a.x() - b.x()), std::abs(a.y() - b.y())));
}

} // namespace

void CBrowserAppView::BeginMouseCapture() {
    m_bMouseCaptured = true;
    m_pBandBase.reset();
}

void CBrowserAppView::DrawBand(DrawContext &context) {
    if (m_rcBand.isEmpty()) return;
    context.setViewportOrg(-scrollPosition());
    const Pen pen_before = context.selectPen(make_pen(PS_DOT, 1, GetSysColor(COLOR_WINDOWTEXT)));
    const Brush brush_before = context.selectBrush(hollow_brush());
    const int mix_before = context.setRop2(R2_NOTXORPEN);
    context.rectangle(m_rcBand.left(), m_rcBand.top(), m_rcBand.left() + m_rcBand.width(),
                      m_rcBand.top() + m_rcBand.height());
    context.setRop2(mix_before);
    context.selectBrush(brush_before);
    context.selectPen(pen_before);
}

void CBrowserAppView::OnMouseMove(int keys, QPoint point) {
    m_ptLastMove = point;
    if (m_bBandActive) {
        const int before = scrollPosition().y();
        const int bottom = height();
        if (point.y() > bottom && before < totalSize().height())
            scrollToPosition(
                QPoint(scrollPosition().x(), before + scroll_step(point.y() - bottom)));
        else if (point.y() < 0 && before > 0)
            scrollToPosition(QPoint(scrollPosition().x(), before - scroll_step(-point.y())));
        // The same move again soon, so the band goes on scrolling with the mouse held still;
        // not once the view can scroll no further.
        if (scrollPosition().y() != before && !m_bBandRepeatPosted) {
            m_bBandRepeatPosted = true;
            QTimer::singleShot(0, this, [this] {
                m_bBandRepeatPosted = false;
                if (m_bBandActive) OnMouseMove(m_nBandKeys, m_ptLastMove);
            });
        }
    }
    TrackBand(keys, point);
}

void CBrowserAppView::TrackBand(int keys, QPoint point) {
    m_nBandKeys = keys;
    const QPoint scroll = scrollPosition();
    if (m_bMouseCaptured) {
        m_bBandActive = true;
        m_ptBandStart = point + scroll;
        m_bMouseCaptured = false;
        return;
    }
    if (!m_bBandActive) return;
    DrawContext context(*this);
    DrawBand(context); // erases the band drawn last
    const int client_bottom = clientRect().height();
    const auto clip_y = [client_bottom](int y) { return std::clamp(y, 0, client_bottom); };
    m_ptBandEnd = QPoint(point.x(), clip_y(point.y())) + scroll;
    const QPoint start_shown = m_ptBandStart - scroll;
    const QPoint start_clipped = QPoint(start_shown.x(), clip_y(start_shown.y())) + scroll;
    for (int index : SelectItemsInBand(m_grid, between(m_ptBandStart, point + scroll), m_selection,
                                       m_pBandBase.get()))
        InvalidateItem(index);
    UpdateStatusText();
    m_rcBand = between(start_clipped, m_ptBandEnd);
    DrawBand(context);
}

void CBrowserAppView::EndBand() {
    if (m_bBandActive) {
        m_bMouseCaptured = m_bBandActive = false;
        {
            DrawContext context(*this);
            DrawBand(context);
        }
        m_rcBand = QRect();
        ShowProperties(QPoint(0, 0), false);
    } else {
        m_bMouseCaptured = m_bBandActive = false;
    }
    m_nBandKeys = 0;
    m_pBandBase.reset();
}
