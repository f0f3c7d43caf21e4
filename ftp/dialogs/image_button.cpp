/*
 * Keeps a look of its own, state_, beside the pressed state that QPushButton tracks, and paints
 * everything from it. The mouse, hover and focus handlers change state_ and pass the event on, so
 * clicks still come from the base class. Becoming hot goes through become_hot, which uses a
 * pointer shared by the buttons to flatten the previous hot one.
 */
#include "image_button.h"

#include "ftp_strings.h"

#include "platform/gui/resource_packs.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

namespace {

// The button last made hot; only it needs turning off when another one becomes hot.
QPointer<CFtpImageButton> current_hot_button;

const QRgb transparent_grey = qRgb(192, 192, 192);

// The pack's bitmap with its light grey turned into the button face colour.
QImage mapped_bitmap(int id, const QColor &face) {
    // RGB32 gives four bytes to a pixel, which the QRgb access below relies on. Its top byte
    // carries no colour, so the comparison masks it off.
    QImage image =
        load_resource_image(ftp_pack, ResourceKind::bitmap, static_cast<std::uint32_t>(id))
            .convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0xFFFFFF) == (transparent_grey & 0xFFFFFF)) line[x] = face.rgb();
    }
    return image;
}

// A frame without its right and bottom edge outside the rectangle, as 3-D frames are drawn.
void draw_3d_rect(QPainter &painter, const QRect &r, const QColor &top_left,
                  const QColor &bottom_right) {
    // The right and bottom strips run the full length and own the shared corners: in a rectangle
    // 10 wide, the top strip covers columns 0 to 8 and the right strip column 9.
    int right = r.x() + r.width() - 1, bottom = r.y() + r.height() - 1;
    painter.fillRect(QRect(r.x(), r.y(), r.width() - 1, 1), top_left);
    painter.fillRect(QRect(r.x(), r.y(), 1, r.height() - 1), top_left);
    painter.fillRect(QRect(right, r.y(), 1, r.height()), bottom_right);
    painter.fillRect(QRect(r.x(), bottom, r.width(), 1), bottom_right);
}

} // namespace

CFtpImageButton::CFtpImageButton(QWidget *parent) : QPushButton(parent) {
    // Makes Qt repaint the button when the pointer enters or leaves.
    setAttribute(Qt::WA_Hover);
}

void CFtpImageButton::SetBitmaps(int normal_id, int disabled_id, int layout) {
    if (normal_id != 0) {
        // The face colour is mixed into the pixels here, so the stored images match the palette of
        // this moment.
        QColor face = palette().color(QPalette::Button);
        normal_ = mapped_bitmap(normal_id, face);
        disabled_ = mapped_bitmap(disabled_id != 0 ? disabled_id : normal_id, face);
    }
    layout_ = layout;
    update();
}

void CFtpImageButton::set_marker(bool marker) {
    marker_ = marker;
    update();
}

void CFtpImageButton::set_state(int state) {
    state_ = state;
    update();
}

// Focus and pointer can make different buttons hot, so the earlier one is turned off here. One
// that is pressed keeps its look. The shared QPointer becomes null by itself when its button is
// destroyed.
void CFtpImageButton::become_hot() {
    if (current_hot_button && current_hot_button != this && current_hot_button->state_ == state_hot)
        current_hot_button->set_state(state_normal);
    current_hot_button = this;
    set_state(state_hot);
}

