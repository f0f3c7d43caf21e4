/*
 * Shows a surface larger than the widget through a backing image and two scroll bars that report
 * in Windows scroll codes. Bar and wheel input goes as messages to the widget's window handle, or
 * straight to onScroll and onMouseWheel when it has none; those two end in scrollToPosition, which
 * clamps the position, lays out the bars and then shifts the existing pixels or invalidates.
 * Invalid areas gather in invalid_ until one queued paintPass hands them to paintClient and asks
 * Qt for an update, and paintEvent only copies image_ to the screen. Positions, bars and client
 * size depend on each other, so changes to them finish with layoutBars.
 */
#include "platform/gui/scroll_view.h"

#include "platform/gui/draw_types.h"
#include "platform/gui/message_ids.h"
#include "platform/gui/system_tables.h"
#include "platform/gui/window.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QWheelEvent>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace {

int scroll_code_of(int action) {
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
        return SB_LINEDOWN;
    case QAbstractSlider::SliderSingleStepSub:
        return SB_LINEUP;
    case QAbstractSlider::SliderPageStepAdd:
        return SB_PAGEDOWN;
    case QAbstractSlider::SliderPageStepSub:
        return SB_PAGEUP;
    case QAbstractSlider::SliderToMinimum:
        return SB_TOP;
    case QAbstractSlider::SliderToMaximum:
        return SB_BOTTOM;
    case QAbstractSlider::SliderMove:
        return SB_THUMBTRACK;
    default:
        // Marks an action without a scroll code, which the bar's handler drops.
        return -1;
    }
}

int coordinate(QPoint p, int bar) {
    return bar == SB_HORZ ? p.x() : p.y();
}

int extent(QSize s, int bar) {
    return bar == SB_HORZ ? s.width() : s.height();
}

} // namespace

ScrollView::ScrollView(QWidget *parent) : QWidget(parent), image_(1, 1, QImage::Format_RGB32) {
    image_.fill(Qt::white);
    // Qt no longer clears the background, so paintEvent must cover whatever the bars, as child
    // widgets, do not.
    setAttribute(Qt::WA_OpaquePaintEvent);
    for (int bar : {SB_HORZ, SB_VERT}) {
        auto *b = new QScrollBar(bar == SB_HORZ ? Qt::Horizontal : Qt::Vertical, this);
        b->setTracking(false);
        b->hide();
        // When this signal arrives the slider position has already moved but the value has not,
        // hence sliderPosition. A drag sends no end code here; that comes with the release.
        connect(b, &QAbstractSlider::actionTriggered, this, [this, bar, b](int action) {
            const int code = scroll_code_of(action);
            if (code < 0) return;
            sendScroll(bar, code, b->sliderPosition());
            if (code != SB_THUMBTRACK) sendScroll(bar, SB_ENDSCROLL, 0);
        });
        // The default onScroll ignores tracking codes, so for it this is the moment a thumb drag
        // moves the surface.
        connect(b, &QAbstractSlider::sliderReleased, this, [this, bar, b] {
            sendScroll(bar, SB_THUMBPOSITION, b->sliderPosition());
            sendScroll(bar, SB_ENDSCROLL, 0);
        });
        // SB_HORZ and SB_VERT serve as array indexes here and in allowed_ and need, so they have
        // to be 0 and 1.
        bars_[bar] = b;
    }
}

// During painting the update is left out, because paintPass asks for one itself when paintClient
// returns.
void ScrollView::backingImageChanged() {
    if (!painting_) update();
}

QRect ScrollView::clientRect() const {
    int w = width(), h = height();
    // isVisibleTo gives the bar's own state even while the view is hidden, where isVisible would
    // be false and the client would come out too large.
    if (bars_[SB_VERT]->isVisibleTo(this)) w -= GetSystemMetrics(SM_CXVSCROLL);
    if (bars_[SB_HORZ]->isVisibleTo(this)) h -= GetSystemMetrics(SM_CYHSCROLL);
    return QRect(0, 0, std::max(0, w), std::max(0, h));
}

// The largest scroll position: a surface of 500 in a client of 200 gives 300, and one that fits
// gives 0.
int ScrollView::maximum(int bar) const {
    return std::max(0, extent(total_, bar) - extent(clientRect().size(), bar));
}

