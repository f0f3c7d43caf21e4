// The view's geometry: fitting, zoom steps, the zoom rectangle, panning, centring and turns.
#include "browser/viewer/img_view.h"

#include "browser/document/browser_settings.h"
#include "browser/viewer/status_panes.h"
#include "browser/viewer/viewer_geometry.h"

#include <QMouseEvent>
#include <QRubberBand>
#include <QScrollBar>

#include <algorithm>
#include <cstdlib>

namespace {

// Keeps three things in step: m_image, the picture's own size; m_display, its rectangle before
// scrolling; and m_zoom, the percentage between them. A change of size sets m_display, centres it,
// sets the scroll ranges and only then scrolls, because the bars cut a position to their current
// range. Mouse presses set flags that moves turn into a pan or a rubber band, and the release, or
// Escape, finishes the band. Pointer positions become image pixels through ClientToImage, which
// reads m_display and so must run before m_display is replaced.
constexpr int kSmallestBand = 5; // a band must pass this on one side to zoom
constexpr int kScrollLine = 10;

} // namespace

QPoint CImgView::ScrollPosition() const {
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

// The bars clamp what they are given, so callers may pass a target past the end.
void CImgView::ScrollTo(QPoint position) {
    horizontalScrollBar()->setValue(position.x());
    verticalScrollBar()->setValue(position.y());
}

void CImgView::CentreImage() {
    m_display = CentreDisplay(m_display.size(), viewport()->size());
}

void CImgView::UpdateScrollSizes() {
    const QSize client = viewport()->size();
    // A 1000 wide picture in an 800 wide viewport scrolls from 0 to 200; one that fits gets 0 to
    // 0, which also pulls an old position back to 0.
    horizontalScrollBar()->setRange(0, std::max(0, m_display.width() - client.width()));
    verticalScrollBar()->setRange(0, std::max(0, m_display.height() - client.height()));
    horizontalScrollBar()->setPageStep(client.width());
    verticalScrollBar()->setPageStep(client.height());
    horizontalScrollBar()->setSingleStep(kScrollLine);
    verticalScrollBar()->setSingleStep(kScrollLine);
}

int CImgView::FitToWindow() {
    // Until the view is idle with a bitmap, the size comes from m_info.
    const QSize image = m_bitmap && m_idle ? QSize(m_bitmap->ShownWidth(), m_bitmap->ShownHeight())
                                           : QSize(m_info.width, m_info.height);
    const QSize client = viewport()->size();
    if (client.width() < 0 || client.height() < 0) return 0;
    const FitResult fit = FitPicture(image, client, theBrowserApp().m_viewerZoomSmall != 0);
    m_display = fit.display;
    m_image = QRect(QPoint(0, 0), image);
    m_zoom = fit.zoom;
    if (m_idle && m_bitmap) SetPane(3, ZoomPaneText(m_zoom));
    return 1;
}

void CImgView::ApplyFit(bool keep_check, bool redraw) {
    // Clearing the flag sends the call down the actual-size path below; fitting goes on only with
    // keep_check and a flag already set.
    if (!keep_check) m_fitChecked = false;
    if (!m_fitChecked) return ShowActualSize(true);
    // Stands as the result if FitToWindow returns 0 and leaves m_display alone.
    m_display = m_image;
    FitToWindow();
    UpdateScrollSizes();
    if (redraw) viewport()->update();
}

void CImgView::ShowActualSize(bool redraw) {
    m_fitChecked = false;
    m_display = m_image;
    // An image of no width counts as 100, which avoids dividing by zero.
    m_zoom = m_image.width() > 0 ? double(m_display.width()) / m_image.width() * 100.0 : 100.0;
    if (m_idle) {
        SetPane(3, ZoomPaneText(m_zoom));
        SetPane(0, QString());
    }
    CentreImage();
    UpdateScrollSizes();
    if (redraw) viewport()->update();
}

void CImgView::StepZoom(int direction) {
    // The leading :: reaches the free function, which this member's name would otherwise hide.
    // Only the percentage changes here; ZoomAtPoint derives the new m_display from it.
    m_zoom = ::StepZoom(m_zoom, direction);
    SetPane(3, ZoomPaneText(m_zoom));
}

// With recompute, the size is rebuilt from the present m_zoom, whatever the tool, and point is
// ignored. Otherwise it steps the zoom around point. A 0 means nothing was done, and
// contextMenuEvent then opens the file menu instead.
int CImgView::ZoomAtPoint(QPoint point, bool zoom_in, bool recompute, bool redraw) {
    if (m_bandTracking) return 0;
    if (!recompute && m_tool != TOOL_ZOOM && m_tool != TOOL_ZOOM_OUT) return 0;
    QPoint on_image;
    if (!recompute) {
        if (!m_display.contains(point + ScrollPosition()) || m_display.width() < 1 ||
            m_display.height() < 1)
            return 0;
        // Taken before the step, while m_display still has the scale the user clicked on.
        on_image = ClientToImage(point, true);
        m_fitChecked = false;
        StepZoom(zoom_in ? ZOOM_UP : ZOOM_DOWN);
    }
    m_display = QRect(QPoint(0, 0), ZoomedSize(m_image.size(), m_zoom));
    QPoint target;
    if (!recompute && m_image.width() > 0 && m_image.height() > 0) {
        const QSize client = viewport()->size();
        // Brings the clicked spot to the middle of the viewport: column 500 of 1000, zoomed to
        // 2000 wide in an 800 wide viewport, gives 1000 - 400 = 600.
        target =
            QPoint(std::clamp(int(double(on_image.x()) * m_display.width() / m_image.width() -
                                  client.width() / 2.0),
                              0, m_display.width()),
                   std::clamp(int(double(on_image.y()) * m_display.height() / m_image.height() -
                                  client.height() / 2.0),
                              0, m_display.height()));
    }
    CentreImage();
    UpdateScrollSizes();
    if (!recompute) ScrollTo(target);
    if (redraw) viewport()->update();
    return 1;
}

// Expects rect with the scroll position already added, as EndRubberBand passes it.
void CImgView::ZoomToRect(QRect rect) {
    m_fitChecked = false;
    rect &= m_display;
    if (rect.isEmpty() || m_image.width() < 1) return;
    const QSize client = viewport()->size();
    const QRect fitted =
        FitRectInside(client.width(), client.height(), rect.width(), rect.height());
    // A 200x150 band in an 800x600 viewport gives 4, so a picture at 100% goes to 400%.
    double scale = double(fitted.width()) / rect.width();
    const double zoom = m_display.width() * scale / m_image.width() * 100.0;
    if (zoom <= kViewerZoomLimit) {
        m_zoom = zoom;
    } else {
        // Saved before m_zoom is overwritten, to tell whether the view was at the limit already.
        const int before = int(m_zoom);
        m_zoom = kViewerZoomLimit;
        // Shrinks the scale by the same ratio as the zoom, so that the new size matches the limit.
        scale = kViewerZoomLimit / zoom * scale;
        if (before == int(kViewerZoomLimit)) {
            // At the limit the picture cannot grow, so the band is widened about its centre to the
            // fitted size and the view merely moves there. A 200 wide band fitted to 800 starts
            // 300 further left. Each move uses the old width or height, so it precedes the resize.
            rect.moveLeft(rect.left() - (fitted.width() - rect.width()) / 2);
            rect.setWidth(fitted.width());
            rect.moveTop(rect.top() - (fitted.height() - rect.height()) / 2);
            rect.setHeight(fitted.height());
        }
    }
    // The margins of the fitted rectangle are in new pixels; dividing by scale brings them back to
    // the old size.
    const QPoint corner(int(rect.left() - fitted.left() / scale),
                        int(rect.top() - fitted.top() / scale));
    // Scroll is already part of corner, hence false. This has to precede the new m_display, whose
    // scale would give another pixel.
    const QPoint on_image = ClientToImage(corner, false);
    m_display = QRect(0, 0, int(m_display.width() * scale), int(m_display.height() * scale));
    const QPoint target(int(double(on_image.x()) * m_display.width() / m_image.width()),
                        int(double(on_image.y()) * m_display.height() / m_image.height()));
    SetPane(3, ZoomPaneText(m_zoom));
    CentreImage();
    UpdateScrollSizes();
    ScrollTo(target);
    viewport()->update();
}

int CImgView::Rotate(bool right, bool reset) {
    if (!m_bitmap || !m_idle) return 0;
    int step = 0;
    if (reset) {
        if (m_rotation == 0) return 1;
        // Undoes the whole turn at once: a rotation of 18000 is taken back by -18000.
        step = -m_rotation;
        m_rotation = 0;
    } else {
        step = right ? 9000 : -9000;
        m_rotation = TurnRotation(m_rotation, right);
    }
    if (ImagingKit::Rotate(*m_bitmap, step, 0) < 1) return 0;
    // A turn loses the painting region; the transparent parts are found again.
    PrepareTransparency(*m_bitmap);
    ForgetPixmaps();
    m_image = QRect(0, 0, m_bitmap->ShownWidth(), m_bitmap->ShownHeight());
    // An odd number of quarter turns swaps width and height. The remainder is -1 for a left turn,
    // so the test is against 0, not for 1.
    if ((step / 9000) % 2 != 0) m_display.setSize(m_display.size().transposed());
    if (!m_fitChecked) {
        CentreImage();
        UpdateScrollSizes();
    } else {
        ApplyFit(false, true);
    }
    if (!reset) viewport()->update();
    return 1;
}

bool CImgView::CanPan() const {
    const QSize client = viewport()->size();
    // Overflow on one side is enough. CursorAt and mousePressEvent both ask here, so the hand
    // cursor and the drag agree.
    return m_bitmap && m_tool == TOOL_PAN && !m_fitChecked &&
           (client.width() < m_display.width() || client.height() < m_display.height());
}

QPoint CImgView::ClientToImage(QPoint point, bool add_scroll) const {
    // A non-empty m_frame takes the place of m_display, less one pixel on each side.
    const QRect shown = m_frame.isEmpty() ? m_display : m_frame.adjusted(1, 1, -1, -1);
    // Negative coordinates make OnImage and the read-outs treat the point as off the picture.
    if (shown.width() < 1 || shown.height() < 1) return {-1, -1};
    QPoint at = point - shown.topLeft();
    if (add_scroll) at += ScrollPosition();
    return {int(double(at.x()) * m_image.width() / shown.width()),
            int(double(at.y()) * m_image.height() / shown.height())};
}

QRect CImgView::DisplayRectToImage(QRect rect) const {
    const double scale = m_zoom / 100.0;
    const QRect at = rect.translated(-m_display.topLeft());
    // QRect's right and bottom are inclusive, so the edge after them is scaled and 1 taken off
    // again: at 200%, columns 0 to 9 become 0 to 4.
    return QRect(QPoint(int(at.left() / scale), int(at.top() / scale)),
                 QPoint(int((at.right() + 1) / scale) - 1, int((at.bottom() + 1) / scale) - 1));
}

void CImgView::resizeEvent(QResizeEvent *event) {
    // The scroll ranges come last because fitting may replace m_display.
    if (m_bitmap) CentreImage();
    if (m_fitChecked) FitToWindow();
    UpdateScrollSizes();
    QAbstractScrollArea::resizeEvent(event);
}

// Every move of the bars arrives here, so ScrollTo needs no repaint of its own.
void CImgView::scrollContentsBy(int, int) {
    viewport()->update();
}

void CImgView::mousePressEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton) return;
    if (m_playing) GoOnAfterInput();
    if (!m_idle || !m_bitmap) return;
    m_buttonDown = true;
    const QPoint at = event->position().toPoint();
    const QPoint point = ClientToImage(at, true);
    if (OnImage(point, true) && m_display.contains(at + ScrollPosition())) {
        if (m_tool == TOOL_COLOUR) {
            // The outer test lets the far edge through, one past the last pixel; a sample needs a
            // real pixel.
            if (OnImage(point, false))
                TakeColorSnapshot(point, event->modifiers() & Qt::ShiftModifier);
        } else {
            m_zoomedByRect = false;
            if (CanPan()) {
                m_panning = true;
                m_lastPan = at;
            } else if (m_tool == TOOL_ZOOM) {
                // Only pending: a press without movement stays a click and never shows a band.
                m_bandPending = true;
                // Stored with the scroll added, so the anchor stays on the same spot of the
                // picture if the view scrolls.
                m_bandAnchor = at + ScrollPosition();
            }
        }
    }
    UpdateCursor(at);
}

