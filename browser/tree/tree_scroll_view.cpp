/*
 * Scrolls the tree while something is dragged near its top or bottom edge. BeginDragScroll records
 * the view's rectangle in screen coordinates, DragScroll turns one pointer position into at most
 * one scroll step, and EndDragScroll clears the state. The choice of step is kept apart from the
 * widget and gets its state as arguments. The flag that tells whether a drag has scrolled is
 * shared by all views.
 */
#include "browser/tree/tree_scroll_view.h"

#include <QCursor>
#include <QScrollBar>
#include <QStyle>

namespace {

bool drag_scrolled = false;

} // namespace

// With top 0, bottom 200 and a zone height of 16, y 5 is UpperFast, 12 UpperSlow, 190 LowerSlow
// and 195 LowerFast. The borders themselves lie outside. In a view so low that the zones overlap,
// the lower one wins.
DragZone FindDragZone(const DragZoneRect &rect, int zoneHeight, int x, int y) {
    if (!(rect.left < x && x < rect.right)) return DragZone::Outside;
    const bool upper = rect.top < y && y < rect.top + zoneHeight;
    const bool lower = rect.bottom - zoneHeight < y && y < rect.bottom;
    if (!upper && !lower) return DragZone::Outside;
    const int half = zoneHeight / 2;
    if (lower && rect.bottom - half < y) return DragZone::LowerFast;
    if (lower) return DragZone::LowerSlow;
    if (y < rect.top + half) return DragZone::UpperFast;
    return DragZone::UpperSlow;
}

DragScrollAction NextDragScrollStep(const DragZoneRect &rect, int zoneHeight, int x, int y,
                                    bool atTop, bool atBottom, int &tick, bool &scrolled) {
    DragZone zone = FindDragZone(rect, zoneHeight, x, y);
    const bool up = zone == DragZone::UpperFast || zone == DragZone::UpperSlow;
    bool update_now = false;
    // At the end of the range there is nothing left to scroll, so the pointer is treated as
    // outside.
    if ((up && atTop) || (zone != DragZone::Outside && !up && atBottom)) {
        update_now = true;
        zone = DragZone::Outside;
    } else if (zone != DragZone::Outside) {
        scrolled = true;
    }
    if (zone == DragZone::Outside) {
        // Leaving the zone after scrolling asks for one full repaint; clearing the flag keeps the
        // next call from asking again.
        if (scrolled) {
            scrolled = false;
            return DragScrollAction::RepaintAll;
        }
        return update_now ? DragScrollAction::UpdateNow : DragScrollAction::None;
    }
    const DragScrollAction line = up ? DragScrollAction::LineUp : DragScrollAction::LineDown;
    if (zone == DragZone::LowerFast || zone == DragZone::UpperFast) return line;
    // The slow zone moves on every third call: tick runs 0, 1, 2, 0 and only 0 scrolls.
    const bool now = tick == 0;
    tick = (tick + 1) % 3;
    return now ? line : DragScrollAction::None;
}

CTreeScrollView::CTreeScrollView(QWidget *parent)
    : QTreeWidget(parent), zoneHeight_(style()->pixelMetric(QStyle::PM_ScrollBarExtent)) {
    // Qt's own scrolling would otherwise act on top of DragScroll.
    setAutoScroll(false);
}

void CTreeScrollView::BeginDragScroll() {
    const QPoint top_left = mapToGlobal(QPoint(0, 0));
    // The order is top, bottom, left, right. The rectangle is not updated if the window moves
    // during the drag.
    zone_ = {top_left.y(), top_left.y() + height(), top_left.x(), top_left.x() + width()};
}

bool CTreeScrollView::DragScroll() {
    return DragScroll(QCursor::pos());
}

bool CTreeScrollView::DragScroll(QPoint globalPosition) {
    QScrollBar *bar = verticalScrollBar();
    const DragScrollAction action = NextDragScrollStep(
        zone_, zoneHeight_, globalPosition.x(), globalPosition.y(), bar->value() <= 0,
        bar->value() >= bar->maximum(), scrollTick_, drag_scrolled);
    switch (action) {
    case DragScrollAction::LineUp:
    case DragScrollAction::LineDown:
        bar->triggerAction(action == DragScrollAction::LineUp
                               ? QAbstractSlider::SliderSingleStepSub
                               : QAbstractSlider::SliderSingleStepAdd);
        viewport()->update();
        return true;
    case DragScrollAction::RepaintAll:
        // Paints at once, while update() waits for the event loop.
        viewport()->repaint();
        return false;
    case DragScrollAction::UpdateNow:
        viewport()->update();
        return false;
    case DragScrollAction::None:
        break;
    }
    return false;
}

void CTreeScrollView::EndDragScroll() {
    scrollTick_ = 0;
    zone_ = {};
    drag_scrolled = false;
}

bool CTreeScrollView::DragScrolled() {
    return drag_scrolled;
}