void ScrollView::layoutBars() {
    const int bar_w = GetSystemMetrics(SM_CXVSCROLL), bar_h = GetSystemMetrics(SM_CYHSCROLL);
    bool need[2] = {false, false};
    // Each bar takes room from the other direction, so a second pass settles both.
    for (int pass = 0; pass < 2; ++pass) {
        // Say the view is 100 by 100, the bars 16 thick and the surface 95 by 120. The first pass
        // asks for the vertical bar only; the second sees a width of 84, which 95 exceeds, and
        // adds the horizontal one.
        const int w = width() - (need[SB_VERT] ? bar_w : 0);
        const int h = height() - (need[SB_HORZ] ? bar_h : 0);
        need[SB_HORZ] = allowed_[SB_HORZ] && total_.width() > w;
        need[SB_VERT] = allowed_[SB_VERT] && total_.height() > h;
    }
    const int w = width() - (need[SB_VERT] ? bar_w : 0);
    const int h = height() - (need[SB_HORZ] ? bar_h : 0);
    bars_[SB_HORZ]->setGeometry(0, h, std::max(0, w), bar_h);
    bars_[SB_VERT]->setGeometry(w, 0, bar_w, std::max(0, h));
    for (int bar : {SB_HORZ, SB_VERT})
        bars_[bar]->setVisible(need[bar]);
    // Must follow setVisible, since maximum measures a client area that depends on which bars are
    // shown.
    position_.setX(std::clamp(position_.x(), 0, maximum(SB_HORZ)));
    position_.setY(std::clamp(position_.y(), 0, maximum(SB_VERT)));
    for (int bar : {SB_HORZ, SB_VERT}) {
        // Keeps the bars from signalling range and value changes that come from the view itself.
        const QSignalBlocker quiet(bars_[bar]);
        // The range goes in before the value, because the slider clamps a value to the range it
        // has at that moment.
        bars_[bar]->setRange(0, maximum(bar));
        // The thumb shows the visible part of the surface; a page click still moves by the
        // page step, which onScroll takes from page_.
        bars_[bar]->setPageStep(std::max(1, extent(clientRect().size(), bar)));
        bars_[bar]->setSingleStep(extent(line_, bar));
        bars_[bar]->setValue(coordinate(position_, bar));
    }
}

void ScrollView::setScrollSizes(QSize total, QSize page, QSize line) {
    total_ = total.expandedTo(QSize(0, 0));
    // At least 1, so that a line or page step always has a length.
    page_ = page.expandedTo(QSize(1, 1));
    line_ = line.expandedTo(QSize(1, 1));
    const QPoint before = position_;
    layoutBars();
    // Repaints only when a smaller surface pushed the position back. New content at the same
    // position needs an invalidate from the caller.
    if (position_ != before) invalidate();
}

void ScrollView::scrollToPosition(QPoint position, bool in_place) {
    const QPoint before = position_;
    position_ = QPoint(std::clamp(position.x(), 0, maximum(SB_HORZ)),
                       std::clamp(position.y(), 0, maximum(SB_VERT)));
    // Runs even when the position stays the same, so a thumb dragged elsewhere returns to it.
    layoutBars();
    if (position_ == before) return;
    // Scrolling down by 10 gives an offset of -10, as the pixels move up. While paintClient is
    // running the pixels are not shifted; the whole view is marked instead.
    if (in_place && !painting_)
        moveClientPixels(before - position_);
    else
        invalidate();
}

// The client's pixels move by the offset; what waits to be painted moves with them, and what
// the move uncovers (or all, for a move as large as the client) waits too.
void ScrollView::moveClientPixels(QPoint offset) {
    // Cut to the image as well, so that the row copies below stay inside its buffer.
    const QRect client = clientRect().intersected(image_.rect());
    const QRect kept = client.translated(offset).intersected(client);
    invalid_.translate(offset);
    // The copy assumes four bytes a pixel, so another depth is repainted in full, as is a move
    // that leaves nothing to keep.
    if (kept.isEmpty() || image_.depth() != 32) {
        invalidate();
        return;
    }
    const std::size_t line = std::size_t(image_.bytesPerLine());
    const std::size_t bytes = std::size_t(kept.width()) * 4;
    uchar *bits = image_.bits();
    // Rows are copied in the order that reads each source before it is overwritten. With an offset
    // of +10, row 50 takes row 40, so the work runs from the bottom up. A purely sideways move
    // overlaps within a row, which memmove allows.
    const int first = offset.y() > 0 ? kept.bottom() : kept.top();
    const int step = offset.y() > 0 ? -1 : 1;
    for (int y = first; y >= kept.top() && y <= kept.bottom(); y += step)
        std::memmove(bits + std::size_t(y) * line + std::size_t(kept.left()) * 4,
                     bits + std::size_t(y - offset.y()) * line +
                         std::size_t(kept.left() - offset.x()) * 4,
                     bytes);
    const QRegion uncovered = QRegion(client).subtracted(kept);
    for (const QRect &r : uncovered)
        invalidate(&r);
    // The screen's copy moves the same way; the toolkit paints again what it cannot move.
    scroll(offset.x(), offset.y(), client);
}

