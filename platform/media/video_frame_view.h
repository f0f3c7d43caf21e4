// A widget that paints the frames a player or camera gives its video sink, scaled to the
// widget. Painted by the widget itself, so its picture can be grabbed like any other.
#pragma once

#include <QImage>
#include <QVideoSink>
#include <QWidget>

class VideoFrameView : public QWidget {
public:
    explicit VideoFrameView(QWidget *parent);

    QVideoSink *Sink() { return &sink_; }
    // The last frame shown; null before the first.
    QImage Frame() const { return frame_; }
    // Shows the picture and passes over the sink's frames until released.
    void HoldStill(const QImage &picture);
    void ReleaseStill() { held_ = false; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVideoSink sink_;
    QImage frame_;
    bool held_ = false;
};