void CImgView::mouseMoveEvent(QMouseEvent *event) {
    const QPoint at = event->position().toPoint();
    ShowPointerReadOuts(at);
    UpdateCursor(at);
    if (m_bandPending || m_bandTracking) {
        m_bandPending = false;
        m_bandTracking = true;
        // Made once and reused; the viewport is its parent and deletes it.
        if (!m_band) m_band = new QRubberBand(QRubberBand::Rectangle, viewport());
        const QPoint corner(std::clamp(at.x(), 0, viewport()->width()),
                            std::clamp(at.y(), 0, viewport()->height()));
        const QPoint anchor = m_bandAnchor - ScrollPosition();
        m_bandRect =
            QRect(QPoint(std::min(anchor.x(), corner.x()), std::min(anchor.y(), corner.y())),
                  QSize(std::abs(corner.x() - anchor.x()), std::abs(corner.y() - anchor.y())));
        m_band->setGeometry(m_bandRect);
        m_band->show();
        return;
    }
    if (!m_panning) return;
    // Ends a pan whose release never reached the view.
    if (!(event->buttons() & Qt::LeftButton)) {
        m_panning = false;
        return;
    }
    const QSize client = viewport()->size();
    const int dx = client.width() < m_display.width() ? at.x() - m_lastPan.x() : 0;
    const int dy = client.height() < m_display.height() ? at.y() - m_lastPan.y() : 0;
    // Subtracted so that the picture follows the pointer: a drag 10 to the right lowers the
    // position by 10.
    ScrollTo(ScrollPosition() - QPoint(dx, dy));
    m_lastPan = at;
}

