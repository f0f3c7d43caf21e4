// Backing images: every view keeps its picture in a QImage. Drawing outside a paint event goes
// into the image and asks for a repaint; the paint event only copies the image to the screen.
#pragma once

#include <QImage>
#include <QWidget>

// What a view offers a drawing context: its image, and a call for when the image changed.
class BackingImageOwner {
public:
    virtual QImage &backingImage() = 0;
    virtual void backingImageChanged() = 0;

protected:
    ~BackingImageOwner() = default;
};

// A widget with a backing image of its own size; the image keeps its pixels when the widget
// grows and the new area is filled with the fill colour. A paint event first lets the view
// draw into the image (paintContent, with the area to paint) and then copies the image; what
// is drawn meanwhile asks for no further repaint.
class BackingImageView : public QWidget, public BackingImageOwner {
public:
    explicit BackingImageView(QWidget *parent = nullptr, QColor fill = Qt::white);

    QImage &backingImage() override { return image_; }
    void backingImageChanged() override;

protected:
    virtual void paintContent(const QRect &area) {}
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QImage image_;
    QColor fill_;
    bool painting_ = false;
};
