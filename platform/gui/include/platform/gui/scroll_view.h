// ScrollView: a view whose client area shows part of a larger surface, with scroll bars at its
// right and bottom edges that appear when the total size exceeds the client size. The client
// area keeps its pixels in a backing image. What is invalidated (invalidate, a resize, the
// first show) is redrawn through paintClient outside the toolkit's paint event, soon after
// control is back in the event loop, so that a painter may show intermediate pictures with
// showNow; paint events, and grabs, only copy the image. Scroll bar use reaches the window's
// procedure as WM_HSCROLL and WM_VSCROLL (code in the low word of wParam, thumb position in
// the high word), the wheel as WM_MOUSEWHEEL; the procedure leaves them to onScroll and
// onMouseWheel for the standard behaviour.
#pragma once

#include "platform/gui/backing_image.h"

#include <QRegion>
#include <QSize>

class QScrollBar;

// Scroll codes of WM_HSCROLL and WM_VSCROLL.
constexpr int SB_LINEUP = 0;
constexpr int SB_LINEDOWN = 1;
constexpr int SB_PAGEUP = 2;
constexpr int SB_PAGEDOWN = 3;
constexpr int SB_THUMBPOSITION = 4;
constexpr int SB_THUMBTRACK = 5;
constexpr int SB_TOP = 6;
constexpr int SB_BOTTOM = 7;
constexpr int SB_ENDSCROLL = 8;
// The same codes as the horizontal bar names them.
constexpr int SB_LINELEFT = SB_LINEUP;
constexpr int SB_LINERIGHT = SB_LINEDOWN;
constexpr int SB_PAGELEFT = SB_PAGEUP;
constexpr int SB_PAGERIGHT = SB_PAGEDOWN;
constexpr int SB_LEFT = SB_TOP;
constexpr int SB_RIGHT = SB_BOTTOM;
// Scroll bar choices.
constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;
constexpr int SB_BOTH = 3;
// The wheel distance of one notch.
constexpr int WHEEL_DELTA = 120;

class ScrollView : public QWidget, public BackingImageOwner {
public:
    explicit ScrollView(QWidget *parent = nullptr);

    QImage &backingImage() override { return image_; }
    void backingImageChanged() override;

    // The widget less the scroll bars shown, from (0, 0).
    QRect clientRect() const;
    // Sizes in device pixels; steps of 0 or less count as 1.
    void setScrollSizes(QSize total, QSize page, QSize line);
    QSize totalSize() const { return total_; }
    QSize pageStep() const { return page_; }
    QSize lineStep() const { return line_; }
    // The device position of the client's top-left corner on the surface.
    QPoint scrollPosition() const { return position_; }
    // Clamped to the scrollable range; the client is invalidated when the position changed.
    // In place, for a view every pixel of which follows the position, the backing image's
    // pixels move with the scroll and only what the move uncovers is invalidated.
    void scrollToPosition(QPoint position, bool in_place = false);
    // A hidden bar stays hidden, however large the total, until it is shown again.
    void showScrollBar(int bar, bool show);
    bool isScrollBarShown(int bar) const;
    // A disabled bar stays shown but takes no input.
    void enableScrollBar(int bar, bool enable);
    bool isScrollBarEnabled(int bar) const;

    // Adds the area (the whole client when null) to what the next paint redraws.
    void invalidate(const QRect *area = nullptr);
    QRegion invalidRegion() const { return invalid_; }
    // Forgets what was invalidated: a view that has drawn its client itself needs no paint.
    void validate() { invalid_ = QRegion(); }
    // Copies the area of the backing image to the screen at once (not from a paint event).
    void showNow(const QRect &area);

    // The standard handling of the scroll messages: line, page, thumb position, top and
    // bottom move the position; thumb tracking and end scroll do not. Views that scroll by
    // their own units replace it.
    virtual void onScroll(int bar, int code, int position);
    // One notch scrolls three lines up (positive delta) or down, in place as above.
    void onMouseWheel(int delta, bool in_place = false);

protected:
    // Redraws the area of the backing image; the image is copied to the screen afterwards.
    virtual void paintClient(const QRect &area) {}
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void paintPass();
    void moveClientPixels(QPoint offset);
    void layoutBars();
    void sendScroll(int bar, int code, int position);
    int maximum(int bar) const;

    QImage image_;
    QRegion invalid_;
    bool painting_ = false;
    bool pass_scheduled_ = false;
    bool in_paint_event_ = false;
    QScrollBar *bars_[2];
    bool allowed_[2] = {true, true};
    QSize total_{0, 0}, page_{1, 1}, line_{1, 1};
    QPoint position_;
};

// Invalidates a widget: a scroll view's area; any other widget is repainted together with
// the scroll views inside it.
void invalidate_view(QWidget *view, const QRect *area = nullptr);