void CImgView::mouseReleaseEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton) return;
    m_panning = false;
    // Both flags are cleared before the early return, so no drag outlives the button.
    const bool pressed = m_buttonDown;
    m_buttonDown = false;
    if (!m_idle || !m_bitmap || !pressed) return;
    const QPoint at = event->position().toPoint();
    // A click of the zoom tools zooms in a step; a band drawn zooms to the band instead.
    if (!m_zoomedByRect) {
        // Refuses while a band is tracked, so it has to run before EndRubberBand clears that flag;
        // the other way round, a drag would zoom twice.
        ZoomAtPoint(at, true, false, true);
        m_lastPan = QPoint();
        EndRubberBand();
    }
    UpdateCursor(at);
}

void CImgView::mouseDoubleClickEvent(QMouseEvent *event) {
    if (event->button() == Qt::RightButton) {
        ZoomAtPoint(event->position().toPoint(), false, false, true);
        return;
    }
    if (event->button() != Qt::LeftButton) return;
    const bool inside = OnImage(ClientToImage(event->position().toPoint(), true), false);
    // On the picture the second click of the zoom and colour tools is one more click.
    if (inside && (m_tool == TOOL_ZOOM || m_tool == TOOL_ZOOM_OUT || m_tool == TOOL_COLOUR))
        return mousePressEvent(event);
    // Playback has to end first: EndPlay later emits stopFollowUp with this value.
    if (m_playing) return RequestStop(STOP_CLOSE);
    window()->close();
}

void CImgView::EndRubberBand() {
    if (m_bandTracking && m_band) {
        const QRect band = m_bandRect.translated(ScrollPosition());
        m_band->hide();
        // One long side is enough: 40x3 zooms, 5x5 does not.
        if (band.width() > kSmallestBand || band.height() > kSmallestBand) {
            // Tells the release after an Escape that the zoom is done, so it adds no step.
            m_zoomedByRect = true;
            ZoomToRect(band);
        }
    }
    m_bandPending = m_bandTracking = false;
}
