#include "platform/gui/backing_image.h"

#include <QPaintEvent>
#include <QPainter>

BackingImageView::BackingImageView(QWidget *parent, QColor fill)
    : QWidget(parent), image_(1, 1, QImage::Format_RGB32), fill_(fill) {
    image_.fill(fill_);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void BackingImageView::backingImageChanged() {
    if (!painting_) update();
}

void BackingImageView::paintEvent(QPaintEvent *event) {
    painting_ = true;
    paintContent(event->rect());
    painting_ = false;
    QPainter painter(this);
    painter.drawImage(event->rect(), image_, event->rect());
}

void BackingImageView::resizeEvent(QResizeEvent *) {
    const QSize wanted = size().expandedTo(QSize(1, 1));
    if (image_.width() >= wanted.width() && image_.height() >= wanted.height()) return;
    QImage grown(wanted.expandedTo(image_.size()), QImage::Format_RGB32);
    grown.fill(fill_);
    QPainter painter(&grown);
    painter.drawImage(0, 0, image_);
    painter.end();
    image_ = std::move(grown);
}
