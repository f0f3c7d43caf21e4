// The logo window "Tessary Startup": frameless, the bitmap's size, painted from the bitmap
// block, or black while neither bitmap file loads (each paint tries them again).
#pragma once

#include "logo/logo_bitmap.h"

#include <QBasicTimer>
#include <QImage>
#include <QWidget>

#include <string>

class LogoWindow : public QWidget {
public:
    LogoWindow(std::string folder, LogoBlock block, QSize size);

    // (Re)starts the one close timer; the window closes from its own timer event.
    void StartClosing();
    bool HasBitmap() const { return !block_.empty(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    void RealizeLogoPalette(QPainter &painter);

    std::string folder_;
    LogoBlock block_;
    QImage image_; // the block's picture, made at the first paint that has a block
    QBasicTimer close_timer_;
};

// What the window's close timer calls.
void CloseLogoWindow();
