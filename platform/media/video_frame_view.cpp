/*
 * Keeps one picture, either the sink's latest frame or a held still, and paints it stretched over
 * the whole widget.
 */
#include "platform/media/video_frame_view.h"

#include <QPainter>
#include <QVideoFrame>

VideoFrameView::VideoFrameView(QWidget *parent) : QWidget(parent) {
    // paintEvent fills the whole rectangle in both of its branches, so Qt need not clear the
    // background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(&sink_, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame &frame) {
        if (held_) return;
        QImage image = frame.toImage();
        if (image.isNull()) return;
        frame_ = image;
        update();
    });
}

void VideoFrameView::HoldStill(const QImage &picture) {
    held_ = true;
    frame_ = picture;
    update();
}

void VideoFrameView::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    if (frame_.isNull())
        painter.fillRect(rect(), Qt::black);
    else
        painter.drawImage(rect(), frame_);
}