void CFtpImageButton::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    const QPalette &colours = palette();
    QColor face = colours.color(QPalette::Button);
    QColor highlight = colours.color(QPalette::Light);
    QColor shadow = colours.color(QPalette::Dark);
    const QRect r = rect();
    const int w = r.width(), h = r.height();
    painter.fillRect(r, face);

    int image_w = normal_.isNull() ? 0 : normal_.width();
    int image_h = normal_.isNull() ? h : normal_.height();
    // Two pixels from the corner is the start for whichever coordinate the layout does not
    // compute.
    int x = 2, y = 2;
    switch (layout_) {
    case image_left:
        // With a height of 24 and an image height of 16, y is 12 - 8 + 1 = 5.
        y = (h >> 1) - (image_h >> 1) + r.top() + 1;
        break;
    case image_above:
        x = (w >> 1) - (image_w >> 1) + r.left();
        break;
    case caption_only:
        // No image is drawn in this layout; the size only places the marker and the caption, which
        // starts at 2 + 12 = 14.
        image_w = 2;
        image_h = h - 3;
        break;
    default:
        x = (w >> 1) - (image_w >> 1) + r.left();
        y = (h >> 1) - (image_h >> 1) + r.top();
        break;
    }
    bool enabled = isEnabled();
    // Painting resets the state itself, so a button disabled while hot is flat when enabled again,
    // until it is entered or focused anew.
    if (!enabled) state_ = state_normal;
    QColor top_left = face, bottom_right = face;
    if (state_ == state_hot) {
        top_left = highlight;
        bottom_right = shadow;
    } else if (state_ == state_pressed) {
        top_left = shadow;
        bottom_right = highlight;
        // The image and the marker, which is placed from x and y, shift together by a pixel; the
        // caption gets its own shift further down.
        ++x;
        ++y;
    }
    const QImage &bitmap = enabled ? normal_ : disabled_;
    if (layout_ != caption_only && !bitmap.isNull()) painter.drawImage(x, y, bitmap);
    QColor marker_colour = enabled ? colours.color(QPalette::ButtonText) : shadow;
    if (marker_) {
        // The diamond is 6 high, so taking off 3 centres it on the image: with y 5 and an image
        // height of 16 its middle lies at 13.
        QPoint offset(x + image_w, y + image_h / 2 - 3);
        QPolygon diamond({QPoint(0, 3), QPoint(3, 6), QPoint(6, 3), QPoint(3, 0)});
        painter.setPen(marker_colour);
        painter.setBrush(marker_colour);
        painter.drawPolygon(diamond.translated(offset));
    }
    draw_3d_rect(painter, r, top_left, bottom_right);

    QString caption = text();
    if (!caption.isEmpty()) {
        painter.setFont(font());
        QFontMetrics metrics(font());
        int flags = Qt::TextShowMnemonic | Qt::AlignLeft | Qt::AlignTop;
        QSize extent = metrics.size(Qt::TextShowMnemonic, caption);
        int tx, ty, tw;
        if (layout_ == image_above) {
            tw = std::min(extent.width(), w - 4);
            tx = std::max((w >> 1) - (tw >> 1) + r.left() + 3, 3);
            // QRect::bottom() is the last row inside, hence the + 1. With a height of 40 and text
            // 13 high, ty is 39 + 1 - 13 - 4 = 23.
            ty = r.bottom() + 1 - extent.height() - 4;
        } else if (layout_ == image_left || layout_ == caption_only) {
            tx = r.left() + image_w + 12;
            ty = (h >> 1) - (extent.height() >> 1) + r.top();
            tw = r.right() + 1 - tx;
        } else {
            tw = w - 4;
            tx = (w >> 1) - (tw >> 1) + r.left() + 3;
            ty = (h >> 1) - (extent.height() >> 1) + r.top() + 3;
        }
        if (state_ == state_pressed) {
            ++tx;
            ++ty;
        }
        // On a narrow button the room left of the image and gap can be negative, so the width is
        // held at 0.
        QRect box(tx, ty, std::max(tw, 0), extent.height());
        if (enabled) {
            painter.setPen(colours.color(QPalette::ButtonText));
            painter.drawText(box, flags, caption);
        } else {
            painter.setPen(highlight);
            // The light copy goes first, a pixel down and right, so that the dark text drawn over
            // it looks engraved.
            painter.drawText(box.translated(1, 1), flags, caption);
            painter.setPen(shadow);
            painter.drawText(box, flags, caption);
        }
    }
    // Drawn again so that the edges lie on top of any image or caption pixels that reached them.
    draw_3d_rect(painter, r, top_left, bottom_right);
}

void CFtpImageButton::enterEvent(QEnterEvent *event) {
    if (state_ != state_pressed) become_hot();
    QPushButton::enterEvent(event);
}

void CFtpImageButton::leaveEvent(QEvent *event) {
    // Flattens the button even if it still has the focus.
    set_state(state_normal);
    QPushButton::leaveEvent(event);
}

void CFtpImageButton::mousePressEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton) set_state(state_pressed);
    QPushButton::mousePressEvent(event);
}

void CFtpImageButton::mouseReleaseEvent(QMouseEvent *event) {
    // Set before the base handler, which emits clicked: a slot may disable the button or open a
    // dialog, and the look is already settled by then.
    if (event->button() == Qt::LeftButton)
        set_state(rect().contains(event->position().toPoint()) ? state_hot : state_normal);
    QPushButton::mouseReleaseEvent(event);
}

// Dragged off while pressed, the button lets go and shows flat.
void CFtpImageButton::mouseMoveEvent(QMouseEvent *event) {
    // Dragging back in does not sink the button again, but a release inside still makes it hot.
    if (state_ == state_pressed && !rect().contains(event->position().toPoint()))
        set_state(state_normal);
    QPushButton::mouseMoveEvent(event);
}

void CFtpImageButton::focusInEvent(QFocusEvent *event) {
    QPushButton::focusInEvent(event);
    if (state_ != state_pressed) become_hot();
}

void CFtpImageButton::focusOutEvent(QFocusEvent *event) {
    // Flattens the button even if the pointer is still over it; the next enter makes it hot again.
    state_ = state_normal;
    QPushButton::focusOutEvent(event);
    update();
}
