// The flat, hot-tracking image button: a bitmap with an optional caption, flat while idle,
// raised while hot (pointer over it or focused), sunken while pressed, and drawn with its
// disabled bitmap and embossed text when disabled. One button is hot at a time.
#pragma once

#include <QImage>
#include <QPushButton>

class CFtpImageButton : public QPushButton {
public:
    enum Layout { image_centred = 0, image_left = 1, image_above = 2, caption_only = 3 };
    enum State { state_normal = 1, state_pressed = 2, state_hot = 4 };

    explicit CFtpImageButton(QWidget *parent = nullptr);

    // A normal id of 0 changes only the layout; a disabled id of 0 reuses the normal bitmap.
    void SetBitmaps(int normal_id, int disabled_id, int layout);
    void set_marker(bool marker);
    int state() const { return state_; }
    int layout() const { return layout_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void become_hot();
    void set_state(int state);

    int layout_ = image_centred;
    int state_ = state_normal;
    bool marker_ = false;
    QImage normal_;
    QImage disabled_;
};
