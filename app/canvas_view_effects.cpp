// Page transition effects: running an effect step by step inside a paint, the wait between
// steps, single frames for saving an effect, and the geometry all painters share. The painters
// are in canvas_view_effects_*.cpp.
#include "app/canvas_view.h"

#include "platform/gui/draw_context.h"
#include "platform/gui/input_state.h"
#include "platform/gui/message_loop.h"
#include "platform/gui/window.h"

#include <cstdint>

namespace {

constexpr int kFirstEffectKind = 1;
constexpr int kLastEffectKind = 16;
constexpr int kDissolveKind = 1;

bool is_effect_kind(int kind) {
    return kind >= kFirstEffectKind && kind <= kLastEffectKind;
}

// Milliseconds between step starts: the duration spread over the steps after the first.
std::uint32_t effect_interval(int seconds, int steps) {
    if (steps <= 1 || seconds <= 0) return 0;
    return std::uint32_t(std::int64_t(seconds) * 1000 / (steps - 1));
}

} // namespace

CMeroCanvasView::EffectClock CMeroCanvasView::s_effectClock = GetTickCount;

void CMeroCanvasView::SetEffectClock(EffectClock clock) {
    s_effectClock = clock ? clock : GetTickCount;
}

bool CMeroCanvasView::hasPageTransition() const {
    return is_effect_kind(m_effectKind) && m_effectSteps > 0;
}

void CMeroCanvasView::queuePageTransition() {
    if (m_effectKind) m_effectPending = 1;
}

void CMeroCanvasView::setPageTransition(int kind, int seconds, int steps) {
    m_effectKind = kind;
    m_effectSeconds = seconds;
    m_effectSteps = steps;
}

void CMeroCanvasView::RunPageEffect(DrawContext *paintContext, DrawContext *memoryContext,
                                    const EdgeRect &pageRect) {
    if (!paintContext || !memoryContext) return;
    if (!hasPageTransition()) return;
    m_painting = 1;
    const bool made_patterns = m_effectKind == kDissolveKind && CreateDissolvePatterns();
    const std::uint32_t interval = effect_interval(m_effectSeconds, m_effectSteps);
    for (int step = 0; step < m_effectSteps; ++step) {
        const std::uint32_t started = s_effectClock();
        DrawEffectStep(*paintContext, *memoryContext, pageRect, step);
        paintContext->showOnScreen();
        if (!WaitEffectInterval(started, interval)) break;
    }
    if (made_patterns) FreeDissolvePatterns();
    m_painting = 0;
}

bool CMeroCanvasView::WaitEffectInterval(std::uint32_t started, std::uint32_t interval) {
    const WindowHandle window = handle_for_widget(this);
    // The moves keep the cursor and hover feedback alive while the page changes. Messages
    // stop once more than the interval has passed, so even a wait of 0 delivers its move.
    do {
        QPoint cursor = cursor_screen_position();
        ScreenToClient(window, cursor);
        PostMessage(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(cursor.x(), cursor.y()));
        pump_pending_messages([&] { return s_effectClock() - started > interval; });
        if (!IsWindow(window)) return false;
    } while (s_effectClock() - started < interval);
    return true;
}

void CMeroCanvasView::DrawEffectStep(DrawContext &destination, DrawContext &source,
                                     const EdgeRect &rect, int &step) {
    switch (m_effectKind) {
    case 1:
        DrawDissolveStep(destination, source, rect, step);
        ++step;
        break;
    case 2:
    case 3:
    case 4:
    case 5:
        DrawScrollStep(destination, source, rect, step);
        break;
    case 6:
    case 7:
    case 8:
    case 9:
        DrawWipeStep(destination, source, rect, step);
        break;
    case 11:
    case 12:
        DrawZoomStep(destination, source, rect, step);
        break;
    case 13:
        DrawPageTurnStep(destination, source, rect, step);
        break;
    case 14:
        DrawLinesStep(destination, source, rect, step);
        break;
    case 15:
        DrawBlocksStep(destination, source, rect, step);
        break;
    case 16:
        DrawCircleStep(destination, source, rect, step);
        break;
    default: // kind 10 shows the page only by the paint's final copy
        break;
    }
}

void CMeroCanvasView::RenderEffectFrame(DrawContext &destination, DrawContext &source, int step,
                                        const EdgeRect &rect) {
    if (!hasPageTransition()) return;
    const bool made_patterns = m_effectKind == kDissolveKind && CreateDissolvePatterns();
    int frame = step;
    DrawEffectStep(destination, source, rect, frame);
    if (made_patterns) FreeDissolvePatterns();
}

EdgeRect CMeroCanvasView::EffectPageArea(const DrawContext &destination, const EdgeRect &rect) {
    // The destination maps page coordinates onto the client area, so this is the rectangle
    // less the visible page origin: less the margins while the page is not scrolled.
    const QPoint topLeft = destination.dpToLp(QPoint(rect.left, rect.top));
    const QPoint bottomRight = destination.dpToLp(QPoint(rect.right, rect.bottom));
    return {topLeft.x(), topLeft.y(), bottomRight.x(), bottomRight.y()};
}

int CMeroCanvasView::GrownDistance(int extent, int step) const {
    if (IsLastEffectStep(step)) return extent;
    if (step <= 0) return 0;
    // Rounded to nearest; 64 bits, since page extents times step counts may pass 2^31.
    return int((std::int64_t(extent) * step * 2 + (m_effectSteps - 1)) / (2 * (m_effectSteps - 1)));
}