// Sets permission only: layoutBars shows an allowed bar just when the surface does not fit.
void ScrollView::showScrollBar(int bar, bool show) {
    for (int b : {SB_HORZ, SB_VERT})
        if (bar == b || bar == SB_BOTH) allowed_[b] = show;
    layoutBars();
}

bool ScrollView::isScrollBarShown(int bar) const {
    // Any value other than SB_HORZ, SB_BOTH included, asks about the vertical bar and keeps the
    // index in range.
    return bars_[bar == SB_HORZ ? SB_HORZ : SB_VERT]->isVisibleTo(this);
}

void ScrollView::enableScrollBar(int bar, bool enable) {
    for (int b : {SB_HORZ, SB_VERT})
        if (bar == b || bar == SB_BOTH) bars_[b]->setEnabled(enable);
}

bool ScrollView::isScrollBarEnabled(int bar) const {
    return bars_[bar == SB_HORZ ? SB_HORZ : SB_VERT]->isEnabled();
}

// Without an area the whole widget is marked. The pass runs later from the event loop, so ten
// calls in a row cost one painting. A call made during painting only records its area.
void ScrollView::invalidate(const QRect *area) {
    invalid_ += area ? *area : rect();
    if (painting_ || pass_scheduled_) return;
    pass_scheduled_ = true;
    QMetaObject::invokeMethod(
        this, [this] { paintPass(); }, Qt::QueuedConnection);
}

void ScrollView::paintPass() {
    pass_scheduled_ = false;
    if (!isVisible()) return; // painted when shown
    const QRegion area = invalid_.intersected(clientRect());
    // Emptied before paintClient runs, so an area invalidated during the painting is not wiped
    // afterwards.
    invalid_ = QRegion();
    if (area.isEmpty()) return;
    painting_ = true;
    // paintClient gets one rectangle around the region, so two small areas in opposite corners
    // make it cover everything between them.
    paintClient(area.boundingRect());
    painting_ = false;
    update(area);
}

// Qt does not allow a repaint from within paintEvent, so the request is dropped there.
void ScrollView::showNow(const QRect &area) {
    if (!in_paint_event_) repaint(area);
}

// Works out the new position for one bar and leaves clamping to scrollToPosition: a line up of 10
// from position 5 gives -5 and ends at 0. Tracking and end codes fall to the default and move
// nothing.
void ScrollView::onScroll(int bar, int code, int position) {
    const int now = coordinate(position_, bar);
    int next = now;
    switch (code) {
    case SB_LINEUP:
        next = now - extent(line_, bar);
        break;
    case SB_LINEDOWN:
        next = now + extent(line_, bar);
        break;
    case SB_PAGEUP:
        next = now - extent(page_, bar);
        break;
    case SB_PAGEDOWN:
        next = now + extent(page_, bar);
        break;
    case SB_THUMBPOSITION:
        next = position;
        break;
    case SB_TOP:
        next = 0;
        break;
    case SB_BOTTOM:
        next = maximum(bar);
        break;
    default:
        return;
    }
    scrollToPosition(bar == SB_HORZ ? QPoint(next, position_.y()) : QPoint(position_.x(), next));
}

void ScrollView::onMouseWheel(int delta, bool in_place) {
    // A positive delta scrolls up, so one WHEEL_DELTA gives -3 lines. Multiplying first lets a
    // third of a notch still count as one line.
    const int lines = -delta * 3 / WHEEL_DELTA;
    scrollToPosition(position_ + QPoint(0, lines * line_.height()), in_place);
}

void ScrollView::sendScroll(int bar, int code, int position) {
    const MessageId message = bar == SB_HORZ ? WM_HSCROLL : WM_VSCROLL;
    // The message's high word holds only 16 bits, so 70000 would arrive there as 4464; the LParam
    // carries the position in full.
    if (WindowHandle window = handle_of(this))
        SendMessage(window, message, MAKEWPARAM(code, position & 0xFFFF), LParam(position));
    else
        onScroll(bar, code, position);
    // A tracked thumb stays where the user holds it; otherwise the bar shows the position.
    if (code != SB_THUMBTRACK) layoutBars();
}

void ScrollView::paintEvent(QPaintEvent *event) {
    in_paint_event_ = true;
    QPainter painter(this);
    const QRect shown = event->rect().intersected(clientRect());
    // Source and target are the same rectangle: image pixels match widget pixels one to one, and
    // scrolling never shifts the copy.
    painter.drawImage(shown, image_, shown);
    // The square between two shown bars belongs to neither; the view is opaque, so it is
    // painted here as the bars' face.
    if (bars_[SB_HORZ]->isVisibleTo(this) && bars_[SB_VERT]->isVisibleTo(this)) {
        const QRect client = clientRect();
        // QRect's right and bottom name the last pixel inside, hence the added 1.
        const QRect corner(client.right() + 1, client.bottom() + 1, width() - client.width(),
                           height() - client.height());
        painter.fillRect(corner.intersected(event->rect()),
                         QColor::fromRgb(color_to_rgb(GetSysColor(COLOR_BTNFACE))));
    }
    in_paint_event_ = false;
}

void ScrollView::resizeEvent(QResizeEvent *) {
    const QSize wanted = size().expandedTo(QSize(1, 1));
    // The image only grows and keeps its old pixels: one of 300 by 200 in a view of 250 by 400
    // becomes 300 by 400. It can therefore be larger than the client.
    if (image_.width() < wanted.width() || image_.height() < wanted.height()) {
        QImage grown(wanted.expandedTo(image_.size()), QImage::Format_RGB32);
        grown.fill(Qt::white);
        QPainter painter(&grown);
        painter.drawImage(0, 0, image_);
        // The painter has to let go of the image before it is moved.
        painter.end();
        image_ = std::move(grown);
    }
    layoutBars();
    invalidate();
}

void ScrollView::showEvent(QShowEvent *) {
    invalidate();
}

void ScrollView::wheelEvent(QWheelEvent *event) {
    const QPoint angle = event->angleDelta();
    // A sideways wheel, or the wheel with Shift held, scrolls the surface sideways in lines,
    // as clicks on the horizontal bar's arrows would.
    const bool shifted = event->modifiers() & Qt::ShiftModifier;
    const int sideways = angle.x() != 0 ? angle.x() : shifted ? angle.y() : 0;
    if (sideways != 0) {
        // Small turns still move one line. A positive angle goes left, as SB_LINEUP on the
        // horizontal bar does.
        const int lines = std::abs(sideways) * 3 / WHEEL_DELTA;
        for (int i = 0; i < std::max(1, lines); ++i)
            sendScroll(SB_HORZ, sideways > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
        sendScroll(SB_HORZ, SB_ENDSCROLL, 0);
        event->accept();
        return;
    }
    const int delta = angle.y();
    // The message takes the pointer in screen coordinates and the delta in the high word.
    if (WindowHandle window = handle_of(this)) {
        const QPoint at = event->globalPosition().toPoint();
        SendMessage(window, WM_MOUSEWHEEL, MAKEWPARAM(0, delta), MAKELPARAM(at.x(), at.y()));
    } else {
        onMouseWheel(delta);
    }
    event->accept();
}

void invalidate_view(QWidget *view, const QRect *area) {
    if (!view) return;
    // A scroll view needs its own invalidate: a plain update would copy the old backing image
    // again without calling paintClient.
    if (auto *scrolled = dynamic_cast<ScrollView *>(view)) {
        scrolled->invalidate(area);
        return;
    }
    if (area)
        view->update(*area);
    else
        view->update();
    // The scroll views inside a window are invalidated with it, each as a whole.
    for (QWidget *child : view->findChildren<QWidget *>())
        if (auto *inner = dynamic_cast<ScrollView *>(child)) inner->invalidate();
}
